// orvessa-cli publish IN.crp OUT.crx: the distribution file the publish wizard would
// write with the given choices, without touching the project.

#include <chrono>
#include <filesystem>
#include <iostream>

#include "CliHost.h"
#include "Command.h"
#include "Dictionaries.h"
#include "ProjectInput.h"
#include "dictionary/WordDatabase.h"
#include "files/DistributionFile.h"
#include "files/ProjectFile.h"
#include "files/Settings.h"
#include "numcro/Fairness.h"
#include "numcro/PublishCommand.h"
#include "numcro/PublishWizard.h"
#include "session/DocumentJson.h"
#include "text/Utf8.h"

namespace kelvane::cli {
namespace {

std::string oneLine(std::u32string text) {
    // Only LF is replaced; a CR stays in the text.
    for (auto& c : text)
        if (c == U'\n') c = U' ';
    return toUtf8(text);
}

std::string numberList(const std::vector<int>& numbers) {
    // Produces a JSON array such as "[4, 7]", or "[]" when the vector is empty.
    std::string out = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i) out += (i ? ", " : "") + std::to_string(numbers[i]);
    return out + "]";
}

// Every letter of order must stand on the board, once.
std::u32string orderProblem(const std::u32string& order, const PuzzleDocument& doc) {
    // Returns the first problem found; an empty result means the order is accepted. find returns
    // the first index of a letter, so in "ABA" the second 'A' at index 2 finds 0 and is reported
    // as a duplicate.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const char32_t c = order[i];
        if (order.find(c) != i) return U"「" + std::u32string(1, c) + U"」が --order に二度あります。";
        const int index = letterIndexOf(c);
        // A letter indexed 0 to 100 (other than KeepCell) counts when the board uses it. A
        // negative index is looked up among the extra letters, whose use counts share the same
        // positions. An index above 100 is never on the board.
        bool onBoard = index >= 0 && index <= 100 && c != KeepCell && doc.useCount(index) > 0;
        if (index < 0) {
            const auto slot = doc.extraLetters().find(c);
            onBoard =
                slot != std::u32string::npos && slot < doc.extraUseCounts().size() && doc.extraUseCounts()[slot] > 0;
        }
        if (!onBoard) return U"「" + std::u32string(1, c) + U"」は盤面にない文字です。";
    }
    return {};
}

