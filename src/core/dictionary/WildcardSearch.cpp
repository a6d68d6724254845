/*
 * Wildcard search over the word database, run in three steps: NormaliseWildcardPattern folds typed
 * text, PrepareWildcardSearch turns digits into any-letter places tied by equal and unequal pairs,
 * and RunWildcardSearch scans length groups with the reference or indexed engine. The run either
 * counts matches or lists them, stopping at MaxWildcardWords. The remaining functions word its
 * messages, play its sound and keep a semicolon-joined pattern history.
 */
#include "dictionary/WildcardSearch.h"

#include <algorithm>
#include <array>

#include "text/Fold.h"
#include "text/NumberFormat.h"
#include "text/Width.h"

namespace kelvane {

std::u32string wildcardRefusalMessage(WildcardRefusal refusal) {
    switch (refusal) {
        case WildcardRefusal::None:
            return {};
        case WildcardRefusal::Malformed:
            return U"パターンマッチングが不正です。";
        case WildcardRefusal::TooComplex:
            return U"文字列が複雑です。";
        case WildcardRefusal::StarWithDigits:
            return U"＊ と数字の併用はできません。";
    }
    return {};
}

std::u32string NormaliseWildcardPattern(std::u32string_view text) {
    // Half-width katakana are widened first, a voiced or semi-voiced mark joining the letter
    // before it (ｶﾞﾑ → ガム) as dictionaries are; the rest goes character by character.
    auto halfWidthKana = [](char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; };
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::u32string part;
        // A whole run of half-width kana is widened in one call so a trailing voiced mark can join
        // the letter before it.
        if (halfWidthKana(text[i])) {
            std::size_t end = i;
            while (end < text.size() && halfWidthKana(text[end])) ++end;
            part = toWide(text.substr(i, end - i));
            i = end;
        } else {
            part.assign(1, text[i++]);
        }
        for (char32_t c : part) {
            // ヲ bypasses FoldLetter and is kept unchanged.
            if (c == U'ヲ') {
                out.push_back(U'ヲ');
            } else {
                out += FoldLetter(std::u32string_view(&c, 1));
            }
        }
    }
    return out;
}

// For "１？１２" the places are 0…3: digit 1 is first at 0 and repeats at 2, giving equal pair (0,2);
// digit 2 first at 3 gives unequal pair (0,3); every digit becomes PatternAny.
WildcardPlan PrepareWildcardSearch(std::u32string_view normalised) {
    WildcardPlan plan;
    if (!IsValidPattern(normalised)) {
        plan.refusal = WildcardRefusal::Malformed;
        return plan;
    }
    plan.pattern.assign(normalised);
    std::array<int, 10> firstPlace;
    firstPlace.fill(-1);
    bool anyDigit = false;
    bool inBracket = false;
    // A bracket expression counts as one place and a star as none.
    int place = 0;  // letter place of the current character
    for (std::size_t i = 0; i < plan.pattern.size(); ++i) {
        const char32_t c = plan.pattern[i];
        if (inBracket) {
            // Digits inside a bracket expression are letters of the set.
            if (c == PatternClose) {
                inBracket = false;
                ++place;
            }
            continue;
        }
        if (c == PatternOpen) {
            inBracket = true;
            continue;
        }
        if (c == PatternStar) continue;
        if (c >= U'０' && c <= U'９') {
            const int digit = static_cast<int>(c - U'０');
            anyDigit = true;
            if (firstPlace[digit] >= 0) {
                // More than MaxEqualPairs repeats is refused as TooComplex.
                if (static_cast<int>(plan.equal.size()) >= MaxEqualPairs) {
                    plan.refusal = WildcardRefusal::TooComplex;
                    return plan;
                }
                plan.equal.emplace_back(firstPlace[digit], place);
            } else {
                firstPlace[digit] = place;
            }
            plan.pattern[i] = PatternAny;
        }
        ++place;
    }
    // Places are word positions only when no star shifts them, so digits and a star are refused
    // together.
    if (anyDigit && plan.pattern.find(PatternStar) != std::u32string::npos) {
        plan.refusal = WildcardRefusal::StarWithDigits;
        return plan;
    }
    // Only the first place of each digit is compared, so ten distinct digits give at most 45
    // unequal pairs.
    for (int a = 0; a < 10; ++a)
        for (int d = a + 1; d < 10; ++d)
            if (firstPlace[a] >= 0 && firstPlace[d] >= 0) plan.unequal.emplace_back(firstPlace[a], firstPlace[d]);
    return plan;
}

