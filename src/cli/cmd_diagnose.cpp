// orvessa-cli diagnose FILE [--kind numcro]: the board diagnosis as JSON lines.

#include <iostream>

#include "CliHost.h"
#include "Command.h"
#include "ProjectInput.h"
#include "files/ProjectFile.h"
#include "numcro/BoardDiagnosis.h"
#include "session/DocumentJson.h"

namespace kelvane::cli {
namespace {

// Reads the arguments in one pass. "--kind" takes the next argument, the first other argument
// becomes the path, and any further one is rejected. The kind starts as Crossword, and a later
// "--kind" overrides an earlier one.
int runDiagnose(const std::vector<std::string>& args) {
    std::string path;
    int kind = Crossword;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--kind") {
            // The bound is checked before ++i, so a trailing "--kind" never reads past the end of
            // args.
            if (i + 1 >= args.size()) return usage("--kind needs crossword or numcro");
            const std::string& k = args[++i];
            if (k == "numcro")
                kind = NumCro;
            else if (k == "crossword")
                kind = Crossword;
            else
                return usage("unknown kind '" + k + "'");
        } else if (path.empty()) {
            path = args[i];
        } else {
            return usage("diagnose takes one project file");
        }
    }
    // An empty argument list gets the same message as one with too many files.
    if (path.empty()) return usage("diagnose takes one project file");
    CliHost host;
    host.quiet = true;
    PuzzleDocument doc;
    const auto outcome = loadProjectInput(path, host, doc);
    if (!outcome.loaded()) {
        std::string message = toUtf8(outcome.message);
        // Newlines in the load message become spaces so the error stays on one line. An empty
        // message falls back to "cannot open PATH".
        for (auto& c : message)
            if (c == '\n') c = ' ';
        return fail(message.empty() ? "cannot open " + path : message);
    }
    std::vector<DiagnosisRow> rows;
    // The rows are built for the kind chosen on the command line, not the kind stored in the
    // document. Each row is printed as its own JSON object with item, status key and details
    // passed through jsonQuote.
    Diagnose(rows, doc, kind);
    for (const auto& row : rows) {
        std::cout << "{\"item\": " << jsonQuote(row.item) << ", \"status\": " << jsonQuote(statusKey(row.status))
                  << ", \"details\": " << jsonQuote(row.details) << "}\n";
    }
    // Returns 0 whatever the rows report; only bad arguments or a failed load give another result.
    return 0;
}

// Being a namespace-scope const object, it is constructed before main runs, with the command name,
// usage line, summary and runDiagnose.
const Registration diagnose("diagnose", "diagnose FILE [--kind crossword|numcro]",
                            "print the board diagnosis of a project file as JSON lines", runDiagnose);

}  // namespace
}  // namespace kelvane::cli
