// orvessa-cli fill: fills a project or a grid pattern file from the dictionaries.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "CliHost.h"
#include "Command.h"
#include "Dictionaries.h"
#include "ProjectInput.h"
#include "dictionary/WordDatabase.h"
#include "files/AtomicFile.h"
#include "files/ProjectFile.h"
#include "files/RegularFile.h"
#include "files/SectionKeyText.h"
#include "files/Settings.h"
#include "fill/FillLexicon.h"
#include "fill/Filler.h"
#include "fill/PatternFile.h"
#include "model/PuzzleDocument.h"
#include "text/Cp932.h"
#include "text/Utf8.h"

namespace kelvane::cli {
namespace {

bool isPatternPath(const std::string& path) {
    // extension() returns the last dot-suffix. Only ".txt" and ".TXT" count as a pattern file;
    // ".Txt" is treated as a project.
    const std::string ext = std::filesystem::path(path).extension().string();
    return ext == ".txt" || ext == ".TXT";
}

// Reads four non-negative integers separated by commas, such as "0,0,4,2". Spaces before a number
// or a comma are skipped by >>, and any text after the fourth number makes peek() miss EOF, so the
// parse fails.
bool parseRegion(const std::string& text, int r[4]) {
    std::istringstream in(text);
    char comma = 0;
    for (int i = 0; i < 4; ++i) {
        if (!(in >> r[i]) || r[i] < 0) return false;
        if (i < 3 && (!(in >> comma) || comma != ',')) return false;
    }
    return in.peek() == std::char_traits<char>::eof();
}

// The whole string must be consumed, and the value must be finite and not negative. "1e3" gives
// 1000, while "12s" (not fully used) and "inf" are rejected.
bool parseNumber(const std::string& text, double& value) {
    try {
        std::size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size() && std::isfinite(value) && value >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

int runFill(const std::vector<std::string>& args) {
    std::vector<std::string> files, dicts;
    // Defaults: seed 1, a 60-second time limit and a restart unit of 30.
    uint64_t seed = 1;
    double timeout = 60;
    bool hasRegion = false;
    int region[4] = {0, 0, 0, 0};
    double restartUnit = 30;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Every valued option takes the next argument. --seed, --timeout and --restart-unit all go
        // through parseNumber, so the seed may be written as a decimal that is then truncated, for
        // example "2.9" gives 2.
        if (a == "--dict" || a == "--seed" || a == "--timeout" || a == "--region" || a == "--restart-unit") {
            if (i + 1 >= args.size()) return usage(a + " needs a value");
            const std::string& value = args[++i];
            double number = 0;
            if (a == "--dict") {
                dicts.push_back(value);
            } else if (a == "--region") {
                if (!parseRegion(value, region)) return usage("--region takes X0,Y0,X1,Y1");
                hasRegion = true;
            } else if (!parseNumber(value, number)) {
                return usage(a + " takes a number");
            } else if (a == "--seed") {
                seed = static_cast<uint64_t>(number);
            } else if (a == "--timeout") {
                timeout = number;
            } else {
                restartUnit = number;
            }
        } else if (a.size() > 1 && a.rfind("--", 0) == 0) {
            return usage("unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return usage("fill takes an input and an output file");
    const std::string& in = files[0];
    const std::string& out = files[1];

    // The board.
    PuzzleDocument doc;
    FillGrid grid;
    // For a pattern file, the text is read with a size cap and parsed into the grid. A new
    // crossword document of the same size then gets each grid character as its cell, so a project
    // can still be written when OUT is not a .txt file.
    if (isPatternPath(in)) {
        const FileBytes bytes = readRegularFile(in, MaxTextFileBytes);
        if (!bytes.ok()) return fail("cannot read " + in + ": " + toUtf8(readFailureMessage(bytes.failure)));
        std::u32string error;
        auto parsed = parsePatternText(fromUtf8(bytes.bytes), &error);
        if (!parsed) return fail(in + ": " + toUtf8(error));
        grid = std::move(*parsed);
        doc.initialise(Crossword, grid.width, grid.height);
        for (int y = 0; y < grid.height; ++y)
            for (int x = 0; x < grid.width; ++x) doc.SetCell(x, y, std::u32string(1, grid.at(x, y)), false);
    } else {
        CliHost host;
        host.quiet = true;
        const auto outcome = loadProjectInput(in, host, doc);
        if (!outcome.loaded()) return fail(outcome.message.empty() ? "cannot open " + in : toUtf8(outcome.message));
        // For a project, the grid is derived from the loaded document.
        grid = fillGridFrom(doc);
    }
    if (hasRegion) {
        // All four coordinates must fall inside the board; negatives were already refused by
        // parseRegion. On a 15 x 15 board, "0,0,15,3" is rejected because 15 is not less than the
        // width.
        if (region[0] >= grid.width || region[2] >= grid.width || region[1] >= grid.height || region[3] >= grid.height)
            return usage("--region lies outside the " + std::to_string(grid.width) + " x " +
                         std::to_string(grid.height) + " board");
        grid.restrictTo(region[0], region[1], region[2], region[3]);
    }

    // The words.
    if (dicts.empty()) dicts = registeredDictionaries(LoadSettings(appDir(), ScreenSize{}));
    for (const auto& d : dicts)
        if (!isFile(d)) return fail("cannot read dictionary " + d);
    if (dicts.empty()) return fail("no dictionary: register one or give --dict FILE");
    WordDatabase db;
    // The lexicon is built from the database and its tier starts before Release is called, so the
    // fill works from the lexicon alone.
    db.Build(dicts, MaxWordLength);
    FillLexicon lexicon;
    lexicon.build(db, dictionaryTierStarts(db));
    db.Release();

    FillOptions options;
    options.seed = seed;
    options.timeLimitSeconds = timeout;
    // A restart unit of 0 turns restarts off. Any positive value turns them on, with the unit
    // truncated to a whole number.
    options.restarts = restartUnit > 0;
    options.restartUnit = static_cast<uint64_t>(restartUnit);
    // A pattern input was initialised as a Crossword, so only a loaded number-crossword project
    // passes forbidden letters.
    if (doc.PuzzleKind == NumCro) options.forbiddenLetters = doc.CantUseChar;
    const FillResult result = fillGrid(grid, lexicon, options);
    const bool filled = result.status == FillStatus::Filled;

    // OUT gets the board only when it was filled: a failed fill leaves any earlier file of that name alone.
    if (filled && isPatternPath(out)) {
        if (!writeFileAtomically(out, toUtf8(patternText(result.grid)), nullptr))
            return fail("このファイルの保存に失敗しました。 " + out);
    } else if (filled) {
        // Only cells whose letter differs from the filled grid are set.
        for (int y = 0; y < grid.height; ++y)
            for (int x = 0; x < grid.width; ++x)
                if (doc.cell(x, y) != result.grid.at(x, y))
                    doc.SetCell(x, y, std::u32string(1, result.grid.at(x, y)), false);
        const auto encoded = encodeCp932(BuildProjectText(doc));
        if (!writeFileAtomically(out, encoded.bytes, nullptr)) return fail("このファイルの保存に失敗しました。 " + out);
    }

    // The JSON line is printed whether or not the fill succeeded, with seconds shown to four
    // decimals.
    std::cout << "{\"filled\": " << (filled ? "true" : "false") << ", \"seconds\": " << std::fixed
              << std::setprecision(4) << result.seconds << ", \"slots\": " << result.slotCount
              << ", \"nodes\": " << result.nodes << ", \"restarts\": " << result.restarts << "}\n";
    // A dead run is named only when the fill proved impossible and reported a slot. Direction 0 is
    // printed as across, anything else as down.
    if (result.status == FillStatus::Impossible && result.deadSlot >= 0)
        std::cerr << "no word fits the " << (result.dead.dir == 0 ? "across" : "down") << " run at column "
                  << result.dead.x << ", row " << result.dead.y << "\n";
    // Exit codes: 0 when filled, 3 when impossible, and 4 for any other status.
    switch (result.status) {
        case FillStatus::Filled:
            return 0;
        case FillStatus::Impossible:
            return 3;
        default:
            return 4;
    }
}

const Registration registration(
    "fill", "fill IN OUT [--dict FILE]... [--seed N] [--timeout S] [--region X0,Y0,X1,Y1]",
    "fill a project (.crp) or grid pattern (.txt) from the dictionaries; prints one JSON line; exit 3 when "
    "impossible, 4 on time-out (default 60 s, 0 for none); OUT is written only when the board was filled",
    runFill);

}  // namespace
}  // namespace kelvane::cli