namespace {

bool pairsHold(const WildcardPlan& plan, std::u32string_view word) {
    // A word too short to reach place b fails the pair.
    for (const auto& [a, b] : plan.equal)
        if (static_cast<std::size_t>(b) >= word.size() || word[a] != word[b]) return false;
    for (const auto& [a, b] : plan.unequal)
        if (static_cast<std::size_t>(b) >= word.size() || word[a] == word[b]) return false;
    return true;
}

// The same test on a word's letter codes: two different codes are two different letters,
// one code of its own is one letter; only two letters that share the catch-all code need
// the text. Digits never stand with a star, so the places are those of the word.
bool pairsHoldInCodes(const WildcardPlan& plan, const uint8_t* row, const WordDatabase& database, uint32_t position) {
    for (const auto& [a, b] : plan.equal) {
        // Different codes mean different letters, so an equal pair fails at once.
        if (row[a] != row[b]) return false;
        if (row[a] == WordIndex::OtherCode) {
            const std::u32string_view word = database.WordAt(position);
            if (word[a] != word[b]) return false;
        }
    }
    for (const auto& [a, b] : plan.unequal) {
        // Different codes already satisfy an unequal pair; the same specific code means the same
        // letter.
        if (row[a] != row[b]) continue;
        if (row[a] != WordIndex::OtherCode) return false;
        const std::u32string_view word = database.WordAt(position);
        if (word[a] == word[b]) return false;
    }
    return true;
}

// A pattern of "？" and "＊" only, without digit pairs, takes whole length groups.
bool takesWholeGroups(const WildcardPlan& plan) {
    if (!plan.equal.empty() || !plan.unequal.empty()) return false;
    return std::all_of(plan.pattern.begin(), plan.pattern.end(),
                       [](char32_t c) { return c == PatternAny || c == PatternStar; });
}

}  // namespace

// Refused or uncompilable plans return an empty outcome. With a star the scan covers the length-2
// group through the maxLen group; without one only the group of the letter count, or nothing when
// that count is outside 2…maxLen.
WildcardOutcome RunWildcardSearch(const WordDatabase& database, const WildcardPlan& plan, SearchEngine engine,
                                  const WildcardCallbacks& callbacks, WildcardResult result) {
    WildcardOutcome outcome;
    if (plan.refusal != WildcardRefusal::None) return outcome;
    const CompiledPattern compiled(plan.pattern);
    if (!compiled.valid()) return outcome;

    uint32_t first = 0, end = 0;
    const int letters = static_cast<int>(compiled.letterCount());
    if (compiled.hasStar()) {
        first = database.LengthRange(2).first;
        end = database.LengthRange(database.maxLen()).second;
    } else {
        if (letters >= 2 && letters <= database.maxLen()) std::tie(first, end) = database.LengthRange(letters);
    }
    const bool fixedLetters = std::any_of(plan.pattern.begin(), plan.pattern.end(),
                                          [](char32_t c) { return c != PatternAny && c != PatternStar; });
    // Progress is reported every 256 finds when the pattern has fixed letters, otherwise every
    // 1024.
    const int64_t step = fixedLetters ? 256 : 1024;
    // Kept at least 1: first 100 and end 101 would give 0.
    const int64_t max = std::max<int64_t>(static_cast<int64_t>(end) - first - 1, 1);
    if (callbacks.progress) callbacks.progress(0, max);

    const bool listing = result == WildcardResult::Words;
    // The shortcut applies only when counting with the indexed engine and every word of a group
    // matches.
    if (!listing && engine == SearchEngine::Indexed && takesWholeGroups(plan)) {
        // Counting whole groups needs no word at all.
        const int low = std::max(2, letters);
        const int high = compiled.hasStar() ? database.maxLen() : std::min(letters, database.maxLen());
        int64_t total = 0;
        std::size_t length = 0;  // the copy-all length of the first MaxWildcardWords words
        for (int len = low; len <= high; ++len) {
            const auto [a, b] = database.LengthRange(len);
            // Only the part of a group that still fits under MaxWildcardWords adds to the copy
            // length: with total three short of the limit, a group of 10 adds 3 words.
            const int64_t counted = std::min<int64_t>(b - a, MaxWildcardWords - std::min(total, MaxWildcardWords));
            length += static_cast<std::size_t>(counted) * (static_cast<std::size_t>(len) + 2);
            total += b - a;
        }
        outcome.overflow = total > MaxWildcardWords;
        outcome.found = std::min(total, MaxWildcardWords);
        outcome.copyAllLength = length;
        if (callbacks.progress) callbacks.progress(0, max);
        return outcome;
    }

    // Found words are kept as sorted positions; only the listed ones are copied at the end.
    std::vector<uint32_t> positions;
    // The group index only moves upward, advancing past every group whose end the position has
    // reached.
    int length = 2;  // the length group of the last found word
    auto take = [&](uint32_t position) {
        // Returning false stops the scan once MaxWildcardWords words are found.
        if (outcome.found >= MaxWildcardWords) {
            outcome.overflow = true;
            return false;
        }
        if (listing) positions.push_back(position);
        while (position >= database.LengthRange(length).second) ++length;
        // Each found word adds its length plus 2 to the copy-all length.
        outcome.copyAllLength += static_cast<std::size_t>(length) + 2;
        ++outcome.found;
        if (outcome.found % step == 0 && callbacks.progress) callbacks.progress(position - first, max);
        return true;
    };
    // Without a yield callback the scan never stops early.
    auto stopRequested = [&]() { return callbacks.yield && callbacks.yield(); };

    if (engine == SearchEngine::Reference) {
        for (uint32_t p = first; p < end; ++p) {
            const std::u32string_view word = database.WordAt(p);
            if (compiled.matches(word) && pairsHold(plan, word) && !take(p)) break;
            // The stop request is polled every 256 positions.
            if (p % 256 == 0 && stopRequested()) {
                outcome.stopped = true;
                break;
            }
        }
    } else if (first < end) {
        WordQuery query{compiled, {}, {}};
        uint32_t block = first / 256;
        const bool pairs = !plan.equal.empty() || !plan.unequal.empty();
        forEachRow(database, query, [&](uint32_t p, const uint8_t* row) {
            // The indexed engine polls whenever a found position crosses into a new 256-block.
            if (p / 256 != block) {  // passed a multiple of 256 since the last word
                block = p / 256;
                if (stopRequested()) {
                    outcome.stopped = true;
                    return false;
                }
            }
            // A failed pair skips the word but lets the scan go on.
            if (pairs && !pairsHoldInCodes(plan, row, database, p)) return true;
            return take(p);
        });
    }
    // A stopped or overflowing search lists no words.
    if (outcome.stopped || outcome.overflow) positions.clear();
    // Positions are in database order, so they are sorted by word text before copying.
    std::sort(positions.begin(), positions.end(),
              [&](uint32_t a, uint32_t b) { return database.WordAt(a) < database.WordAt(b); });
    outcome.words.reserve(positions.size());
    for (uint32_t p : positions) outcome.words.emplace_back(database.WordAt(p));
    if (callbacks.progress) callbacks.progress(0, max);
    return outcome;
}

