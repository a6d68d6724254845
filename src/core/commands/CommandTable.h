#pragma once
// The commands of the main window as data: the menu tree, the pop-up menus, the toolbar,
// the extra keyboard shortcuts and the status bar panels, with where each one shows
// (display mode, puzzle kind) and the rules that enable them. The Qt side only turns
// these tables into widgets.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "edit/RightMenu.h"

namespace kelvane::commands {

enum class DisplayMode { Edit, Game, Preview };

// Where an item shows: a mode bit and a kind bit must both be set. Print preview hides
// every menu and the toolbar.
enum Show : unsigned {
    InEdit = 1,
    InGame = 2,
    InCrossword = 4,
    InNumCro = 8,
    AnyMode = InEdit | InGame,
    AnyKind = InCrossword | InNumCro,
    Always = AnyMode | AnyKind,
    EditOnly = InEdit | AnyKind,
    GameOnly = InGame | AnyKind,
    Never = 0,
};

bool visibleIn(unsigned show, DisplayMode mode, int kind);

enum class ItemType {
    Command,  // plain item
    Check,    // carries a tick (view toggles)
    Radio,    // one of a group
    Separator,
    Submenu,
    Title,  // a disabled caption (the recent-file title)
};

struct MenuItem {
    ItemType type = ItemType::Command;
    std::u32string name;                    // control name; separators may have none
    std::u32string caption;                 // with & access keys
    std::u32string keyCaption;              // key name shown after a tab where the menu cannot show the key itself
    std::vector<std::u32string> shortcuts;  // keys bound to the item, portable text ("Ctrl+N")
    int index = -1;                         // element of a control array, else -1
    unsigned show = Always;
    std::vector<MenuItem> children;

    // The caption as the menu shows it: caption, then a tab and the key name when there is one.
    std::u32string displayCaption() const { return keyCaption.empty() ? caption : caption + U"\t" + keyCaption; }
};

// The menu bar: one Submenu item per menu, in order.
const std::vector<MenuItem>& menuBar();
// The pop-up menus mnuRight, mnuDrag and mnuPreview (never in the menu bar).
const std::vector<MenuItem>& popupMenus();
// An item anywhere in the menu bar or the pop-up menus, by control name and array index.
const MenuItem* findItem(std::u32string_view name, int index = -1);

enum class ButtonStyle { Button, Check, DropDown, Separator, Placeholder };

struct DropDownEntry {
    std::u32string caption;
    std::u32string command;  // control name run by the entry; empty for none
    int index = -1;
};

struct ToolButton {
    std::u32string key;
    std::u32string tooltip;
    ButtonStyle style = ButtonStyle::Button;
    std::u32string command;  // control name the click runs; empty for toggles handled by key
    unsigned show = Always;
    std::vector<DropDownEntry> dropDown;
};

const std::vector<ToolButton>& toolBar();
const ToolButton* findToolButton(std::u32string_view key);
// The Select button's image and tooltip depend on the kind.
std::u32string selectButtonImage(int kind);
std::u32string selectButtonTooltip(int kind);

// Keys of the main window handled before any control while Ctrl is held.
struct ExtraShortcut {
    std::vector<std::u32string> keys;
    std::u32string command;  // control name, or a pseudo command such as "SelectKatakana"
    int index = -1;
    unsigned show = Always;  // where the key works at all
};
const std::vector<ExtraShortcut>& extraShortcuts();
// A control name as the tables hold it, and an element of a control array as "name(index)".
std::u32string wide(std::string_view name);
std::u32string arrayName(std::string_view name, int index);

// ---- status bar ---------------------------------------------------------------------------

inline constexpr const char32_t* StatusPanelKeys[5] = {U"Info", U"Size", U"1Only", U"Theme", U"Sound"};
inline constexpr const char32_t* InfoHelpText = U"ヘルプを表示するには F1 キーを押してください。";
inline constexpr const char32_t* InfoEndingText = U"終了しています...";

struct StatusState {
    DisplayMode mode = DisplayMode::Edit;
    int kind = 0;
    bool ending = false;
    std::u32string previewText;  // the preview's page text
    int width = 15, height = 15;
    std::u32string sizeText;        // as the document states it; built from width and height when empty
    std::u32string statisticsText;  // tooltip of Size
    bool markUp1Used = false;
    bool markUpTheme = false;
    bool soundPlay = true;
};

struct PanelView {
    std::u32string text;
    std::u32string image;  // image key, empty for none
    std::u32string tooltip;
};

PanelView statusPanel(std::u32string_view key, const StatusState& state);

enum class PanelClick { None, Information, Toggle1Only, ToggleTheme, ToggleSound };
PanelClick statusPanelClick(std::u32string_view key, const StatusState& state);

// ---- enabling -----------------------------------------------------------------------------

struct EnablingState {
    DisplayMode mode = DisplayMode::Edit;
    int kind = 0;
    bool inputBarOpen = false;
    bool zoomBoxFocused = false;
    bool letterHighlight = false;  // HighlightLetters not empty
    bool selectionActive = false;  // a run selection or a letter highlight
    bool hasSelection = false;     // a run selection
    int selectionLength = 0;
    std::u32string selectionText;
    bool cursorBlack = false;
    int runAcross = 0;              // RunAcross length through the cursor
    int runDown = 0;                // RunDown length
    std::u32string runInDirection;  // RunInDirection's text
    // For every cell of RunInDirection, the length of the run crossing it (1 when none).
    std::vector<int> crossingRuns;
    int maxLen = 8;
    bool canUndo = false;
    bool canRedo = false;
    int zoom = 100;
    int clueCount = 0;
    int deletedClueCount = 0;  // clues held back by カギの削除, which it can bring back
    int width = 15, height = 15;
    bool modified = false;
    bool searchWindowOpen = false;    // some search window is open
    bool filledSearchWindow = false;  // some open window has every run entered
    bool crossAddEnabled = false;     // some board letter is in CantUseChar
    bool canGoBack = false;           // game history
    bool canGoNext = false;
    std::u32string cantUseChar;  // CantUseChar of a number crossword
    GameMenuInfo game;           // the cursor cell as the game sees it (game mode)

    bool free() const { return !inputBarOpen && !zoomBoxFocused; }
};

// The enabled state of every command these rules govern, by control name (menu items,
// pop-up items; an element of a control array as "name(index)") or toolbar key. In game mode only the commands that
// also work there are listed; the others keep their state.
std::map<std::u32string, bool> enabledCommands(const EnablingState& state);

}  // namespace kelvane::commands
