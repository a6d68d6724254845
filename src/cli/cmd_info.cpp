// orvessa-cli info FILE / save IN OUT: a project or distribution file as JSON, and a
// read-write round trip of a project.

#include <iostream>

#include "CliHost.h"
#include "Command.h"
#include "ProjectInput.h"
#include "files/AtomicFile.h"
#include "files/DistributionFile.h"
#include "files/ProjectFile.h"
#include "session/DocumentFiles.h"
#include "session/DocumentJson.h"
#include "text/Cp932.h"
#include "text/Utf8.h"

namespace kelvane::cli {
namespace {

// Loads a project file the way the program opens one from the command line. An older
// format is accepted (its question answered OK) with a note on standard error.
bool loadForCli(const std::string& path, PuzzleDocument& doc, int& version, std::string& error) {
    // The host is quiet. The version is copied out before the success test, so the caller receives
    // it even when loading fails.
    CliHost host;
    host.quiet = true;
    const auto outcome = loadProjectInput(path, host, doc);
    version = outcome.version;
    // The note is printed only for a file that loaded and whose version is below
    // OldestProjectVersion.
    if (outcome.loaded() && version < OldestProjectVersion)
        std::cerr << "note: " << path << ": an older (ルベリオ) format file, loaded unchanged\n";
    if (!outcome.loaded()) {
        // A missing message becomes "cannot open PATH", and newlines become spaces so fail gets
        // one line.
        error = outcome.message.empty() ? "cannot open " + path : toUtf8(outcome.message);
        for (auto& c : error)
            if (c == '\n') c = ' ';
        return false;
    }
    return true;
}

std::string oneLine(std::u32string text) {
    // Only LF is replaced; a CR stays in the text.
    for (auto& c : text)
        if (c == U'\n') c = U' ';
    return toUtf8(text);
}

// Produces a JSON array of numbers, for example {3, 1} gives "[3, 1]" and an empty vector gives
// "[]". T must be accepted by std::to_string.
template <typename T>
std::string numberList(const std::vector<T>& numbers) {
    std::string out = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i) out += (i ? ", " : "") + std::to_string(numbers[i]);
    return out + "]";
}

// Produces one inner array per row, for example {{1}, {2, 3}} gives "[[1], [2, 3]]".
template <typename T>
std::string numberRows(const std::vector<std::vector<T>>& rows) {
    std::string out = "[";
    for (std::size_t y = 0; y < rows.size(); ++y) out += (y ? ", " : "") + numberList(rows[y]);
    return out + "]";
}

// Builds one JSON object by string concatenation. The cells of each row are joined into one quoted
// string, so a row with cells "A" and "B" gives "AB".
std::string distributionJson(const DistributionData& data) {
    std::string out = "{\"kind\": " + std::to_string(data.PuzzleKind);
    out += ", \"width\": " + std::to_string(data.Width) + ", \"height\": " + std::to_string(data.Height);
    out += ", \"cells\": [";
    for (std::size_t y = 0; y < data.Cells.size(); ++y) {
        std::u32string row;
        for (const auto& cell : data.Cells[y]) row += cell;
        out += (y ? ", " : "") + jsonQuote(row);
    }
    out += "], \"cellNumbers\": " + numberRows(data.CellNumbers);
    out += ", \"numbered\": [";
    // n runs from 1 to NumberedCount() and indexes NumberedCells at n - 1, so NumberedCells must
    // hold at least that many entries.
    for (int n = 1; n <= data.NumberedCount(); ++n) {
        const NumberedCell& cell = data.NumberedCells[static_cast<std::size_t>(n - 1)];
        out += (n > 1 ? ", " : "") + std::string("{\"n\": ") + std::to_string(n) +
               ", \"x\": " + std::to_string(cell.X) + ", \"y\": " + std::to_string(cell.Y) +
               ", \"down\": " + jsonQuote(cell.DownClue) + ", \"across\": " + jsonQuote(cell.AcrossClue) + "}";
    }
    out += "], \"taiou\": " + jsonQuote(data.Taiou) + ", \"taiouAny\": " + jsonQuote(data.TaiouAny);
    out += ", \"hintNumbers\": " + numberList(data.HintNumbers);
    out += ", \"hintOriginal\": " + jsonQuote(data.HintOriginal);
    out += ", \"answerNumbers\": " + numberList(data.AnswerNumbers);
    out += ", \"hintCells\": " + numberRows(data.HintCells) + "}";
    return out;
}

int runInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage("info takes one project or distribution file");
    // The extension is compared in lower case. Only .crx is read as a distribution file; anything
    // else goes through loadForCli.
    if (lowerExtension(fromUtf8(args[0])) == U".crx") {
        const auto read = readDistributionFile(args[0]);
        if (!read.ok()) return fail(oneLine(read.message));
        std::cout << distributionJson(read.data) << "\n";
        return 0;
    }
    PuzzleDocument doc;
    int version = 0;
    std::string error;
    if (!loadForCli(args[0], doc, version, error)) return fail(error);
    // The version comes first, then documentJsonFields is placed inside the same braces, so it
    // must yield bare fields without braces of its own.
    std::cout << "{\"version\": " << version << ", " << documentJsonFields(doc) << "}\n";
    return 0;
}

int runSave(const std::vector<std::string>& args) {
    if (args.size() != 2) return usage("save takes an input and an output project file");
    PuzzleDocument doc;
    int version = 0;
    std::string error;
    if (!loadForCli(args[0], doc, version, error)) return fail(error);
    // Only a file that loaded is written. It is re-encoded to CP932, and characters that could not
    // be encoded are reported before the atomic write.
    const auto encoded = encodeCp932(BuildProjectText(doc));
    if (!encoded.replaced.empty()) std::cerr << "note: written as \"？\": " << toUtf8(encoded.replaced) << "\n";
    std::string writeError;
    if (!writeFileAtomically(args[1], encoded.bytes, &writeError))
        return fail("このファイルの保存に失敗しました。 " + args[1] + (writeError.empty() ? "" : ": " + writeError));
    return 0;
}

const Registration info("info", "info FILE", "print a project (.crp) or distribution file (.crx) as one JSON object",
                        runInfo);
const Registration save("save", "save IN OUT",
                        "read a project file (or import an ipuz file, as the program opens one) and write it back in "
                        "the current format",
                        runSave);

}  // namespace
}  // namespace kelvane::cli
