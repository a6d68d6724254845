/*
 * Runs a fixed series of board checks on a PuzzleDocument and appends one DiagnosisRow per check,
 * marked Caution when the check finds something and Check otherwise. Each helper only reads the
 * grid. They look for black corners, black cells side by side, open cells split into separate
 * regions, and a word starting with ン or ー. For a number crossword they also look for letters used
 * exactly once, read from the document's tallies. Repeated words are rebuilt from the board's
 * complete words rather than taken from the stored DuplicateWords.
 */
#include "numcro/BoardDiagnosis.h"

#include <algorithm>
#include <unordered_set>

namespace kelvane {

namespace {

// Corners are named in the order top-left, top-right, bottom-left, bottom-right, each followed by
// 、. pop_back drops the last separator.
std::u32string cornerRow(const PuzzleDocument& doc) {
    const int w = doc.Width, h = doc.Height;
    std::u32string details;
    if (doc.isBlack(0, 0)) details += U"左上、";
    if (doc.isBlack(w - 1, 0)) details += U"右上、";
    if (doc.isBlack(0, h - 1)) details += U"左下、";
    if (doc.isBlack(w - 1, h - 1)) details += U"右下、";
    if (!details.empty()) details.pop_back();
    return details;
}

// Looking only left and up is enough, because every pair of side-by-side blacks is met from its
// right or lower cell. Diagonal neighbours are not counted.
bool hasAdjacentBlacks(const PuzzleDocument& doc) {
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x) {
            if (!doc.isBlack(x, y)) continue;
            if ((x > 0 && doc.isBlack(x - 1, y)) || (y > 0 && doc.isBlack(x, y - 1))) return true;
        }
    return false;
}

// The open cells must form one region connected through shared edges.
bool isSplit(const PuzzleDocument& doc) {
    // Black cells are pre-marked as reached so the depth-first search never enters them. On a 3 x
    // 1 row "□■□" there is 1 black, and 1 open cell is reached from the first; 2 ≠ 3, so the board
    // is split. An all-black board returns false.
    const int w = doc.Width, h = doc.Height;
    std::vector<char> reached(static_cast<std::size_t>(w) * h, 0);
    int blacks = 0;
    int first = -1;
    for (int i = 0; i < w * h; ++i) {
        if (doc.isBlack(i % w, i / w)) {
            ++blacks;
            reached[i] = 1;
        } else if (first < 0) {
            first = i;
        }
    }
    if (first < 0) return false;
    std::vector<int> stack{first};
    reached[first] = 1;
    int open = 0;
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        ++open;
        const int x = i % w, y = i / w;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
            const int j = n[1] * w + n[0];
            if (!reached[j]) {
                reached[j] = 1;
                stack.push_back(j);
            }
        }
    }
    return blacks + open != w * h;
}

bool startsWithNOrBar(const PuzzleDocument& doc) {
    const int w = doc.Width, h = doc.Height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char32_t c = doc.cell(x, y);
            if (c != U'ン' && c != U'ー') continue;
            // A cell heads a word only if the cell before it is the edge or black and the next
            // cell is inside and open. A lone cell between blacks therefore does not count.
            const bool headsDown = (y == 0 || doc.isBlack(x, y - 1)) && y < h - 1 && !doc.isBlack(x, y + 1);
            const bool headsAcross = (x == 0 || doc.isBlack(x - 1, y)) && x < w - 1 && !doc.isBlack(x + 1, y);
            if (headsDown || headsAcross) return true;
        }
    return false;
}

// The KeepCell entry of the table is skipped. Among characters outside the table, only the
// full-width digits are reported.
std::u32string lettersUsedOnce(const PuzzleDocument& doc) {
    std::u32string taken;
    auto add = [&](char32_t c) {
        if (!taken.empty()) taken += U"、";
        taken.push_back(c);
    };
    for (int i = 0; i <= 100; ++i) {
        if (LetterTable[i] == KeepCell) continue;
        if (doc.useCount(i) == 1) add(LetterTable[i]);
    }
    static constexpr std::u32string_view digits = U"１２３４５６７８９０";
    for (std::size_t k = 0; k < doc.extraLetters().size(); ++k) {
        const char32_t c = doc.extraLetters()[k];
        if (k < doc.extraUseCounts().size() && doc.extraUseCounts()[k] == 1 &&
            digits.find(c) != std::u32string_view::npos)
            add(c);
    }
    return taken;
}

}  // namespace

// A word is listed at its second occurrence and never again. For the words AB, CD, AB, AB the
// result is "/AB/".
std::u32string duplicateWordList(const PuzzleDocument& doc) {
    std::u32string list = U"/";
    std::unordered_set<std::u32string> seen, listed;
    for (auto& word : doc.completeWords()) {
        if (!seen.insert(word).second && listed.insert(word).second) list += word + U"/";
    }
    return list;
}

void Diagnose(std::vector<DiagnosisRow>& target, const PuzzleDocument& doc, int puzzleKind) {
    auto row = [&](const char32_t* item, bool caution, std::u32string details = {}) {
        target.push_back({item, caution ? DiagnosisStatus::Caution : DiagnosisStatus::Check, std::move(details)});
    };
    const std::u32string corners = cornerRow(doc);
    row(U"四隅の黒マス配置", !corners.empty(), corners);
    row(U"黒マスの連続", hasAdjacentBlacks(doc));
    row(U"マス目の分断", isSplit(doc));

    // Read from the board itself: the kept duplicate list is "/" right after a file
    // is opened, which would call a board with repeated words clean.
    std::u32string duplicates = duplicateWordList(doc);
    // "/AB/CD/" becomes "AB/CD" and then "AB、CD". A bare "/" becomes empty, which gives a Check
    // row.
    duplicates = duplicates.size() <= 1 ? std::u32string() : duplicates.substr(1, duplicates.size() - 2);
    std::replace(duplicates.begin(), duplicates.end(), U'/', U'、');
    row(U"ワードの重複", !duplicates.empty(), duplicates);

    row(U"語頭の「ン」「ー」", startsWithNOrBar(doc));
    if (puzzleKind == NumCro) {
        const std::u32string once = lettersUsedOnce(doc);
        row(U"文字の1回使用", !once.empty(), once);
    }
}

const char32_t* statusKey(DiagnosisStatus status) { return status == DiagnosisStatus::Caution ? U"Caution" : U"Check"; }

}  // namespace kelvane
