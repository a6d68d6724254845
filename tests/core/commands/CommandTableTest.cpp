/*
 * Checks the static command tables that drive the menus, toolbar and status bar, and the rules
 * that decide which commands are enabled. Menu items and toolbar buttons are looked up by control
 * name (and array index) through findItem and findToolButton. Their show masks are tested with
 * visibleIn for each DisplayMode and puzzle kind. The enabling tests start from plainState, change
 * one field per case and read the result through on(), which also fails the test if the command is
 * missing from the enabledCommands map. The last tests build a small grid in a Session backed by a
 * FakeHost and check what gatherEnablingState derives from it.
 */
#include <gtest/gtest.h>

#include <set>

#include "FakeHost.h"
#include "commands/CommandState.h"
#include "commands/CommandTable.h"
#include "model/PuzzleDocument.h"
#include "session/Session.h"
#include "text/Utf8.h"

namespace kelvane::commands {
namespace {

using kelvane::Crossword;
using kelvane::NumCro;

// Converts to UTF-8 so gtest can print names and captions readably in traces and failure messages.
std::string u8(const std::u32string& s) { return toUtf8(s); }

// ---- menu tree ------------------------------------------------------------------------------

struct ItemCase {
    // Control name spelled exactly as in the table (for example mnuFileOPen); it is the lookup key
    // together with index.
    const char32_t* name;
    // -1 for a single item, otherwise the element of a control array, as with mnuFileRecent 0 and
    // 8.
    int index;
    const char32_t* shown;     // caption as the menu shows it
    const char32_t* shortcut;  // first bound key, "" for none
};

// Compares displayCaption with the first bound key; the two can be written differently, e.g. the
// caption reads Shift+Ctrl+B while the bound key is Ctrl+Shift+B.
TEST(MenuTable, CaptionsAndKeysOfRepresentativeItems) {
    const ItemCase cases[] = {
        {U"mnuFileNew", -1, U"新規作成(&N)...", U"Ctrl+N"},
        {U"mnuFileOPen", -1, U"開く(&O)...", U"Ctrl+O"},
        {U"mnuFileSave", -1, U"上書き保存(&S)", U"Ctrl+S"},
        {U"mnuFilePrint", -1, U"印刷(&P)...", U"Ctrl+P"},
        {U"mnuFileExportBitmap", -1, U"ビットマップ(&B)...\tShift+Ctrl+B", U"Ctrl+Shift+B"},
        {U"mnuFileExportText", -1, U"テキストファイル（カギ）(&T)...\tShift+Ctrl+X", U"Ctrl+Shift+X"},
        {U"mnuFileCrx", -1, U"発行(&B)...", U"F12"},
        {U"mnuFileRecent", 0, U"最近使ったファイル", U""},
        {U"mnuFileRecent", 8, U"&8", U""},
        {U"mnuEditDelete", -1, U"削除(&D)", U"Del"},
        {U"mnuEditHiragana", -1, U"ひらがな/漢字(&J)", U""},
        {U"mnuSearchKushi", -1, U"くしざし検索(&Z)", U"Ctrl+H"},
        {U"mnuSearchSeiki", -1, U"ワイルドカード検索(&W)...", U"F3"},
        {U"mnuSearchCloseAll", -1, U"すべてのウインドウを閉じる(&A)\tShift+Ctrl+W", U"Ctrl+Shift+W"},
        {U"mnuViewPalette", -1, U"表示する(&D)", U"F4"},
        {U"mnuViewPaletteType", 1, U"カタカナ（横置き）(&H)", U""},
        {U"mnuView1Only", -1, U"1回使用文字の強調表示(&1)", U"Shift+F7"},
        {U"mnuViewSound", -1, U"サウンドの再生(&U)", U"Shift+F9"},
        {U"mnuViewZoomIn", -1, U"ズームイン(&I)\tCtrl+ ]", U"Ctrl+]"},
        {U"mnuViewZoomNormal", -1, U"標準(&N)\tCtrl+ \\", U"Ctrl+\\"},
        {U"mnuFileOption", -1, U"オプション(&O)...", U""},
        {U"mnuGameBack", -1, U"戻る(&B)\tAlt+Left", U"Alt+Left"},
        {U"mnuCrossTurn", -1, U"タテヨコ反転(&F)", U"Ctrl+T"},
        {U"mnuEditSymmetryType", 2, U"90°点対称(&D)", U""},
        {U"mnuCrossKarute", -1, U"情報(&I)...", U"Ctrl+I"},
        {U"mnuCrossAdd", -1, U"使用文字リストに追加(&A)", U"Ctrl+Ins"},
        {U"mnuHelpHelp", -1, U"目次(&C)", U"F1"},
        {U"mnuHelpAbout", -1, U"バージョン情報(&A)...", U""},
        {U"mnuKataY", 2, U"ヨ", U""},
        {U"mnuDragDelete", -1, U"削除(&D)", U""},
        {U"mnuPreviewClose", -1, U"閉じる(&C)", U""},
    };
    for (const ItemCase& c : cases) {
        // Names the failing case, since every case otherwise reports the same assertion line.
        SCOPED_TRACE(u8(c.name));
        const MenuItem* item = findItem(c.name, c.index);
        // Stops this case before the missing item is dereferenced.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(u8(item->displayCaption()), u8(c.shown));
        // An empty expected shortcut means the item must have no keys at all, not merely a
        // different first key.
        if (*c.shortcut) {
            ASSERT_FALSE(item->shortcuts.empty());
            EXPECT_EQ(u8(item->shortcuts.front()), u8(c.shortcut));
        } else {
            EXPECT_TRUE(item->shortcuts.empty());
        }
    }
}

// Every named item at any depth of the bar or the popups must have a distinct (name, index) pair,
// since findItem resolves by that pair; items with an empty name are skipped and may repeat.
TEST(MenuTable, ControlNamesAreUniqueWithinTheirArrays) {
    std::set<std::pair<std::u32string, int>> seen;
    // std::function rather than a plain lambda so the walk can call itself on each item's
    // children.
    std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& items) {
        for (const MenuItem& m : items) {
            if (!m.name.empty()) {
                // insert(...).second is false for a repeat; the streamed name and index identify
                // the duplicate.
                EXPECT_TRUE(seen.insert({m.name, m.index}).second) << u8(m.name) << " " << m.index;
            }
            walk(m.children);
        }
    };
    walk(menuBar());
    walk(popupMenus());
}

TEST(MenuTable, NoTwoVisibleItemsShareAKey) {
    // A key bound twice would make Qt report an ambiguous shortcut and run neither.
    for (DisplayMode mode : {DisplayMode::Edit, DisplayMode::Game}) {
        for (int kind : {0, 1}) {
            // A fresh key set for each mode and kind, so the same key may serve different items
            // when they are never visible together.
            std::set<std::u32string> keys;
            std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& items) {
                for (const MenuItem& m : items) {
                    // A hidden item is skipped together with its whole subtree, so keys under a
                    // hidden submenu do not count.
                    if (!visibleIn(m.show, mode, kind)) continue;
                    for (const std::u32string& k : m.shortcuts) {
                        EXPECT_TRUE(keys.insert(k).second) << u8(k);
                    }
                    walk(m.children);
                }
            };
            // Only the menu bar is walked here; popup menu keys are not part of this check.
            walk(menuBar());
            // Extra shortcuts share the key space with the menu items, so they go into the same
            // set.
            for (const ExtraShortcut& e : extraShortcuts()) {
                if (!visibleIn(e.show, mode, kind)) continue;
                for (const std::u32string& k : e.keys) {
                    EXPECT_TRUE(keys.insert(k).second) << u8(k);
                }
            }
        }
    }
}

