/*
 * Answers word queries in one of two ways: a reference scan over a run of sorted words, checking
 * each against the pattern and letter sets, or a walk of each length group through the word index.
 * For the indexed walk, makePlan turns the pattern's anchored tokens, the allowed sets and the
 * excluded letters into one code mask per position. walkGroup lets the rule with the fewest words
 * drive, intersects it with a second one-letter rule when there is one, and checks each
 * candidate's row against the rest, falling back to the text when the plan is not exact. Both
 * engines visit words in ascending sorted position and stop as soon as the visitor returns false.
 */
#include "dictionary/WordSearch.h"

#include <algorithm>
#include <array>
#include <bit>

namespace kelvane {

namespace {

using Codes = WordIndex;

// A set of letter codes.
struct CodeMask {
    // One bit for each of the 256 codes: code c lives in word c >> 6 at bit c & 63.
    std::array<uint64_t, 4> bits{};
    void set(uint8_t c) { bits[c >> 6] |= uint64_t{1} << (c & 63); }
    bool has(uint8_t c) const { return (bits[c >> 6] >> (c & 63)) & 1; }
    void fill() { bits.fill(~uint64_t{0}); }
    void intersect(const CodeMask& o) {
        for (int i = 0; i < 4; ++i) bits[i] &= o.bits[i];
    }
    bool any() const { return bits[0] | bits[1] | bits[2] | bits[3]; }
    // True only when all 256 codes are set, which lets addRule drop a rule that narrows nothing.
    bool full() const { return (bits[0] & bits[1] & bits[2] & bits[3]) == ~uint64_t{0}; }
};

struct PositionRule {
    int position;
    CodeMask mask;
};

// What the index can check by codes alone for one length; `exact` is false when some
// letter shares the catch-all code or a star sits between fixed parts, and every
// word that passes the codes must then be checked against its text.
struct CodePlan {
    // At most one rule per position, because addRule merges rules that share a position.
    std::vector<PositionRule> rules;
    // Codes that may appear at no position of the word; only used when anyExcluded is set.
    CodeMask excluded;
    bool anyExcluded = false;
    bool exact = true;
    // Set when some position's mask ends up empty or the pattern cannot fit the length; walkGroup
    // then skips the whole group.
    bool impossible = false;
};

// A rare letter adds OtherCode and clears exact, because that code also stands for other rare
// letters. A letter that no searchable word holds adds nothing, so a literal of such a letter
// gives an empty mask. Any other token kind allows every code.
CodeMask maskForToken(const PatternToken& token, const WordIndex& index, bool& exact) {
    CodeMask m;
    switch (token.kind) {
        case PatternToken::Literal: {
            const uint8_t c = index.codeOf(token.letter);
            if (c == WordIndex::OtherCode) {
                if (!index.occurs(token.letter)) break;  // no word has it: an empty mask
                exact = false;
            }
            m.set(c);
            break;
        }
        case PatternToken::Set:
            // A listed rare letter cannot be taken out without also removing every other rare
            // letter, so OtherCode stays in the mask and the text check has to reject that letter.
            if (token.negated) {
                m.fill();
                for (char32_t ch : token.set) {
                    const uint8_t c = index.codeOf(ch);
                    if (c == WordIndex::OtherCode) {
                        if (index.occurs(ch)) exact = false;
                    } else
                        m.bits[c >> 6] &= ~(uint64_t{1} << (c & 63));
                }
            } else {
                for (char32_t ch : token.set) {
                    const uint8_t c = index.codeOf(ch);
                    if (c == WordIndex::OtherCode) {
                        if (!index.occurs(ch)) continue;
                        exact = false;
                    }
                    m.set(c);
                }
            }
            break;
        default:
            m.fill();
            break;
    }
    return m;
}

// A mask for a position that already has a rule is intersected with it, so a literal and an
// allowed set at the same place end up as one rule. Full masks are ignored, and an empty result
// makes the plan impossible.
void addRule(CodePlan& plan, int position, const CodeMask& mask) {
    if (mask.full()) return;
    for (auto& r : plan.rules) {
        if (r.position == position) {
            r.mask.intersect(mask);
            if (!r.mask.any()) plan.impossible = true;
            return;
        }
    }
    plan.rules.push_back({position, mask});
    if (!mask.any()) plan.impossible = true;
}

CodePlan makePlan(const WordQuery& query, const WordIndex& index, int length) {
    CodePlan plan;
    const auto& tokens = query.pattern.tokens();
    // Without a star, token i stands at position i.
    if (!query.pattern.hasStar()) {
        for (std::size_t i = 0; i < tokens.size(); ++i)
            addRule(plan, static_cast<int>(i), maskForToken(tokens[i], index, plan.exact));
    } else {
        // hasStar() guarantees that this scan and the backward one below both stop at a star.
        std::size_t firstStar = 0;
        while (tokens[firstStar].kind != PatternToken::Star) ++firstStar;
        std::size_t lastStar = tokens.size() - 1;
        while (tokens[lastStar].kind != PatternToken::Star) --lastStar;
        // Shorter than the pattern's letters, the word cannot fit. This check also keeps the
        // prefix and suffix positions from overlapping.
        if (static_cast<std::size_t>(length) < query.pattern.letterCount()) {
            plan.impossible = true;
            return plan;
        }
        for (std::size_t i = 0; i < firstStar; ++i)
            addRule(plan, static_cast<int>(i), maskForToken(tokens[i], index, plan.exact));
        // Tokens after the last star are anchored to the word's end. For "ab*cd" at length 6,
        // suffix is 2 and c, d go to positions 4 and 5.
        const std::size_t suffix = tokens.size() - lastStar - 1;
        for (std::size_t j = 0; j < suffix; ++j)
            addRule(plan, length - static_cast<int>(suffix) + static_cast<int>(j),
                    maskForToken(tokens[lastStar + 1 + j], index, plan.exact));
        // Tokens between the first and last star can sit anywhere, so only the text check can test
        // them.
        for (std::size_t i = firstStar; i <= lastStar; ++i)
            if (tokens[i].kind != PatternToken::Star) plan.exact = false;
    }
    for (const auto& [position, letters] : query.allowed) {
        // This agrees with passesLetterSets, which rejects a word that is too short for an allowed
        // position.
        if (position < 0 || position >= length) {
            plan.impossible = true;
            continue;
        }
        CodeMask m;
        // Letters that no word holds are skipped. If none remain, the empty mask makes addRule
        // mark the plan impossible.
        for (char32_t ch : letters) {
            const uint8_t c = index.codeOf(ch);
            if (c == WordIndex::OtherCode) {
                if (!index.occurs(ch)) continue;
                plan.exact = false;
            }
            m.set(c);
        }
        addRule(plan, position, m);
    }
    for (char32_t ch : query.excluded) {
        const uint8_t c = index.codeOf(ch);
        // Excluding OtherCode would also drop words with other rare letters, so a rare excluded
        // letter is left to the text check.
        if (c == WordIndex::OtherCode) {
            if (index.occurs(ch)) plan.exact = false;
        } else {
            plan.excluded.set(c);
            plan.anyExcluded = true;
        }
    }
    return plan;
}

// Rules skipA and skipB are skipped because the caller reached this row by walking their lists.
// Excluded codes are then looked for at every position.
bool rowPasses(const CodePlan& plan, const uint8_t* row, int length, int skipA, int skipB) {
    for (int r = 0; r < static_cast<int>(plan.rules.size()); ++r) {
        if (r == skipA || r == skipB) continue;
        if (!plan.rules[r].mask.has(row[plan.rules[r].position])) return false;
    }
    if (plan.anyExcluded)
        for (int p = 0; p < length; ++p)
            if (plan.excluded.has(row[p])) return false;
    return true;
}

// First element of the sorted range [it, end) not below x, searching forward from it.
const uint16_t* gallop(const uint16_t* it, const uint16_t* end, uint32_t x) {
    // Probes at offsets 1, 2, 4, … until one is at or past x or past the end. For example, values
    // 10, 20, ?, 60 with x = 50 stop at step 4, so only it+2 to it+4 are searched. Precondition:
    // the range is sorted.
    std::size_t step = 1;
    const uint16_t* low = it;
    while (it + step < end && it[step] < x) {
        low = it + step;
        step *= 2;
    }
    const uint16_t* high = it + step < end ? it + step + 1 : end;
    return std::lower_bound(low, high, x);
}

// Returns the code when exactly one bit is set, and -1 when none or several are set.
int singleCode(const CodeMask& mask) {
    int code = -1;
    for (int w = 0; w < 4; ++w) {
        const uint64_t bits = mask.bits[w];
        if (!bits) continue;
        if (code >= 0 || (bits & (bits - 1))) return -1;
        code = w * 64 + std::countr_zero(bits);
    }
    return code;
}

// Walks one length group through the index, calling emit(i) for every fitting word i of
// the group in order; false when emit stopped the walk.
template <typename Emit>
bool walkGroup(const WordDatabase& database, const WordQuery& query, int length, const Emit& emit) {
    const WordIndex::Group& g = database.index().group(length);
    // An empty group, like an impossible plan, yields nothing but lets the caller go on with the
    // next length.
    if (g.count == 0) return true;
    const CodePlan plan = makePlan(query, database.index(), length);
    if (plan.impossible) return true;

    // Returns false only when emit asks to stop. Rows that fail, or whose text fails on an inexact
    // plan, are skipped quietly.
    auto check = [&](uint32_t i, int skipA, int skipB) -> bool {  // false: stop
        if (!rowPasses(plan, g.row(i), length, skipA, skipB)) return true;
        if (!plan.exact) {
            const std::u32string_view word = database.WordAt(g.first + i);
            if (!(query.pattern.matches(word) && passesLetterSets(query, word))) return true;
        }
        return emit(i);
    };

    // The rule with the fewest words drives the walk; a full scan when none is narrow enough.
    const int rules = static_cast<int>(plan.rules.size());
    // Each rule's size is summed over every code in its mask, using the totals across all blocks.
    std::vector<std::size_t> sizes(static_cast<std::size_t>(rules), 0);
    int driver = -1;
    for (int r = 0; r < rules; ++r) {
        for (int c = 0; c < WordIndex::CodeCount; ++c)
            if (plan.rules[r].mask.has(static_cast<uint8_t>(c)))
                sizes[r] += g.postingSize(plan.rules[r].position, static_cast<uint8_t>(c));
        if (driver < 0 || sizes[r] < sizes[driver]) driver = r;
    }
    // With no rules, or when even the narrowest rule covers more than half the group, a plain scan
    // is cheaper. For example, a rule of 600 words in a group of 1000 triggers the scan.
    if (driver < 0 || sizes[driver] * 2 > g.count) {
        for (uint32_t i = 0; i < g.count; ++i)
            if (!check(i, -1, -1)) return false;
        return true;
    }
    const PositionRule& rule = plan.rules[driver];
    const int code = singleCode(rule.mask);
    const uint32_t blocks = g.blocks();
    if (code >= 0) {
        // A second one-letter rule: intersect the two sorted lists, block by block.
        int second = -1, secondCode = -1;
        // Of the other one-letter rules, the one with the fewest words is taken as the second
        // list.
        for (int r = 0; r < rules; ++r) {
            if (r == driver) continue;
            const int c = singleCode(plan.rules[r].mask);
            if (c >= 0 && (second < 0 || sizes[r] < sizes[second])) {
                second = r;
                secondCode = c;
            }
        }
        // Offsets are only comparable within one block, so both lists are read block by block, and
        // base adds the block's first word back.
        for (uint32_t block = 0; block < blocks; ++block) {
            const WordIndex::Posting list = g.posting(block, rule.position, static_cast<uint8_t>(code));
            const uint32_t base = list.base;
            const uint16_t* a = list.begin;
            if (second < 0) {
                for (; a != list.end; ++a)
                    if (!check(base + *a, driver, -1)) return false;
                continue;
            }
            const WordIndex::Posting other =
                g.posting(block, plan.rules[second].position, static_cast<uint8_t>(secondCode));
            const uint16_t* b = other.begin;
            // Sizes are whole-group totals. When the second list has at most eight times the
            // driver's words, a linear merge costs little; otherwise galloping skips its long
            // runs.
            if (sizes[second] <= 8 * sizes[driver]) {
                // Lists of a like size: a plain merge reads both in order.
                for (; a != list.end; ++a) {
                    while (b != other.end && *b < *a) ++b;
                    // The second list has no larger offsets left, so no later driver entry can
                    // match in this block.
                    if (b == other.end) break;
                    if (*b == *a && !check(base + *a, driver, second)) return false;
                }
                continue;
            }
            for (; a != list.end; ++a) {
                // b only moves forward, because the driver's offsets ascend.
                b = gallop(b, other.end, *a);
                if (b == other.end) break;
                if (*b == *a && !check(base + *a, driver, second)) return false;
            }
        }
        return true;
    }
    // Several letters: merge their lists in steps of a few thousand words, so the words
    // stay in order and a walk that stops early pays only for the steps it reached.
    struct Cursor {
        const uint16_t* it;
        const uint16_t* end;
    };
    std::vector<Cursor> cursors;
    constexpr uint32_t Step = 4096;
    // One bit for each word of the current 4096-word step.
    std::array<uint64_t, Step / 64> bits;
    for (uint32_t block = 0; block < blocks; ++block) {
        cursors.clear();
        for (int c = 0; c < WordIndex::CodeCount; ++c) {
            if (!rule.mask.has(static_cast<uint8_t>(c))) continue;
            const WordIndex::Posting list = g.posting(block, rule.position, static_cast<uint8_t>(c));
            if (!list.empty()) cursors.push_back({list.begin, list.end});
        }
        const uint32_t blockBase = block << WordIndex::BlockBits;
        // The last block may be partial. With 70,000 words, block 1 holds 4,464 words, walked in
        // steps starting at 0 and 4096.
        const uint32_t blockWords = std::min(g.count - blockBase, WordIndex::BlockWords);
        for (uint32_t base = 0; base < blockWords; base += Step) {
            const uint32_t limit = base + Step;
            bits.fill(0);
            bool any = false;
            // Each cursor keeps its place across steps, so every list entry is read once per
            // block.
            for (auto& cur : cursors)
                for (; cur.it != cur.end && *cur.it < limit; ++cur.it) {
                    // Entries below base were consumed by earlier steps, so off lies in 0…4095.
                    const uint32_t off = *cur.it - base;
                    bits[off >> 6] |= uint64_t{1} << (off & 63);
                    any = true;
                }
            if (!any) continue;
            // Reading the words in order and their bits from lowest up gives ascending offsets. A
            // word has one code at the position, so no word is set twice.
            for (std::size_t w = 0; w < bits.size(); ++w) {
                uint64_t word = bits[w];
                while (word) {
                    const int b = std::countr_zero(word);
                    word &= word - 1;
                    if (!check(blockBase + base + static_cast<uint32_t>(w * 64 + b), driver, -1)) return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

// Every allowed position must exist in the word and hold one of its letters. Then no letter of the
// word may be among the excluded ones.
bool passesLetterSets(const WordQuery& query, std::u32string_view word) {
    for (const auto& [position, letters] : query.allowed) {
        if (position < 0 || static_cast<std::size_t>(position) >= word.size()) return false;
        if (letters.find(word[position]) == std::u32string::npos) return false;
    }
    if (!query.excluded.empty())
        for (char32_t c : word)
            if (query.excluded.find(c) != std::u32string::npos) return false;
    return true;
}

// Returns without visiting anything for an invalid pattern or a starless letter count outside
// 2…maxLen.
void forEachWord(const WordDatabase& database, const WordQuery& query, SearchEngine engine, const WordVisitor& visit) {
    if (!query.pattern.valid()) return;
    int low, high;
    if (query.pattern.hasStar()) {
        low = 2;
        high = database.maxLen();
    } else {
        low = high = static_cast<int>(query.pattern.letterCount());
        if (low < 2 || low > database.maxLen()) return;
    }
    if (engine == SearchEngine::Reference) {
        // Reads every sorted position from the start of the low group to the end of the high
        // group.
        const uint32_t first = database.LengthRange(low).first;
        const uint32_t end = database.LengthRange(high).second;
        for (uint32_t p = first; p < end; ++p) {
            const std::u32string_view word = database.WordAt(p);
            if (query.pattern.matches(word) && passesLetterSets(query, word))
                if (!visit(p, word)) return;
        }
        return;
    }
    for (int length = low; length <= high; ++length) {
        const WordIndex::Group& g = database.index().group(length);
        // A false from the walk means the visitor stopped, so the remaining lengths are not
        // searched.
        if (!walkGroup(database, query, length, [&](uint32_t i) {
                const uint32_t position = g.first + i;
                return visit(position, database.WordAt(position));
            }))
            return;
    }
}

// The same length choice as forEachWord, but always indexed, since only the index holds the code
// rows.
void forEachRow(const WordDatabase& database, const WordQuery& query, const RowVisitor& visit) {
    if (!query.pattern.valid()) return;
    int low, high;
    if (query.pattern.hasStar()) {
        low = 2;
        high = database.maxLen();
    } else {
        low = high = static_cast<int>(query.pattern.letterCount());
        if (low < 2 || low > database.maxLen()) return;
    }
    for (int length = low; length <= high; ++length) {
        const WordIndex::Group& g = database.index().group(length);
        if (!walkGroup(database, query, length, [&](uint32_t i) { return visit(g.first + i, g.row(i)); })) return;
    }
}

}  // namespace kelvane
