#pragma once
// Small games built from rows of letters, numbered by a letter order.

#include <initializer_list>
#include <string>
#include <string_view>

#include "game/GameData.h"

namespace kelvane::test {

// rows: the solution; taiou: the letter order (number n = position n); given: TaiouAny;
// hint: the hint words separated by ";"; answer: the final answer's letters.
inline GameData makeGame(std::initializer_list<std::u32string_view> rows, std::u32string_view taiou,
                         std::u32string_view given = U"", std::u32string_view hint = U"",
                         std::u32string_view answer = U"") {
    GameData g;
    g.PuzzleKind = NumCro;
    g.Height = static_cast<int16_t>(rows.size());
    g.Width = static_cast<int16_t>(rows.begin()->size());
    g.Taiou = taiou;
    g.TaiouAny = given;
    g.HintOriginal = hint;
    auto number = [&](char32_t c) -> int16_t {
        if (c == U'＿') return 0;
        if (c == U'■') return -1;
        if (auto k = g.Taiou.find(c); k != std::u32string::npos) return static_cast<int16_t>(k + 1);
        if (auto q = g.TaiouAny.find(c); q != std::u32string::npos)
            return static_cast<int16_t>(-static_cast<int>(q) - 2);
        return 0;
    };
    for (auto row : rows) {
        g.Cells.emplace_back();
        g.CellNumbers.emplace_back();
        for (char32_t c : row) {
            g.Cells.back().push_back(std::u32string(1, c));
            g.CellNumbers.back().push_back(number(c));
        }
    }
    for (char32_t c : hint)
        if (c != U';') {
            const int16_t n = number(c);
            bool seen = false;
            for (auto h : g.HintNumbers) seen = seen || h == n;
            if (n > 0 && !seen) g.HintNumbers.push_back(n);
        }
    for (char32_t c : answer) g.AnswerNumbers.push_back(number(c));
    // Hint cells: whole runs that spell a hint word.
    g.HintCells.assign(static_cast<std::size_t>(g.Height), std::vector<int16_t>(static_cast<std::size_t>(g.Width), 0));
    std::u32string h(hint);
    std::size_t start = 0;
    while (start <= h.size()) {
        const auto end = std::min(h.find(U';', start), h.size());
        const std::u32string word = h.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        auto mark = [&](bool across) {
            const int lines = across ? g.Height : g.Width, len = across ? g.Width : g.Height;
            for (int l = 0; l < lines; ++l) {
                int i = 0;
                while (i < len) {
                    auto at = [&](int k) { return across ? g.Cells[l][k][0] : g.Cells[k][l][0]; };
                    if (at(i) == U'■') {
                        ++i;
                        continue;
                    }
                    int j = i;
                    std::u32string run;
                    while (j < len && at(j) != U'■') run += at(j++);
                    if (run == word)
                        for (int k = i; k < j; ++k) (across ? g.HintCells[l][k] : g.HintCells[k][l]) = 1;
                    i = j;
                }
            }
        };
        mark(true);
        mark(false);
    }
    return g;
}

// The board most tests play:
//   ア イ ■      1 2 -1
//   ウ ■ エ      3 -1 4
//   カ キ ク      5 6 7
//   ウ ヲ ア      3 -2 1      (ヲ is given, アイ the hint word, the answer カウ)
inline GameData sampleGame() {
    return makeGame({U"アイ■", U"ウ■エ", U"カキク", U"ウヲア"}, U"アイウエカキク", U"ヲ", U"アイ", U"カウ");
}

}  // namespace kelvane::test