// The visible, non-separator items of a menu in a display mode and kind.
std::vector<std::u32string> visibleItems(const char32_t* menu, DisplayMode mode, int kind) {
    std::vector<std::u32string> names;
    // A missing menu and a hidden one both give an empty list, the same as a visible menu with no
    // visible children.
    const MenuItem* m = findItem(menu);
    if (!m || !visibleIn(m->show, mode, kind)) return names;
    // Only direct children are listed, in table order, so the comparisons below also check their
    // order.
    for (const MenuItem& item : m->children)
        if (item.type != ItemType::Separator && visibleIn(item.show, mode, kind)) names.push_back(item.name);
    return names;
}

// In Game mode Edit and Search shrink to the listed commands, Cross and Clue vanish, and the Game
// menu exists only in Game mode.
TEST(MenuTable, GameModeKeepsOnlyThePlayersCommands) {
    using V = std::vector<std::u32string>;
    for (int kind : {0, 1}) {
        EXPECT_EQ(visibleItems(U"mnuEdit", DisplayMode::Game, kind),
                  (V{U"mnuEditKatakana", U"mnuEditHiragana", U"mnuEditEnglish"}));
        EXPECT_EQ(visibleItems(U"mnuSearch", DisplayMode::Game, kind), (V{U"mnuSearchSeiki", U"mnuSearchAdd"}));
        EXPECT_TRUE(visibleItems(U"mnuCross", DisplayMode::Game, kind).empty());
        EXPECT_TRUE(visibleItems(U"mnuClue", DisplayMode::Game, kind).empty());
        EXPECT_FALSE(visibleItems(U"mnuGame", DisplayMode::Game, kind).empty());
        EXPECT_TRUE(visibleItems(U"mnuGame", DisplayMode::Edit, kind).empty());
    }
}

