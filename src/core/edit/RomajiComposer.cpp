/*
 * Composes typed romaji into hiragana or katakana one character at a time. A lookup table built
 * once maps each spelling to hiragana. feed appends each letter to the pending text and emits kana
 * once the pending text is a whole spelling. While it can still grow into a spelling it waits;
 * otherwise feed resolves the first letter and retries the rest. flush ends a composition, and
 * convert runs a fresh composer over a whole text.
 */
#include "edit/RomajiComposer.h"

#include <map>

namespace kelvane {

namespace {

// Romaji (lower-case ASCII) to hiragana, in the usual input-method spelling.
const std::map<std::u32string, std::u32string>& table() {
    // Rows skip their "・" gaps. The single assignments that follow add or overwrite spellings,
    // such as ci and ce in the c row's gaps.
    static const std::map<std::u32string, std::u32string> t = [] {
        std::map<std::u32string, std::u32string> m;
        const char32_t* vowels = U"aiueo";
        auto row = [&](const std::u32string& c, const std::u32string& kana) {
            // kana holds five characters for a, i, u, e, o; "・" marks a gap.
            for (int i = 0; i < 5; ++i)
                if (kana[static_cast<std::size_t>(i)] != U'・')
                    m[c + vowels[i]] = std::u32string(1, kana[static_cast<std::size_t>(i)]);
        };
        row(U"", U"あいうえお");
        row(U"k", U"かきくけこ");
        row(U"s", U"さしすせそ");
        row(U"t", U"たちつてと");
        row(U"n", U"なにぬねの");
        row(U"h", U"はひふへほ");
        row(U"m", U"まみむめも");
        row(U"y", U"や・ゆ・よ");
        row(U"r", U"らりるれろ");
        row(U"w", U"わ・・・を");
        row(U"g", U"がぎぐげご");
        row(U"z", U"ざじずぜぞ");
        row(U"d", U"だぢづでど");
        row(U"b", U"ばびぶべぼ");
        row(U"p", U"ぱぴぷぺぽ");
        row(U"l", U"ぁぃぅぇぉ");
        row(U"x", U"ぁぃぅぇぉ");
        row(U"c", U"か・く・こ");
        m[U"ci"] = U"し";
        m[U"ce"] = U"せ";
        m[U"shi"] = U"し";
        m[U"chi"] = U"ち";
        m[U"tsu"] = U"つ";
        m[U"fu"] = U"ふ";
        m[U"ji"] = U"じ";
        m[U"ye"] = U"いぇ";
        m[U"wi"] = U"うぃ";
        m[U"we"] = U"うぇ";
        m[U"nn"] = U"ん";
        m[U"n'"] = U"ん";
        m[U"xn"] = U"ん";
        m[U"ltu"] = U"っ";
        m[U"xtu"] = U"っ";
        m[U"ltsu"] = U"っ";
        m[U"lya"] = U"ゃ";
        m[U"lyu"] = U"ゅ";
        m[U"lyo"] = U"ょ";
        m[U"xya"] = U"ゃ";
        m[U"xyu"] = U"ゅ";
        m[U"xyo"] = U"ょ";
        m[U"lwa"] = U"ゎ";
        m[U"xwa"] = U"ゎ";
        // Contracted sounds: consonant + y + a/u/o (and e), with the i-kana in front.
        const std::pair<const char32_t*, const char32_t*> yoon[] = {
            {U"ky", U"き"}, {U"sy", U"し"}, {U"sh", U"し"}, {U"ty", U"ち"}, {U"ch", U"ち"}, {U"cy", U"ち"},
            {U"ny", U"に"}, {U"hy", U"ひ"}, {U"my", U"み"}, {U"ry", U"り"}, {U"gy", U"ぎ"}, {U"zy", U"じ"},
            {U"jy", U"じ"}, {U"j", U"じ"},  {U"dy", U"ぢ"}, {U"by", U"び"}, {U"py", U"ぴ"}};
        // Each base gets its a, u, o and e forms, as in kya → きゃ and she → しぇ. The bare j base
        // gives ja, ju, jo and je.
        for (const auto& [c, i] : yoon) {
            const std::u32string base = c;
            m[base + U"a"] = std::u32string(i) + U"ゃ";
            m[base + U"u"] = std::u32string(i) + U"ゅ";
            m[base + U"o"] = std::u32string(i) + U"ょ";
            m[base + U"e"] = std::u32string(i) + U"ぇ";
        }
        m[U"fa"] = U"ふぁ";
        m[U"fi"] = U"ふぃ";
        m[U"fe"] = U"ふぇ";
        m[U"fo"] = U"ふぉ";
        m[U"va"] = U"ゔぁ";
        m[U"vi"] = U"ゔぃ";
        m[U"vu"] = U"ゔ";
        m[U"ve"] = U"ゔぇ";
        m[U"vo"] = U"ゔぉ";
        m[U"thi"] = U"てぃ";
        m[U"dhi"] = U"でぃ";
        m[U"twu"] = U"とぅ";
        m[U"dwu"] = U"どぅ";
        m[U"tsa"] = U"つぁ";
        m[U"qa"] = U"くぁ";
        m[U"qi"] = U"くぃ";
        m[U"qu"] = U"く";
        m[U"qe"] = U"くぇ";
        m[U"qo"] = U"くぉ";
        m[U"-"] = U"ー";
        return m;
    }();
    return t;
}

// lower_bound finds the first spelling not below s. s counts as a prefix only when that spelling
// starts with s and is longer. Example: "k" is not a key, so the search lands on "ka" and "k" is a
// prefix.
bool isPrefix(const std::u32string& s) {
    const auto& t = table();
    auto it = t.lower_bound(s);
    return it != t.end() && it->first.compare(0, s.size(), s) == 0 && it->first.size() > s.size();
}

bool isVowel(char32_t c) { return c == U'a' || c == U'i' || c == U'u' || c == U'e' || c == U'o'; }

// Lower-case form of a half-width romaji character; 0 for anything else (full-width
// letters are typed as they are, like kana).
char32_t asciiOf(char32_t c) {
    // Upper-case letters are lowered by 32, so KA composes like ka.
    if (c >= U'A' && c <= U'Z') c += 32;
    if ((c >= U'a' && c <= U'z') || c == U'-' || c == U'\'') return c;
    return 0;
}

}  // namespace

bool RomajiComposer::takes(char32_t c) { return asciiOf(c) != 0; }

std::u32string RomajiComposer::kana(std::u32string_view hiragana) const {
    std::u32string out(hiragana);
    // Adding 0x60 maps ぁ..ゖ, ゝ and ゞ onto katakana; ー and letters left as typed are unchanged.
    if (katakana_)
        for (char32_t& c : out)
            if ((c >= U'ぁ' && c <= U'ゖ') || c == U'ゝ' || c == U'ゞ') c += 0x60;
    return out;
}

std::u32string RomajiComposer::feed(char32_t c) {
    const char32_t a = asciiOf(c);
    // A non-romaji character flushes first, so a pending n before it becomes ん, and the character
    // follows the flushed text.
    if (a == 0) return flush() + std::u32string(1, c);
    // An apostrophe only counts after a lone n, where "n'" spells ん.
    if (a == U'\'' && pending_ != U"n") return flush() + std::u32string(1, c);
    pending_.push_back(a);
    std::u32string out;
    const auto& t = table();
    // Example: "k" waits as a prefix, then "a" completes か. For "kk" no spelling starts with the
    // pair, so the first k becomes っ and the second one waits. A letter that fits no rule comes
    // out as its lower-case letter.
    while (!pending_.empty()) {
        auto it = t.find(pending_);
        if (it != t.end() && !isPrefix(pending_)) {
            out += kana(it->second);
            pending_.clear();
            break;
        }
        if (isPrefix(pending_)) break;
        if (it != t.end()) {  // a complete syllable that could also go on; the next letter did not fit
            out += kana(it->second);
            pending_.clear();
            break;
        }
        // No syllable starts with the pending letters: resolve the first one.
        const char32_t first = pending_[0];
        const char32_t second = pending_.size() > 1 ? pending_[1] : 0;
        // n before a consonant other than y is ん, and a doubled consonant other than "-" is っ. t
        // before c is also っ, so tchi gives っち.
        if (first == U'n' && second != 0 && !isVowel(second) && second != U'y') {
            out += kana(U"ん");
        } else if (second != 0 && first == second && !isVowel(first) && first != U'-') {
            out += kana(U"っ");
        } else if (first == U't' && second == U'c') {
            out += kana(U"っ");
        } else {
            out.push_back(first);
        }
        pending_.erase(0, 1);
    }
    return out;
}

std::u32string RomajiComposer::flush() {
    std::u32string out;
    // A lone pending n becomes ん; any other pending letters come back unconverted.
    if (pending_ == U"n")
        out = kana(U"ん");
    else
        out = pending_;
    pending_.clear();
    return out;
}

std::u32string RomajiComposer::convert(std::u32string_view romaji, bool katakana) {
    RomajiComposer composer(katakana);
    std::u32string out;
    for (char32_t c : romaji) out += composer.feed(c);
    return out + composer.flush();
}

std::vector<std::pair<std::u32string, std::u32string>> RomajiComposer::spellings() {
    // Entries come in the map's sorted spelling order, converted to katakana.
    const RomajiComposer katakana(true);
    std::vector<std::pair<std::u32string, std::u32string>> out;
    for (const auto& [spelling, hiragana] : table()) out.emplace_back(spelling, katakana.kana(hiragana));
    return out;
}

}  // namespace kelvane
