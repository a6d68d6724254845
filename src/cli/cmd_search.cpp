// orvessa-cli search: the wildcard search over the registered (or given) dictionaries.

#include <filesystem>
#include <iostream>

#include "Command.h"
#include "Dictionaries.h"
#include "dictionary/WildcardSearch.h"
#include "dictionary/WordDatabase.h"
#include "files/RegularFile.h"
#include "files/SectionKeyText.h"
#include "files/Settings.h"
#include "text/Utf8.h"

namespace kelvane::cli {
namespace {

// When refusal is not None, the pattern was refused before any search and outcome keeps its
// default.
struct Found {
    WildcardRefusal refusal = WildcardRefusal::None;
    WildcardOutcome outcome;
};

// The typed UTF-8 pattern is normalised and planned, and the indexed search runs only for an
// accepted plan; result chooses between collecting words and only counting them.
Found searchOne(const WordDatabase& db, const std::string& typed, WildcardResult result) {
    Found found;
    const WildcardPlan plan = PrepareWildcardSearch(NormaliseWildcardPattern(fromUtf8(typed)));
    found.refusal = plan.refusal;
    if (plan.refusal == WildcardRefusal::None)
        found.outcome = RunWildcardSearch(db, plan, SearchEngine::Indexed, {}, result);
    return found;
}

// The count column shows the refusal message, "Over" after an overflow, or else the number found.
std::string countText(const Found& f) {
    if (f.refusal != WildcardRefusal::None) return toUtf8(wildcardRefusalMessage(f.refusal));
    if (f.outcome.overflow) return "Over";
    return std::to_string(f.outcome.found);
}

int runSearch(const std::vector<std::string>& args) {
    std::vector<std::string> dicts, patterns;
    std::string patternFile;
    int maxLen = 0;
    bool countOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // These three options take the next argument as their value; a missing value is a usage
        // error with status 2.
        if (a == "--dict" || a == "--maxlen" || a == "--patterns") {
            if (i + 1 >= args.size()) return usage(a + " needs a value");
            const std::string& value = args[++i];
            if (a == "--dict") {
                dicts.push_back(value);
            } else if (a == "--patterns") {
                patternFile = value;
            } else {
                // stoi accepts leading digits, so "12x" parses as 12 with used 2. Resetting to 0
                // makes the range test reject it, the same as a value that throws.
                try {
                    std::size_t used = 0;
                    maxLen = std::stoi(value, &used);
                    if (used != value.size()) maxLen = 0;
                } catch (const std::exception&) {
                    maxLen = 0;
                }
                if (maxLen < 8 || maxLen > MaxWordLength) return usage("--maxlen takes a number from 8 to 20");
            }
        } else if (a == "--count") {
            countOnly = true;
        } else if (a.size() > 1 && a.rfind("--", 0) == 0) {
            return usage("unknown option '" + a + "'");
        } else {
            patterns.push_back(a);
        }
    }
    // Exactly one source is allowed: this fails when neither patterns nor a file is given, and
    // also when both are.
    if (patterns.empty() == patternFile.empty()) return usage("search takes patterns or --patterns FILE (not both)");

    // Settings are loaded only to fill gaps: the saved maximum length replaces an unset --maxlen,
    // and the registered dictionaries are used only when no --dict was given.
    if (dicts.empty() || maxLen == 0) {
        const Settings settings = LoadSettings(appDir(), ScreenSize{});
        if (maxLen == 0) maxLen = settings.searchOption.MaxLen;
        if (dicts.empty()) dicts = registeredDictionaries(settings);
    }
    // Every listed dictionary must be a file before building. The emptiness check comes after,
    // because the registered list can itself be empty.
    for (const auto& d : dicts)
        if (!isFile(d)) return fail("cannot read dictionary " + d);
    if (dicts.empty()) return fail("no dictionary: register one or give --dict FILE");

    WordDatabase db;
    try {
        // An allocation failure while building is reported as an ordinary error with status 1.
        db.Build(dicts, maxLen);
    } catch (const std::bad_alloc&) {
        return fail("not enough memory to load the dictionaries");
    }
    // Load warnings go to stderr and do not stop the search.
    for (const auto& warning : db.loadWarnings) std::cerr << "orvessa-cli: " << toUtf8(warning) << '\n';

    if (!patternFile.empty()) {
        const FileBytes bytes = readRegularFile(patternFile, MaxTextFileBytes);
        if (!bytes.ok()) return fail("cannot read " + patternFile + ": " + toUtf8(readFailureMessage(bytes.failure)));
        // The pattern file is decoded the same way as a dictionary, then split at LF with any CR
        // removed.
        const std::u32string text = decodeDictionaryBytes(bytes.bytes);
        int status = 0;
        std::size_t start = 0;
        // Using <= lets a last line without a newline be read; when the text ends in a newline,
        // the final pass sees an empty line, which is skipped. For example, "A\nB" gives "A" and
        // "B", while "A\n" gives "A" and then an empty line.
        while (start <= text.size()) {
            std::size_t end = text.find(U'\n', start);
            if (end == std::u32string::npos) end = text.size();
            std::u32string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == U'\r') line.pop_back();
            start = end + 1;
            if (line.empty()) continue;
            const Found f = searchOne(db, toUtf8(line), WildcardResult::CountOnly);
            // In file mode a refused pattern still prints its line with the message and sets
            // status 1, and the remaining lines are still searched.
            if (f.refusal != WildcardRefusal::None) status = 1;
            std::cout << toUtf8(line) << '\t' << countText(f) << '\n';
        }
        return status;
    }

    int status = 0;
    for (const auto& p : patterns) {
        const Found f = searchOne(db, p, countOnly ? WildcardResult::CountOnly : WildcardResult::Words);
        // --count prints one tab-separated line per pattern, with status 1 if any pattern was
        // refused.
        if (countOnly) {
            if (f.refusal != WildcardRefusal::None) status = 1;
            std::cout << p << '\t' << countText(f) << '\n';
            continue;
        }
        // When listing words, the first refused or overflowing pattern ends the run with status 1,
        // and later patterns are not searched.
        if (f.refusal != WildcardRefusal::None) return fail(p + ": " + toUtf8(wildcardRefusalMessage(f.refusal)));
        if (f.outcome.overflow) return fail(p + ": more than 32000 words");
        // With several patterns, each list of words gets a "[pattern]" heading; a single pattern
        // prints only its words.
        if (patterns.size() > 1) std::cout << '[' << p << "]\n";
        for (const auto& w : f.outcome.words) std::cout << toUtf8(w) << '\n';
    }
    return status;
}

const Registration registration(
    "search", "search [--dict FILE]... [--maxlen N] [--count] PATTERN... | --patterns FILE",
    "words of the dictionaries that fit wildcard patterns (？ ＊ ［］, digits as equal/unequal letters)", runSearch);

}  // namespace
}  // namespace kelvane::cli