TEST(MenuTable, VisibilityOfModeAndKindDependentItems) {
    struct Case {
        const char32_t* name;
        // Expected visibility in Edit and Game for the Crossword and NumCro kinds.
        bool editCross, editNum, gameCross, gameNum;
    };
    // Rows with four false values are items hidden in every mode, e.g. mnuViewGrid; every row must
    // also be hidden in Preview.
    const Case cases[] = {
        {U"mnuFileCrp", false, false, true, true},
        {U"mnuFileSave", true, true, false, false},
        {U"mnuFileExportText", false, false, true, false},
        {U"mnuFileExportCSV", true, true, true, true},
        {U"mnuView1Only", false, true, false, false},
        {U"mnuViewTheme", false, true, false, false},
        {U"mnuViewCheck", false, false, false, true},
        {U"mnuViewAnswer", false, false, false, true},
        {U"mnuViewMoji", true, true, false, false},
        {U"mnuClueClue", true, false, false, false},
        {U"mnuClueDelete", true, false, false, false},
        {U"mnuCrossSelect", false, true, false, false},
        {U"mnuSeachWindowFocus", false, false, false, false},
        {U"mnuViewUnvisible", false, false, false, false},
        {U"mnuViewGrid", false, false, false, false},
        {U"mnuFileRecentClear", false, false, false, false},
        {U"mnuRightBlack", true, true, false, false},
        {U"mnuRightErase", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u8(c.name));
        const MenuItem* m = findItem(c.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(visibleIn(m->show, DisplayMode::Edit, Crossword), c.editCross);
        EXPECT_EQ(visibleIn(m->show, DisplayMode::Edit, NumCro), c.editNum);
        EXPECT_EQ(visibleIn(m->show, DisplayMode::Game, Crossword), c.gameCross);
        EXPECT_EQ(visibleIn(m->show, DisplayMode::Game, NumCro), c.gameNum);
        EXPECT_FALSE(visibleIn(m->show, DisplayMode::Preview, Crossword));
    }
}

// Katakana rows keep an element for each place; a place with no letter carries show Never, e.g.
// mnuKataY 4, while mnuKataY 2 holds ヨ.
TEST(MenuTable, KatakanaRowsHideTheirEmptyPlaces) {
    EXPECT_EQ(findItem(U"mnuKataA", 4)->caption, U"オ");
    EXPECT_EQ(findItem(U"mnuKataW", 2)->caption, U"ー");
    EXPECT_EQ(findItem(U"mnuKataW", 3)->show, Never);
    EXPECT_EQ(findItem(U"mnuKataY", 4)->show, Never);
    EXPECT_EQ(findItem(U"mnuKataP", 0)->caption, U"パ");
}

// ---- toolbar ----------------------------------------------------------------------------------

std::vector<std::u32string> visibleButtons(DisplayMode mode, int kind) {
    // Keys of every visible entry in toolbar order, separators included, so a misplaced divider
    // also changes the list.
    std::vector<std::u32string> keys;
    for (const ToolButton& b : toolBar())
        if (visibleIn(b.show, mode, kind)) keys.push_back(b.key);
    return keys;
}

// Edit/Crossword and Game/NumCro are compared in full; Game/Crossword only has to lack Check, and
// Preview shows no toolbar entry at all.
TEST(ToolBar, ButtonsAndSeparatorsOfEachMode) {
    using V = std::vector<std::u32string>;
    EXPECT_EQ(visibleButtons(DisplayMode::Edit, Crossword),
              (V{U"New", U"Open", U"Save", U"File2", U"Print", U"Preview", U"Edit1", U"Undo", U"Redo", U"Edit3", U"Dic",
                 U"Yahoo", U"View1", U"Palette", U"Moji", U"Word", U"View2", U"Zoom"}));
    EXPECT_EQ(visibleButtons(DisplayMode::Game, NumCro),
              (V{U"New", U"Open", U"File2", U"Print", U"Preview", U"Game1", U"Back", U"Next", U"Game2", U"Restart",
                 U"Goal", U"View1", U"Palette", U"Check", U"Answer", U"View2", U"Zoom"}));
    const V gameCross = visibleButtons(DisplayMode::Game, Crossword);
    // Check is shown in Game mode only for NumCro.
    EXPECT_EQ(std::count(gameCross.begin(), gameCross.end(), U"Check"), 0);
    EXPECT_TRUE(visibleButtons(DisplayMode::Preview, Crossword).empty());
}

TEST(ToolBar, DropDownsAndTooltips) {
    const ToolButton* open = findToolButton(U"Open");
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->dropDown.size(), 9u);
    EXPECT_EQ(open->dropDown[0].caption, U"（なし）");
    // The first entry is a placeholder with an empty command.
    EXPECT_TRUE(open->dropDown[0].command.empty());
    // Entry n + 1 opens recent file n.
    EXPECT_EQ(open->dropDown[3].command, U"mnuFileRecent");
    EXPECT_EQ(open->dropDown[3].index, 3);
    const ToolButton* dic = findToolButton(U"Dic");
    ASSERT_EQ(dic->dropDown.size(), 3u);
    EXPECT_EQ(dic->dropDown[2].command, U"mnuSearchKushi");
    EXPECT_EQ(findToolButton(U"Yahoo")->tooltip, U"国語辞典を引く");
    EXPECT_EQ(findToolButton(U"Palette")->style, ButtonStyle::Check);
    // The select button's tooltip and image depend on the puzzle kind, so they come from functions
    // rather than from the static table.
    EXPECT_EQ(selectButtonTooltip(NumCro), U"使用文字の選出");
    EXPECT_EQ(selectButtonImage(Crossword), U"Clue");
}

