/*
 * Matches words against wildcard patterns. CompiledPattern turns the pattern text into one token
 * per word character, plus star tokens, and notes whether any star is present. matches() then
 * walks a word against those tokens. The free functions build a throwaway CompiledPattern for a
 * single check, so a scan over many words should compile once and call matches() repeatedly.
 */
#include "dictionary/PatternMatcher.h"

namespace kelvane {

bool PatternToken::accepts(char32_t c) const {
    switch (kind) {
        case Literal:
            return c == letter;
        case Any:
            return true;
        case Set:
            // The comparison with negated flips the membership test. An empty set "［］" accepts
            // nothing, and "［！］" accepts every character.
            return (set.find(c) != std::u32string::npos) != negated;
        case Star:
            return true;
    }
    return false;
}

CompiledPattern::CompiledPattern(std::u32string_view pattern) {
    tokens_.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        PatternToken token;
        if (c == PatternAny) {
            token.kind = PatternToken::Any;
        } else if (c == PatternStar) {
            token.kind = PatternToken::Star;
            hasStar_ = true;
            // Consecutive stars behave as one.
            if (!tokens_.empty() && tokens_.back().kind == PatternToken::Star) continue;
        } else if (c == PatternOpen) {
            // The search for the close starts after the open, so "［" itself is never the closing
            // bracket.
            const std::size_t close = pattern.find(PatternClose, i + 1);
            if (close == std::u32string_view::npos) {
                // A malformed pattern leaves no tokens and valid_ stays false, so matches()
                // rejects every word.
                tokens_.clear();
                letters_ = 0;
                hasStar_ = false;
                return;  // never closed: malformed
            }
            token.kind = PatternToken::Set;
            std::u32string_view body = pattern.substr(i + 1, close - i - 1);
            if (!body.empty() && body.front() == PatternNot) {
                token.negated = true;
                body.remove_prefix(1);
            }
            token.set.assign(body.begin(), body.end());
            // Skips the set body; the loop's ++i then steps past the "］".
            i = close;
        } else {
            token.kind = PatternToken::Literal;
            token.letter = c;
        }
        // letters_ counts every token that takes one character, so without a star it equals the
        // token count.
        if (token.kind != PatternToken::Star) ++letters_;
        tokens_.push_back(std::move(token));
    }
    valid_ = true;
}

bool CompiledPattern::matches(std::u32string_view word) const {
    if (!valid_) return false;
    const std::size_t tn = tokens_.size();
    const std::size_t wn = word.size();
    if (!hasStar_) {
        // Without a star each token takes exactly one character, so the lengths must be equal.
        if (wn != tn) return false;
        for (std::size_t i = 0; i < wn; ++i)
            if (!tokens_[i].accepts(word[i])) return false;
        return true;
    }
    // Every token but the star takes exactly one character, so the classic
    // backtrack-to-the-last-star walk is exact and never exponential.
    std::size_t t = 0, w = 0;
    std::size_t starToken = std::u32string_view::npos, starWord = 0;
    while (w < wn) {
        if (t < tn && tokens_[t].kind == PatternToken::Star) {
            starToken = t++;
            starWord = w;
        } else if (t < tn && tokens_[t].accepts(word[w])) {
            ++t;
            ++w;
        } else if (starToken != std::u32string_view::npos) {
            t = starToken + 1;
            w = ++starWord;
        } else {
            return false;
        }
    }
    while (t < tn && tokens_[t].kind == PatternToken::Star) ++t;
    return t == tn;
}

bool IsValidPattern(std::u32string_view pattern) { return CompiledPattern(pattern).valid(); }

bool Matches(std::u32string_view pattern, std::u32string_view word) { return CompiledPattern(pattern).matches(word); }

}  // namespace kelvane
