// orvessa-cli export FILE FORMAT OUT: the printed pages, pictures, text exports and web page
// of a project (the work page) or a distribution file (question and answer pages), for batch
// work, with the settings the program uses.

#include <algorithm>
#include <iostream>
#include <map>

#include "CliHost.h"
#include "Command.h"
#include "files/AtomicFile.h"
#include "files/DistributionFile.h"
#include "files/ProjectFile.h"
#include "files/Settings.h"
#include "files/TextExport.h"
#include "interchange/HtmlPage.h"
#include "interchange/Ipuz.h"
#include "print/BitmapRenderer.h"
#include "print/PixelImage.h"
#include "print/PrintBoard.h"
#include "text/Cp932.h"

#ifdef KELVANE_CLI_DRAWS
#include "draw/DrawExport.h"
#else
#include "DrawHelper.h"
#endif

namespace kelvane::cli {
namespace {

// in and out are the two positional paths. format is the option name with its leading dashes
// removed. page stays empty until --page is given or a default is picked from the input's
// extension. dpi defaults to 96 and is only accepted between 24 and 2400.
struct ExportRequest {
    std::string in, format, out, page;
    int dpi = 96;
};

// The size test comes first so compare is never given a start position past the end. For example,
// "a.crx" against ".crx" compares from index 1.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lower(std::string s) {
    // Each byte is cast to unsigned char before std::tolower, because passing a negative char (a
    // byte above 127, as in UTF-8 file names) to tolower is undefined.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int writeOut(const std::string& path, const std::string& bytes) {
    std::string error;
    // The atomic writer's error text is appended after a colon only when it is non-empty. The
    // function returns fail's result on failure and 0 otherwise.
    if (!writeFileAtomically(path, bytes, &error))
        return fail("このファイルの保存に失敗しました。 " + path + (error.empty() ? "" : ": " + error));
    return 0;
}

int writeText(const std::string& path, const std::u32string& text) {
    // The text is encoded to CP932 before writing. Characters the encoding could not hold are
    // listed on stderr as a note, and the write still goes ahead.
    const auto encoded = encodeCp932(text);
    if (!encoded.replaced.empty()) std::cerr << "note: written as \"？\": " << toUtf8(encoded.replaced) << "\n";
    return writeOut(path, encoded.bytes);
}

int runExport(const std::vector<std::string>& args) {
    ExportRequest req;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // --page and --dpi take the next argument only when one exists. The first other argument
        // starting with "--" becomes the format, so "--png" gives "png". All remaining arguments
        // are positional.
        if (a == "--page" && i + 1 < args.size()) {
            req.page = args[++i];
        } else if (a == "--dpi" && i + 1 < args.size()) {
            try {
                // std::stoi reports bad input by throwing invalid_argument or out_of_range, and
                // both are caught here through std::exception.
                req.dpi = std::stoi(args[++i]);
            } catch (const std::exception&) {
                return usage("--dpi takes a number");
            }
            if (req.dpi < 24 || req.dpi > 2400) return usage("--dpi must lie between 24 and 2400");
        } else if (a.rfind("--", 0) == 0 && req.format.empty()) {
            req.format = a.substr(2);
        } else {
            positional.push_back(a);
        }
    }
    static const std::vector<std::string> formats = {"pdf", "svg",       "png",  "bmp", "bmp1",
                                                     "csv", "clue-text", "html", "ipuz"};
    // Exactly two positional arguments and a format are required. The format is checked against
    // the list before any file is touched.
    if (positional.size() != 2 || req.format.empty())
        return usage("export takes FILE (--pdf|--svg|--png|--bmp|--bmp1|--csv|--clue-text|--html|--ipuz) OUT");
    if (std::find(formats.begin(), formats.end(), req.format) == formats.end())
        return usage("unknown export format --" + req.format);
    req.in = positional[0];
    req.out = positional[1];

    static const std::vector<std::string> drawn = {"pdf", "svg", "png", "bmp", "bmp1"};
    // These five formats need drawing. In a build without KELVANE_CLI_DRAWS, the unchanged
    // argument list is handed to the helper before any input is read.
    const bool draws = std::find(drawn.begin(), drawn.end(), req.format) != drawn.end();
#ifndef KELVANE_CLI_DRAWS
    // Drawing needs Qt, which only the helper loads.
    if (draws) return runInDrawHelper("export", args);
#endif