// ---- status bar -------------------------------------------------------------------------------

TEST(StatusBar, HighlightPanelsOnlyForAnEditedNumberCrossword) {
    // The default mode behaves as editing here; the two copies below each change only the kind or
    // only the mode.
    StatusState s;
    s.kind = NumCro;
    s.markUp1Used = true;
    EXPECT_EQ(statusPanel(U"1Only", s).image, U"1Only");
    EXPECT_EQ(statusPanel(U"1Only", s).tooltip, U"１回使用文字の強調表示を切替える");
    // With only markUp1Used set, 1Only shows its plain image and Theme its grey one, yet Theme
    // still responds to clicks.
    EXPECT_EQ(statusPanel(U"Theme", s).image, U"Theme_Grey");
    EXPECT_EQ(statusPanelClick(U"Theme", s), PanelClick::ToggleTheme);

    StatusState crossword = s;
    crossword.kind = Crossword;
    StatusState game = s;
    game.mode = DisplayMode::Game;
    // Changing the kind alone or the mode alone turns both panels off: no image, tooltip "*" and
    // clicks ignored.
    for (const StatusState& off : {crossword, game}) {
        for (const char32_t* key : {U"1Only", U"Theme"}) {
            EXPECT_TRUE(statusPanel(key, off).image.empty());
            EXPECT_EQ(statusPanel(key, off).tooltip, U"*");
            EXPECT_EQ(statusPanelClick(key, off), PanelClick::None);
        }
    }
}

