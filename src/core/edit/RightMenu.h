#pragma once
// The grid's pop-up menus as data: which items the window shows and enables.

#include <array>
#include <string>
#include <string_view>

#include "commands/CommandNames.h"

namespace kelvane {

struct MenuItemState {
    bool visible = true;
    bool enabled = true;
    bool checked = false;
};

// mnuRight ("右クリック(&R)").
struct RightMenuState {
    MenuItemState black;     // "黒マス(&B)"
    MenuItemState blank;     // "空白(&S)"
    MenuItemState katakana;  // "カタカナ(&K)" submenu
    MenuItemState erase;     // "文字消去(&E)" (game mode)
    MenuItemState back;      // "戻る(&B)" (game mode)
    MenuItemState next;      // "進む(&F)" (game mode)
    MenuItemState search;    // "検索(&F)"
    MenuItemState xsearch;   // "交差検索(&X)"
    MenuItemState kushi;     // "くしざし検索(&Z)"
    MenuItemState web;       // "国語辞典を引く(&Y)"
    MenuItemState cut, copy, paste;
    MenuItemState undo, redo;
    // One entry per LetterTable position 0..74 (mnuKataA … mnuKataP, five per row).
    std::array<MenuItemState, 75> letters{};
};

// mnuDrag ("右ドラッグ(&D)"); its cancel item is never shown.
struct DragMenuState {
    MenuItemState search;  // mnuDragDic
    MenuItemState web;     // mnuDragWeb
    MenuItemState cut;     // mnuDragCut
    MenuItemState copy;    // mnuDragCopy
    MenuItemState remove;  // mnuDragDelete
};

// What the game knows about the cursor cell, for the right-click menu in game mode.
struct GameMenuInfo {
    int kind = 0;                   // PuzzleKind
    int number = 0;                 // the cursor cell's number n (0 none, negative: not a cell of a word)
    bool solutionIsHint = false;    // the solution letter of n is a hint letter
    bool guessEmpty = true;         // the solver has not guessed n yet
    std::u32string hintLetters;     // letters given as hints
    std::u32string givenLetters;    // letters printed from the start
    std::u32string guessedLetters;  // letters the solver has assigned to some number
    bool backEnabled = false;       // the game menu's 戻る / 進む
    bool nextEnabled = false;
    bool restartEnabled = false;  // 最初からやり直す: some number has a letter
    bool goalEnabled = false;     // 正解の表示: off after the check until the next move
};

// Turns the edit-mode menu into the game-mode one: 黒マス, 空白, 元に戻す, やり直し and the
// clipboard and search items hidden; 文字消去, 戻る, 進む shown; the katakana submenu and
// its letters enabled and checked by the game state.
void applyGameRightMenu(RightMenuState& menu, const GameMenuInfo& info);

// The katakana submenus' control names, one per LetterTable row of five (0..14).
inline constexpr std::array<std::string_view, 15> KataMenuNames = {
    cmd::KataA, cmd::KataK, cmd::KataS, cmd::KataT, cmd::KataN, cmd::KataH, cmd::KataM, cmd::KataY,
    cmd::KataR, cmd::KataW, cmd::KataG, cmd::KataZ, cmd::KataD, cmd::KataB, cmd::KataP};

}  // namespace kelvane