int runPublish(const std::vector<std::string>& args) {
    std::vector<std::string> files, dicts;
    bool columnFirst = false, noCheck = false, haveOrder = false;
    // The sort defaults to hint-first. Without --seed, the wizard takes its randomness from the
    // clock.
    int sort = SortHintFirst;
    std::u32string order;
    std::optional<uint32_t> seed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--column-first") {
            columnFirst = true;
        } else if (a == "--no-check") {
            noCheck = true;
        } else if (a == "--sort" || a == "--order" || a == "--seed" || a == "--dict") {
            if (i + 1 >= args.size()) return usage(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--sort") {
                if (v == "random")
                    sort = SortFullRandom;
                else if (v == "hint")
                    sort = SortHintFirst;
                else if (v == "board")
                    sort = SortBoardOrder;
                else if (v == "list")
                    sort = SortNone;
                else
                    return usage("--sort takes random, hint, board or list");
            } else if (a == "--order") {
                // The letters are folded before any check, and a later --order replaces an earlier
                // one.
                order = FoldText(fromUtf8(v));
                haveOrder = true;
            } else if (a == "--dict") {
                dicts.push_back(v);
            } else {
                try {
                    std::size_t used = 0;
                    const unsigned long n = std::stoul(v, &used);
                    // The explicit out_of_range covers trailing text such as "12x" and values
                    // above 0xFFFFFFFF. It is caught below together with stoul's own exceptions.
                    if (used != v.size() || n > 0xFFFFFFFFul) throw std::out_of_range(v);
                    seed = static_cast<uint32_t>(n);
                } catch (const std::exception&) {
                    return usage("--seed takes a number from 0 to 4294967295");
                }
            }
        } else if (a.size() > 1 && a.rfind("--", 0) == 0) {
            return usage("unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return usage("publish takes a project file and the distribution file to write");

    CliHost host;
    host.quiet = true;
    PuzzleDocument doc;
    const auto outcome = loadProjectInput(files[0], host, doc);
    if (!outcome.loaded()) return fail(outcome.message.empty() ? "cannot open " + files[0] : oneLine(outcome.message));

    std::vector<DiagnosisRow> rows;
    // The diagnosis uses the document's own kind and goes to stderr in the same JSON shape as
    // diagnose. Its rows never stop the publish.
    Diagnose(rows, doc, doc.PuzzleKind);
    for (const auto& row : rows)
        std::cerr << "{\"item\": " << jsonQuote(row.item) << ", \"status\": " << jsonQuote(statusKey(row.status))
                  << ", \"details\": " << jsonQuote(row.details) << "}\n";
    // The questions of the publish command, answered Yes.
    if (hasEmptyCells(doc)) std::cerr << "warning: " << oneLine(unfilledCellsQuestion(doc.PuzzleKind)) << " (yes)\n";
    if (doc.PuzzleKind != NumCro && hasWordsWithoutClues(doc))
        std::cerr << "warning: " << oneLine(wordsWithoutCluesQuestion()) << " (yes)\n";

    const bool numCro = doc.PuzzleKind == NumCro;
    // --order is checked only after loading, because the kind comes from the file.
    if (haveOrder && !numCro) return usage("--order is for number crosswords");
    if (haveOrder) {
        const std::u32string problem = orderProblem(order, doc);
        if (!problem.empty()) return fail(toUtf8(problem));
    }

    WordDatabase database;
    const WordDatabase* dictionary = nullptr;
    // Dictionaries are gathered only for a number crossword when the check is on. If none are
    // found, dictionary stays null, and the check is later skipped with a note.
    if (numCro && !noCheck) {
        if (dicts.empty()) dicts = registeredDictionaries(LoadSettings(appDir(), ScreenSize{}));
        for (const auto& d : dicts)
            if (!isFile(d)) return fail("cannot read dictionary " + d);
        if (!dicts.empty()) {
            database.Build(dicts, MaxWordLength);
            dictionary = &database;
        }
    }

    // The check runs once, below, on what is written.
    PublishWizard wizard(doc, seed ? RandomSource(*seed) : RandomSource::fromClock());
    if (numCro) {
        // The wizard is stepped with next(). SortMethod is assigned between the second and third
        // step, and TaiouOrder only after finish(), so it is the last value set before choices()
        // is read.
        wizard.next();
        wizard.next();
        wizard.SortMethod = sort;
        wizard.next();  // the check table
        wizard.finish();
        if (haveOrder) wizard.TaiouOrder = order;
    } else {
        wizard.next();
        // --column-first sets the wizard's style flag before finish().
        wizard.nikoliStyle = columnFirst;
        wizard.finish();
    }

    const std::u32string out = fromUtf8(files[1]);
    // The distribution file is written from the document and the wizard's choices. The project
    // file itself is never written.
    const auto written = WriteDistributionFile(out, doc, wizard.choices(), host);
    if (!written.ok)
        return fail("このファイルの保存に失敗しました。 " + files[1] +
                    (written.error.empty() ? "" : ": " + written.error));
    if (!written.replaced.empty()) std::cerr << "note: written as \"？\": " << toUtf8(written.replaced) << "\n";

    // The fairness check runs on written.data, the data as written. Its time is rounded to the
    // nearest millisecond by adding 0.5 before truncating, so 12.6 ms prints as 13.
    if (numCro && !noCheck) {
        if (!dictionary) {
            std::cerr << "note: no dictionary, the decoding check was skipped\n";
        } else {
            const auto started = std::chrono::steady_clock::now();
            const FairnessReport report = CheckFairness(written.data, database);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            std::cerr << "{\"check\": " << jsonQuote(FairnessCheckName)
                      << ", \"hintNumbers\": " << numberList(report.givenNumbers)
                      << ", \"decided\": " << numberList(report.decided) << ", \"open\": " << numberList(report.open)
                      << ", \"runsChecked\": " << report.runsChecked << ", \"runsSkipped\": " << report.runsSkipped
                      << ", \"ms\": " << static_cast<long>(ms + 0.5) << "}\n";
            // The summary is given the length of the written Taiou as well as the report.
            if (!report.fair())
                std::cerr << "warning: " << toUtf8(fairnessSummary(report, static_cast<int>(written.data.Taiou.size())))
                          << "\n";
        }
    }
    // Diagnosis, warnings and check results all go to stderr, so stdout holds this single JSON
    // line.
    std::cout << "{\"written\": " << jsonQuote(out) << ", \"kind\": " << doc.PuzzleKind
              << ", \"taiouOrder\": " << jsonQuote(written.data.Taiou)
              << ", \"numbered\": " << written.data.NumberedCount() << "}\n";
    // Returns 0 even when the check found the puzzle unfair; that only produces a warning.
    return 0;
}

const Registration publish(
    "publish",
    "publish IN.crp OUT.crx [--column-first] [--sort random|hint|board|list] [--order LETTERS] [--seed N] "
    "[--dict FILE]... [--no-check]",
    "write the distribution file of a project as the publish wizard would (the project is not changed)", runPublish);

}  // namespace
}  // namespace kelvane::cli
