#pragma once
// The grid's pop-up menus as data: which items the window shows and enables.

#include <array>
#include <string>

namespace kelvane {

struct MenuItemState {
    bool visible = true;
    bool enabled = true;
    bool checked = false;
};

// mnuRight ("右クリック(&R)").
struct RightMenuState {
    MenuItemState black;      // "黒マス(&B)"
    MenuItemState blank;      // "空白(&S)"
    MenuItemState katakana;   // "カタカナ(&K)" submenu
    MenuItemState erase;      // "文字消去(&E)" (game mode)
    MenuItemState back;       // "戻る(&B)" (game mode)
    MenuItemState next;       // "進む(&F)" (game mode)
    MenuItemState search;     // "検索(&F)"
    MenuItemState xsearch;    // "交差検索(&X)"
    MenuItemState kushi;      // "くしざし検索(&Z)"
    MenuItemState web;        // "国語辞典を引く(&Y)"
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

// The katakana submenus' control names, one per LetterTable row of five (0..14).
inline constexpr std::array<const char*, 15> KataMenuNames = {
    "mnuKataA", "mnuKataK", "mnuKataS", "mnuKataT", "mnuKataN", "mnuKataH", "mnuKataM", "mnuKataY",
    "mnuKataR", "mnuKataW", "mnuKataG", "mnuKataZ", "mnuKataD", "mnuKataB", "mnuKataP"};

}  // namespace kelvane