TEST(StatusBar, TextsAndClicks) {
    StatusState s;
    s.width = 12;
    s.height = 9;
    s.statisticsText = U"合計 108";
    EXPECT_EQ(statusPanel(U"Info", s).text, U"ヘルプを表示するには F1 キーを押してください。");
    // Size shows width x height, so 12 and 9 give "12 x 9", and its tooltip is statisticsText.
    EXPECT_EQ(statusPanel(U"Size", s).text, U"12 x 9");
    EXPECT_EQ(statusPanel(U"Size", s).tooltip, U"合計 108");
    EXPECT_EQ(statusPanelClick(U"Size", s), PanelClick::Information);
    EXPECT_EQ(statusPanelClick(U"Info", s), PanelClick::None);
    // With sound off the panel turns grey but still toggles on click.
    s.soundPlay = false;
    EXPECT_EQ(statusPanel(U"Sound", s).image, U"Sound_Grey");
    EXPECT_EQ(statusPanelClick(U"Sound", s), PanelClick::ToggleSound);

    StatusState game = s;
    game.mode = DisplayMode::Game;
    // Size opens Information only while editing; in Game mode its click does nothing, while Sound
    // still toggles.
    EXPECT_EQ(statusPanelClick(U"Size", game), PanelClick::None);
    EXPECT_EQ(statusPanelClick(U"Sound", game), PanelClick::ToggleSound);

    StatusState preview = s;
    preview.mode = DisplayMode::Preview;
    preview.previewText = U"問題 1/2 ページ";
    EXPECT_EQ(statusPanel(U"Info", preview).text, U"問題 1/2 ページ");
    // In Preview the Info panel shows previewText, and ending replaces it with the closing
    // message.
    preview.ending = true;
    EXPECT_EQ(statusPanel(U"Info", preview).text, U"終了しています...");
}

// ---- enabling ---------------------------------------------------------------------------------

// A cursor on a free cell of an across run アイウ, crossed by runs of 3, 1 and 2 cells.
EnablingState plainState() {
    EnablingState s;
    // Both runs are 3 long, within the default maxLen of 8 that the rules test relies on.
    s.runAcross = 3;
    s.runDown = 3;
    s.runInDirection = U"アイウ";
    // One crossing run per cell of the across run; the 1 is a cell with no down word.
    s.crossingRuns = {3, 1, 2};
    return s;
}

// Looks a command up in enabledCommands; a missing entry is both a test failure and false, so a
// renamed command cannot pass quietly as disabled.
bool on(const EnablingState& s, const char32_t* name) {
    const auto e = enabledCommands(s);
    auto it = e.find(name);
    EXPECT_NE(it, e.end()) << u8(name);
    return it != e.end() && it->second;
}

// From the plain state every listed editing and lookup command is on, while Undo and Save stay off
// until canUndo or modified is set.
TEST(Enabling, PlainCursorEnablesTheEditingCommands) {
    const EnablingState s = plainState();
    for (const char32_t* name :
         {U"mnuEditPaste", U"mnuSearchXSearch", U"mnuSearchKushi", U"mnuSearchWeb", U"mnuEditCut", U"mnuEditCopy",
          U"mnuEditDelete", U"mnuSearchSearch", U"Dic", U"Yahoo", U"mnuRightPaste", U"mnuDragDic"})
        EXPECT_TRUE(on(s, name)) << u8(name);
    EXPECT_FALSE(on(s, U"mnuEditUndo"));
    EXPECT_FALSE(on(s, U"Save"));
}

