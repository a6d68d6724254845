#include "dictionary/WordSearch.h"

#include <algorithm>
#include <array>
#include <bit>

namespace kelvane {

namespace {

using Codes = WordIndex;

// A set of letter codes.
struct CodeMask {
    std::array<uint64_t, 4> bits{};
    void set(uint8_t c) { bits[c >> 6] |= uint64_t{1} << (c & 63); }
    bool has(uint8_t c) const { return (bits[c >> 6] >> (c & 63)) & 1; }
    void fill() { bits.fill(~uint64_t{0}); }
    void intersect(const CodeMask& o) {
        for (int i = 0; i < 4; ++i) bits[i] &= o.bits[i];
    }
    bool any() const { return bits[0] | bits[1] | bits[2] | bits[3]; }
    bool full() const {
        return (bits[0] & bits[1] & bits[2] & bits[3]) == ~uint64_t{0};
    }
};

struct PositionRule {
    int position;
    CodeMask mask;
};

// What the index can check by codes alone for one length; `exact` is false when some
// letter shares the catch-all code or a star sits between fixed parts, and every
// word that passes the codes must then be checked against its text.
struct CodePlan {
    std::vector<PositionRule> rules;
    CodeMask excluded;
    bool anyExcluded = false;
    bool exact = true;
    bool impossible = false;
};

CodeMask maskForToken(const PatternToken& token, const WordIndex& index, bool& exact) {
    CodeMask m;
    switch (token.kind) {
        case PatternToken::Literal: {
            const uint8_t c = index.codeOf(token.letter);
            if (c == WordIndex::OtherCode) exact = false;
            m.set(c);
            break;
        }
        case PatternToken::Set:
            if (token.negated) {
                m.fill();
                for (char32_t ch : token.set) {
                    const uint8_t c = index.codeOf(ch);
                    if (c == WordIndex::OtherCode)
                        exact = false;
                    else
                        m.bits[c >> 6] &= ~(uint64_t{1} << (c & 63));
                }
            } else {
                for (char32_t ch : token.set) {
                    const uint8_t c = index.codeOf(ch);
                    if (c == WordIndex::OtherCode) exact = false;
                    m.set(c);
                }
            }
            break;
        default: m.fill(); break;
    }
    return m;
}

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
    if (!query.pattern.hasStar()) {
        for (std::size_t i = 0; i < tokens.size(); ++i)
            addRule(plan, static_cast<int>(i), maskForToken(tokens[i], index, plan.exact));
    } else {
        std::size_t firstStar = 0;
        while (tokens[firstStar].kind != PatternToken::Star) ++firstStar;
        std::size_t lastStar = tokens.size() - 1;
        while (tokens[lastStar].kind != PatternToken::Star) --lastStar;
        if (static_cast<std::size_t>(length) < query.pattern.letterCount()) {
            plan.impossible = true;
            return plan;
        }
        for (std::size_t i = 0; i < firstStar; ++i)
            addRule(plan, static_cast<int>(i), maskForToken(tokens[i], index, plan.exact));
        const std::size_t suffix = tokens.size() - lastStar - 1;
        for (std::size_t j = 0; j < suffix; ++j)
            addRule(plan, length - static_cast<int>(suffix) + static_cast<int>(j),
                    maskForToken(tokens[lastStar + 1 + j], index, plan.exact));
        for (std::size_t i = firstStar; i <= lastStar; ++i)
            if (tokens[i].kind != PatternToken::Star) plan.exact = false;
    }
    for (const auto& [position, letters] : query.allowed) {
        if (position < 0 || position >= length) {
            plan.impossible = true;
            continue;
        }
        CodeMask m;
        for (char32_t ch : letters) {
            const uint8_t c = index.codeOf(ch);
            if (c == WordIndex::OtherCode) plan.exact = false;
            m.set(c);
        }
        addRule(plan, position, m);
    }
    for (char32_t ch : query.excluded) {
        const uint8_t c = index.codeOf(ch);
        if (c == WordIndex::OtherCode) {
            plan.exact = false;
        } else {
            plan.excluded.set(c);
            plan.anyExcluded = true;
        }
    }
    return plan;
}

bool rowPasses(const CodePlan& plan, const uint8_t* row, int length, int skipRule) {
    for (int r = 0; r < static_cast<int>(plan.rules.size()); ++r) {
        if (r == skipRule) continue;
        if (!plan.rules[r].mask.has(row[plan.rules[r].position])) return false;
    }
    if (plan.anyExcluded)
        for (int p = 0; p < length; ++p)
            if (plan.excluded.has(row[p])) return false;
    return true;
}

// Walks one length group through the index; false when the visitor stopped.
bool walkGroup(const WordDatabase& database, const WordQuery& query, int length, const WordVisitor& visit) {
    const WordIndex::Group& g = database.index().group(length);
    if (g.count == 0) return true;
    const CodePlan plan = makePlan(query, database.index(), length);
    if (plan.impossible) return true;

    auto check = [&](uint32_t i, int skipRule) -> int {  // 1 go on, 0 stop
        if (!rowPasses(plan, g.row(i), length, skipRule)) return 1;
        const uint32_t position = g.first + i;
        const std::u32string_view word = database.WordAt(position);
        if (!plan.exact && !(query.pattern.matches(word) && passesLetterSets(query, word))) return 1;
        return visit(position, word) ? 1 : 0;
    };

    // The narrowest rule drives the walk; a full scan when none is narrow enough.
    int driver = -1;
    std::size_t best = g.count;
    for (int r = 0; r < static_cast<int>(plan.rules.size()); ++r) {
        std::size_t size = 0;
        for (int c = 0; c < WordIndex::CodeCount; ++c)
            if (plan.rules[r].mask.has(static_cast<uint8_t>(c)))
                size += g.postingSize(plan.rules[r].position, static_cast<uint8_t>(c));
        if (size < best) {
            best = size;
            driver = r;
        }
    }
    if (driver < 0 || best * 4 > g.count) {
        for (uint32_t i = 0; i < g.count; ++i)
            if (!check(i, -1)) return false;
        return true;
    }
    const PositionRule& rule = plan.rules[driver];
    int single = -1, codes = 0;
    for (int c = 0; c < WordIndex::CodeCount; ++c)
        if (rule.mask.has(static_cast<uint8_t>(c))) {
            single = c;
            ++codes;
        }
    if (codes == 1) {
        for (const uint32_t* it = g.postingBegin(rule.position, static_cast<uint8_t>(single));
             it != g.postingEnd(rule.position, static_cast<uint8_t>(single)); ++it)
            if (!check(*it, driver)) return false;
        return true;
    }
    // Several letters: merge their lists through a bitmap so the words stay in order.
    std::vector<uint64_t> bitmap((g.count + 63) / 64, 0);
    for (int c = 0; c < WordIndex::CodeCount; ++c) {
        if (!rule.mask.has(static_cast<uint8_t>(c))) continue;
        for (const uint32_t* it = g.postingBegin(rule.position, static_cast<uint8_t>(c));
             it != g.postingEnd(rule.position, static_cast<uint8_t>(c)); ++it)
            bitmap[*it >> 6] |= uint64_t{1} << (*it & 63);
    }
    for (std::size_t w = 0; w < bitmap.size(); ++w) {
        uint64_t bits = bitmap[w];
        while (bits) {
            const int b = std::countr_zero(bits);
            bits &= bits - 1;
            if (!check(static_cast<uint32_t>(w * 64 + b), driver)) return false;
        }
    }
    return true;
}

}  // namespace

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

void forEachWord(const WordDatabase& database, const WordQuery& query, SearchEngine engine,
                 const WordVisitor& visit) {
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
        const uint32_t first = database.LengthRange(low).first;
        const uint32_t end = database.LengthRange(high).second;
        for (uint32_t p = first; p < end; ++p) {
            const std::u32string_view word = database.WordAt(p);
            if (query.pattern.matches(word) && passesLetterSets(query, word))
                if (!visit(p, word)) return;
        }
        return;
    }
    for (int length = low; length <= high; ++length)
        if (!walkGroup(database, query, length, visit)) return;
}

}  // namespace kelvane
