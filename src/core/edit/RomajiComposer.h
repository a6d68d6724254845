#pragma once
// Our own romaji-to-kana composer for the input bar, so katakana and hiragana can be
// typed without a platform input method: ka → カ, kya → キャ, nn → ン, a doubled
// consonant → ッ, "-" → ー, n before a consonant → ン.

#include <string>
#include <utility>
#include <vector>

namespace kelvane {

class RomajiComposer {
public:
    explicit RomajiComposer(bool katakana = true) : katakana_(katakana) {}

    void setKatakana(bool katakana) { katakana_ = katakana; }
    bool katakana() const { return katakana_; }

    // True when c is a character the composer takes (half-width ASCII letters, "-" and
    // "'"); full-width letters, kana and symbols go into the bar as they are.
    static bool takes(char32_t c);
    // Feeds one character; returns the kana completed by it (possibly empty). Characters
    // that are not romaji flush the pending letters unchanged and come back as they are.
    std::u32string feed(char32_t c);
    // The letters not yet composed.
    const std::u32string& pending() const { return pending_; }
    // Ends the composition: a pending "n" becomes ン, other letters stay as typed.
    std::u32string flush();
    void clear() { pending_.clear(); }

    // Whole-text conversion (feeds every character, then flushes).
    static std::u32string convert(std::u32string_view romaji, bool katakana = true);
    // Every spelling the composer knows with its katakana, in spelling order (for pages
    // that compose romaji themselves).
    static std::vector<std::pair<std::u32string, std::u32string>> spellings();

private:
    std::u32string kana(std::u32string_view hiragana) const;

    bool katakana_;
    std::u32string pending_;
};

}  // namespace kelvane