std::u32string wildcardInfoText(const WildcardOutcome& outcome) {
    if (outcome.stopped) return U"検索を停止しました。";
    if (outcome.overflow) return U"オーバーフローしました。";
    if (outcome.found == 0) return U"該当するワードは見つかりませんでした。";
    return formatNumber(static_cast<double>(outcome.found), "###,##0") + U" 件のワードが見つかりました。";
}

std::u32string wildcardCaption(const WordDatabase& database) {
    return U"ワイルドカード検索 - 登録語数 " +
           formatNumber(static_cast<double>(database.registeredWordCount()), "###,##0") + U" 語";
}

void playWildcardSound(const WildcardOutcome& outcome, const SoundPlayer& play) {
    if (outcome.stopped) return;
    // An overflow plays as MaxCandidates, the "over" count of playCountSound.
    const int64_t count = outcome.overflow ? MaxCandidates : std::min<int64_t>(outcome.found, MaxCandidates);
    playCountSound(static_cast<int>(count), play);
}

// Empty items are dropped: "a;;b;" gives {"a", "b"}.
std::vector<std::u32string> splitHistory(std::u32string_view joined) {
    std::vector<std::u32string> patterns;
    if (joined.empty()) return patterns;
    std::size_t start = 0;
    while (true) {
        const std::size_t semi = joined.find(U';', start);
        std::u32string item(
            joined.substr(start, semi == std::u32string_view::npos ? std::u32string_view::npos : semi - start));
        if (!item.empty()) patterns.push_back(std::move(item));
        if (semi == std::u32string_view::npos) break;
        start = semi + 1;
    }
    return patterns;
}

std::u32string joinHistory(const std::vector<std::u32string>& patterns) {
    std::u32string joined;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (i) joined.push_back(U';');
        joined += patterns[i];
    }
    return joined;
}

// The pattern moves to the front and any earlier copy is removed; the list is not shortened here.
void pushHistory(std::vector<std::u32string>& patterns, const std::u32string& pattern) {
    patterns.erase(std::remove(patterns.begin(), patterns.end(), pattern), patterns.end());
    patterns.insert(patterns.begin(), pattern);
}

}  // namespace kelvane