// Each case makes one change to plainState and checks one command; the zoom cases show 150 and 50
// as the end stops, and the symmetry case addresses an array element as name(index).
TEST(Enabling, RulesOfTheTable) {
    struct Case {
        const char* what;
        std::function<void(EnablingState&)> change;
        const char32_t* command;
        bool enabled;
    };
    const Case cases[] = {
        {"12 selected cells exceed MaxLen 8",
         [](EnablingState& s) {
             // 12 cells against the default maxLen 8 disables Search; the next case allows 20
             // cells with maxLen 20, so the limit is inclusive.
             s.hasSelection = true;
             s.selectionLength = 12;
             s.selectionText = U"アイウエオカキクケコサシ";
         },
         U"mnuSearchSearch", false},
        {"20 cells with MaxLen 20",
         [](EnablingState& s) {
             s.hasSelection = true;
             s.selectionLength = 20;
             s.maxLen = 20;
         },
         U"mnuSearchSearch", true},
        {"a run with ？ cannot be looked up", [](EnablingState& s) { s.runInDirection = U"ア？イ"; }, U"mnuSearchWeb",
         false},
        {"a run with ＿ cannot be looked up", [](EnablingState& s) { s.runInDirection = U"ア＿イ"; }, U"Yahoo", false},
        {"one letter cannot be looked up", [](EnablingState& s) { s.runInDirection = U"ア"; }, U"mnuDragWeb", false},
        {"the selection's text is looked up",
         [](EnablingState& s) {
             // The run alone holds ？ and would block lookup, but the selection takes its place, so
             // アイ is looked up.
             s.runInDirection = U"ア？イ";
             s.hasSelection = true;
             s.selectionLength = 2;
             s.selectionText = U"アイ";
         },
         U"mnuSearchWeb", true},
        {"open input bar blocks paste", [](EnablingState& s) { s.inputBarOpen = true; }, U"mnuEditPaste", false},
        {"zoom box focus blocks delete", [](EnablingState& s) { s.zoomBoxFocused = true; }, U"mnuEditDelete", false},
        {"paste needs no selection", [](EnablingState& s) { s.hasSelection = true; }, U"mnuEditPaste", false},
        {"paste needs a letter cell", [](EnablingState& s) { s.cursorBlack = true; }, U"mnuRightPaste", false},
        {"copy of a selection on a black cursor",
         [](EnablingState& s) {
             // Copy works from a selection even with the cursor on a black cell, unlike
             // right-click paste, which needs a letter cell.
             s.cursorBlack = true;
             s.hasSelection = true;
         },
         U"mnuEditCopy", true},
        {"letter highlight blocks cut", [](EnablingState& s) { s.letterHighlight = true; }, U"mnuEditCut", false},
        {"letter highlight blocks search", [](EnablingState& s) { s.letterHighlight = true; }, U"Dic", false},
        {"letter highlight leaves paste", [](EnablingState& s) { s.letterHighlight = true; }, U"mnuEditPaste", true},
        {"cross search needs a down run", [](EnablingState& s) { s.runDown = 1; }, U"mnuSearchXSearch", false},
        {"cross search: runs over MaxLen", [](EnablingState& s) { s.runAcross = 9; }, U"mnuRightXSearch", false},
        {"skewer on 9 cells",
         [](EnablingState& s) {
             // Nine cells with maxLen raised to 20 and valid crossing runs of 2 still disable
             // skewer search, so its limit on the run length does not follow maxLen.
             s.runInDirection = U"アイウエオカキクケ";
             s.crossingRuns.assign(9, 2);
             s.maxLen = 20;
         },
         U"mnuSearchKushi", false},
        {"skewer with no crossing run",
         [](EnablingState& s) {
             // Crossing runs that are all 1 long give skewer search nothing to cross.
             s.crossingRuns = {1, 1, 1};
         },
         U"mnuSearchKushi", false},
        {"skewer with a crossing run over MaxLen",
         [](EnablingState& s) {
             // A single crossing run of 9, over maxLen 8, disables it even though the other runs
             // are fine.
             s.crossingRuns = {2, 9, 1};
         },
         U"mnuRightKushi", false},
        {"zoom in at 150", [](EnablingState& s) { s.zoom = 150; }, U"mnuViewZoomIn", false},
        {"zoom out at 60", [](EnablingState& s) { s.zoom = 60; }, U"mnuViewZoomOut", true},
        {"zoom out at 50", [](EnablingState& s) { s.zoom = 50; }, U"mnuViewZoomOut", false},
        {"clue deletion with clues", [](EnablingState& s) { s.clueCount = 3; }, U"mnuClueDelete", true},
        {"90 degrees on a non-square grid", [](EnablingState& s) { s.width = 10; }, U"mnuEditSymmetryType(2)", false},
        {"save while modified", [](EnablingState& s) { s.modified = true; }, U"Save", true},
        {"undo available", [](EnablingState& s) { s.canUndo = true; }, U"mnuRightUndo", true},
        {"focus with a search window", [](EnablingState& s) { s.searchWindowOpen = true; }, U"mnuSeachWindowFocus",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state for each case, so the changes of one case never leak into the next.
        EnablingState s = plainState();
        c.change(s);
        EXPECT_EQ(on(s, c.command), c.enabled);
    }
}

TEST(Enabling, GameModeLeavesTheEditingCommandsAlone) {
    EnablingState s = plainState();
    s.mode = DisplayMode::Game;
    s.canGoBack = true;
    // Game mode drops the editing commands from the map entirely rather than marking them false,
    // hence count and at instead of on().
    const auto e = enabledCommands(s);
    EXPECT_EQ(e.count(U"mnuEditPaste"), 0u);
    EXPECT_EQ(e.count(U"mnuSearchSearch"), 0u);
    // Back follows canGoBack, while Next stays off in this state.
    EXPECT_TRUE(e.at(U"mnuGameBack"));
    EXPECT_FALSE(e.at(U"mnuGameNext"));
    EXPECT_TRUE(e.at(U"mnuViewZoomIn"));
}

TEST(Enabling, GatheredFromTheSession) {
    test::FakeHost host;
    Session session(host);
    // A 5-wide, 4-high crossword.
    session.newDocument(Crossword, 5, 4);
    // Row 1: ■ア＿イ■ ; the cursor on its ア, across.
    PuzzleDocument& doc = session.document();
    doc.SetCell(0, 1, U"■", false);
    doc.SetCell(1, 1, U"ア", false);
    doc.SetCell(3, 1, U"イ", false);
    doc.SetCell(4, 1, U"■", false);
    doc.SetCell(2, 0, U"■", false);
    session.setCursor(1, 1);
    const EnablingState s = gatherEnablingState(session);
    EXPECT_EQ(s.mode, DisplayMode::Edit);
    // The run across from the cursor spans columns 1 to 3 between the black cells, with the empty
    // middle counted, so it is 3 long.
    EXPECT_EQ(s.runInDirection.size(), 3u);
    EXPECT_EQ(s.runAcross, 3);
    // Column 1 has no black cell, so its down run covers all 4 rows.
    EXPECT_EQ(s.runDown, 4);
    // Columns 1, 2, 3 below row 0: 4, 3 (under the black square) and 4 cells.
    EXPECT_EQ(s.crossingRuns, (std::vector<int>{4, 3, 4}));
    EXPECT_FALSE(s.cursorBlack);
    EXPECT_FALSE(on(s, U"mnuSearchWeb"));  // ア？イ
    // Skewer passes because the crossing runs 4, 3 and 4 are all longer than 1 and within the
    // limit.
    EXPECT_TRUE(on(s, U"mnuSearchKushi"));

    // Setting PreviewMode on the session overrides the mode that displayModeOf reports.
    session.PreviewMode = true;
    EXPECT_EQ(displayModeOf(session), DisplayMode::Preview);
}

TEST(Enabling, AddingUsedLettersNeedsABoardLetterThatIsBanned) {
    test::FakeHost host;
    Session session(host);
    session.newDocument(NumCro, 4, 4);
    session.document().SetCell(0, 0, U"カ", false);
    session.document().CantUseChar = U"アイ";
    // カ is on the board but is not in the first CantUseChar, so adding is off; the second
    // CantUseChar bans it, which turns both crossAddEnabled and mnuCrossAdd on.
    EXPECT_FALSE(gatherEnablingState(session).crossAddEnabled);
    session.document().CantUseChar = U"アカ";
    EXPECT_TRUE(gatherEnablingState(session).crossAddEnabled);
    EXPECT_TRUE(on(gatherEnablingState(session), U"mnuCrossAdd"));
}

}  // namespace
}  // namespace kelvane::commands