    // ipuz, the open crossword format, is written from a project or a distribution file alike.
    if (req.format == "ipuz") {
        CliHost host;
        host.quiet = true;
        // ipuz export takes both paths directly, so it skips the extension and --page checks
        // below. Its message is flattened to one line.
        const IpuzExportResult written = ExportIpuzFile(req.in, req.out, host);
        if (written.ok) return 0;
        std::string message = toUtf8(written.message);
        std::replace(message.begin(), message.end(), '\n', ' ');  // one line on stderr
        return fail(message);
    }

    // The extension is compared in lower case, so "PUZ.CRX" counts as a distribution file.
    const bool distribution = endsWith(lower(req.in), ".crx");
    if (!distribution && !endsWith(lower(req.in), ".crp"))
        return fail(req.in + ": a project (.crp) or a distribution file (.crx) is exported");
    // When no page is given, the default is "question" for a .crx file and "work" for a .crp file.
    if (req.page.empty()) req.page = distribution ? "question" : "work";
    if (req.page != "work" && req.page != "question" && req.page != "answer")
        return usage("--page takes question, answer or work");
    // This equality holds in exactly two cases, both mismatches: a .crx file asked for the work
    // page, or a .crp file asked for a question or answer page.
    if (distribution == (req.page == "work"))
        return fail(distribution ? "a distribution file has question and answer pages, not the work page"
                                 : "a project has only the work page; question and answer pages need a distribution "
                                   "file");

    print::PrintBoard board;
    if (distribution) {
        const auto read = readDistributionFile(req.in);
        if (!read.ok()) {
            std::string message = toUtf8(read.message);
            for (auto& c : message)
                if (c == '\r' || c == '\n') c = ' ';
            return fail(message.empty() ? "cannot open " + req.in : message);
        }
        // Both branches end with a single PrintBoard, so the exports below need not know which
        // kind of file it came from.
        board = print::PrintBoard::fromDistribution(read.data);
    } else {
        CliHost host;
        host.quiet = true;
        PuzzleDocument doc;
        const auto outcome = loadProjectFile(req.in, false, host, doc);
        if (!outcome.loaded()) return fail(outcome.message.empty() ? "cannot open " + req.in : toUtf8(outcome.message));
        board = print::PrintBoard::fromDocument(doc);
    }
    // The settings are loaded from the application directory with a default ScreenSize. The text
    // exports and drawExport read them.
    const Settings settings = LoadSettings(appDir(), ScreenSize{});

    // CSV is written from either file type and for any page.
    if (req.format == "csv") return writeText(req.out, BuildCsvText(board, settings.exportOption));
    if (req.format == "clue-text") {
        // Clue text needs a crossword distribution file and at least one numbered cell.
        if (!distribution || board.Kind != Crossword)
            return fail("clue text is exported from a crossword's distribution file (.crx)");
        if (board.NumberedCells.empty()) return fail(toUtf8(U"出力するカギがありません。"));
        return writeText(req.out, BuildClueText(board, settings.exportOption));
    }
    if (req.format == "html") {
        if (!distribution) return fail("the web page is made from a distribution file (.crx)");
        // If the path has no '/', find_last_of returns npos, and npos + 1 wraps to 0, so the whole
        // name is kept. For example, "out/Spring.CRX" gives the title "Spring".
        std::string title = req.in.substr(req.in.find_last_of('/') + 1);
        if (endsWith(lower(title), ".crx")) title.resize(title.size() - 4);
        return writeOut(req.out, BuildHtmlPage(board, settings.exportOption, fromUtf8(title)));
    }

#ifdef KELVANE_CLI_DRAWS
    if (draws) {
        // Only "work" and "answer" are named here. After the check above, the remaining value can
        // only be "question".
        const print::PageKind kind = req.page == "work"     ? print::PageKind::Work
                                     : req.page == "answer" ? print::PageKind::Answer
                                                            : print::PageKind::Question;
        std::string bytes, error;
        if (!drawExport(board, settings, kind, req.format, req.in, req.dpi, &bytes, &error)) return fail(error);
        return writeOut(req.out, bytes);
    }
#endif
    // Every format in the list returns in one of the branches above, so this line is a fallback
    // only.
    return fail("unknown export format --" + req.format);
}

const Registration reg("export",
                       "export FILE (--pdf|--svg|--png|--bmp|--bmp1|--csv|--clue-text|--html|--ipuz) OUT "
                       "[--page question|answer|work] [--dpi N]",
                       "write the pages, picture, text or web page of a project or distribution file", runExport);

}  // namespace
}  // namespace kelvane::cli
