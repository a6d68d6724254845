/*
 * Defines the control name of each menu item, pop-up item and tool-window menu item as a
 * string_view constant, each bound to a string literal. The main window's names are kept
 * alphabetically. The tool names live in a separate namespace and partly share text with the main
 * ones, so it is the text, not the constant, that decides what a lookup finds. CommandTable builds
 * its menus from these constants, and CommandRegistry registers and runs commands under the same
 * text. Changing a string therefore changes the registry key, the enabling-map key and the handler
 * key together.
 */
#pragma once
// The control name of every menu, menu item and pop-up item of the main window, once, and
// those of the tool windows' own menus (cmd::tool).
// Code refers to a command by these constants; the tables in CommandTable.cpp and the
// handlers registered with the CommandRegistry use the same names.

#include <string_view>

namespace kelvane::cmd {

// Clue, Cross, Edit, File, Game, Help, Search and View name top-level submenus. CommandRegistry's
// builder steps into submenus without registering them, so run() on any of these names returns
// Unknown, while findItem still finds them in the menu tables.
inline constexpr std::string_view Clue = "mnuClue";
inline constexpr std::string_view ClueClue = "mnuClueClue";
inline constexpr std::string_view ClueDelete = "mnuClueDelete";
// Cross and Clue are shown only while editing, because their submenu's show bits are intersected
// with each child's show bits.
inline constexpr std::string_view Cross = "mnuCross";
// Enabled only when gatherEnablingState found a letter that is listed as unusable but still used
// on the board. Shown only while a number crossword is edited.
inline constexpr std::string_view CrossAdd = "mnuCrossAdd";
inline constexpr std::string_view CrossClear = "mnuCrossClear";
inline constexpr std::string_view CrossClearAll = "mnuCrossClearAll";
inline constexpr std::string_view CrossClearMoji = "mnuCrossClearMoji";
inline constexpr std::string_view CrossFill = "mnuCrossFill";
inline constexpr std::string_view CrossKarute = "mnuCrossKarute";
inline constexpr std::string_view CrossResize = "mnuCrossResize";
inline constexpr std::string_view CrossSelect = "mnuCrossSelect";
inline constexpr std::string_view CrossTurn = "mnuCrossTurn";
// Root of the right-drag pop-up. Its items inherit this root's show bits as their enclosing bits.
inline constexpr std::string_view Drag = "mnuDrag";
inline constexpr std::string_view DragCancel = "mnuDragCancel";
inline constexpr std::string_view DragCopy = "mnuDragCopy";
inline constexpr std::string_view DragCut = "mnuDragCut";
// Shares its enabling rule with EditDelete and RightSpace: a free state with no letter highlight.
inline constexpr std::string_view DragDelete = "mnuDragDelete";
inline constexpr std::string_view DragDic = "mnuDragDic";
inline constexpr std::string_view DragWeb = "mnuDragWeb";
// Same text as tool::Edit. The two are told apart only by the window whose menu uses them.
inline constexpr std::string_view Edit = "mnuEdit";
inline constexpr std::string_view EditCopy = "mnuEditCopy";
inline constexpr std::string_view EditCut = "mnuEditCut";
inline constexpr std::string_view EditDelete = "mnuEditDelete";
inline constexpr std::string_view EditEnglish = "mnuEditEnglish";
inline constexpr std::string_view EditHiragana = "mnuEditHiragana";
inline constexpr std::string_view EditKatakana = "mnuEditKatakana";
inline constexpr std::string_view EditPaste = "mnuEditPaste";
inline constexpr std::string_view EditRedo = "mnuEditRedo";
// The submenu around the six EditSymmetryType radio items.
inline constexpr std::string_view EditSymmetry = "mnuEditSymmetry";
// A control array with elements 0 to 5. Element SymDual is enabled only when the grid's width
// equals its height.
inline constexpr std::string_view EditSymmetryType = "mnuEditSymmetryType";
// Same text as tool::EditUndo. Passing either constant to the main registry reaches this command,
// because lookup is by text.
inline constexpr std::string_view EditUndo = "mnuEditUndo";
inline constexpr std::string_view File = "mnuFile";
inline constexpr std::string_view FileCrp = "mnuFileCrp";
inline constexpr std::string_view FileCrx = "mnuFileCrx";
inline constexpr std::string_view FileExit = "mnuFileExit";
inline constexpr std::string_view FileExport = "mnuFileExport";
inline constexpr std::string_view FileExportBitmap = "mnuFileExportBitmap";
inline constexpr std::string_view FileExportCSV = "mnuFileExportCSV";
inline constexpr std::string_view FileExportIpuz = "mnuFileExportIpuz";
inline constexpr std::string_view FileExportText = "mnuFileExportText";
inline constexpr std::string_view FileNew = "mnuFileNew";
// Stored with exactly this capitalization. Both the File menu item and the tool bar's Open button
// refer to it, and all comparisons are exact.
inline constexpr std::string_view FileOPen = "mnuFileOPen";
inline constexpr std::string_view FileOption = "mnuFileOption";
inline constexpr std::string_view FilePage = "mnuFilePage";
inline constexpr std::string_view FilePreview = "mnuFilePreview";
inline constexpr std::string_view FilePrint = "mnuFilePrint";
// A control array. Element 0 is the menu's title item, which is always disabled. Elements 1 to 8
// are the recent files, which the Open button's drop-down also runs.
inline constexpr std::string_view FileRecent = "mnuFileRecent";
// Built with show bits Never, so it is registered but works in no mode.
inline constexpr std::string_view FileRecentClear = "mnuFileRecentClear";
inline constexpr std::string_view FileSave = "mnuFileSave";
inline constexpr std::string_view FileSaveAs = "mnuFileSaveAs";
// The Game submenu is shown only in game mode.
inline constexpr std::string_view Game = "mnuGame";
inline constexpr std::string_view GameBack = "mnuGameBack";
inline constexpr std::string_view GameGoal = "mnuGameGoal";
inline constexpr std::string_view GameNext = "mnuGameNext";
inline constexpr std::string_view GameRestart = "mnuGameRestart";
inline constexpr std::string_view Help = "mnuHelp";
inline constexpr std::string_view HelpAbout = "mnuHelpAbout";
inline constexpr std::string_view HelpHelp = "mnuHelpHelp";
inline constexpr std::string_view HelpHomepage = "mnuHelpHomepage";
// The Kata names are five-element control arrays, indices 0 to 4, one per row of the katakana
// submenus.
inline constexpr std::string_view KataA = "mnuKataA";
inline constexpr std::string_view KataB = "mnuKataB";
inline constexpr std::string_view KataD = "mnuKataD";
inline constexpr std::string_view KataG = "mnuKataG";
inline constexpr std::string_view KataH = "mnuKataH";
inline constexpr std::string_view KataK = "mnuKataK";
inline constexpr std::string_view KataM = "mnuKataM";
inline constexpr std::string_view KataN = "mnuKataN";
inline constexpr std::string_view KataP = "mnuKataP";
inline constexpr std::string_view KataR = "mnuKataR";
inline constexpr std::string_view KataS = "mnuKataS";
inline constexpr std::string_view KataT = "mnuKataT";
inline constexpr std::string_view KataW = "mnuKataW";
inline constexpr std::string_view KataY = "mnuKataY";
inline constexpr std::string_view KataZ = "mnuKataZ";
inline constexpr std::string_view Preview = "mnuPreview";
inline constexpr std::string_view PreviewClose = "mnuPreviewClose";
// Root of the right-click pop-up.
inline constexpr std::string_view Right = "mnuRight";
inline constexpr std::string_view RightBack = "mnuRightBack";
inline constexpr std::string_view RightBlack = "mnuRightBlack";
inline constexpr std::string_view RightCopy = "mnuRightCopy";
inline constexpr std::string_view RightCut = "mnuRightCut";
inline constexpr std::string_view RightErase = "mnuRightErase";
// Also the prefix of each row's submenu name, which is formed by appending a letter such as A or
// K.
inline constexpr std::string_view RightKata = "mnuRightKata";
inline constexpr std::string_view RightKushi = "mnuRightKushi";
inline constexpr std::string_view RightNext = "mnuRightNext";
inline constexpr std::string_view RightPaste = "mnuRightPaste";
inline constexpr std::string_view RightRedo = "mnuRightRedo";
inline constexpr std::string_view RightSearch = "mnuRightSearch";
inline constexpr std::string_view RightSpace = "mnuRightSpace";
inline constexpr std::string_view RightUndo = "mnuRightUndo";
inline constexpr std::string_view RightWeb = "mnuRightWeb";
inline constexpr std::string_view RightXSearch = "mnuRightXSearch";
// No menu shows this item. Ctrl+J reaches it through the extra shortcuts while editing, and it is
// enabled only while a search window is open.
inline constexpr std::string_view SeachWindowFocus = "mnuSeachWindowFocus";
inline constexpr std::string_view Search = "mnuSearch";
inline constexpr std::string_view SearchAdd = "mnuSearchAdd";
// Enabled under the same condition as SeachWindowFocus: some search window is open.
inline constexpr std::string_view SearchCloseAll = "mnuSearchCloseAll";
// Enabled only while some search window holds a filled result.
inline constexpr std::string_view SearchCloseAlready = "mnuSearchCloseAlready";
inline constexpr std::string_view SearchKushi = "mnuSearchKushi";
inline constexpr std::string_view SearchSearch = "mnuSearchSearch";
// Shown in game mode as well as edit mode, unlike the other search items.
inline constexpr std::string_view SearchSeiki = "mnuSearchSeiki";
inline constexpr std::string_view SearchWeb = "mnuSearchWeb";
inline constexpr std::string_view SearchXSearch = "mnuSearchXSearch";
inline constexpr std::string_view View = "mnuView";
// View1Only and ViewTheme work only while a number crossword is edited.
inline constexpr std::string_view View1Only = "mnuView1Only";
inline constexpr std::string_view ViewAnswer = "mnuViewAnswer";
inline constexpr std::string_view ViewCheck = "mnuViewCheck";
inline constexpr std::string_view ViewDesign = "mnuViewDesign";
inline constexpr std::string_view ViewGrid = "mnuViewGrid";
inline constexpr std::string_view ViewMoji = "mnuViewMoji";
inline constexpr std::string_view ViewPalette = "mnuViewPalette";
inline constexpr std::string_view ViewPaletteColor = "mnuViewPaletteColor";
inline constexpr std::string_view ViewPaletteMenu = "mnuViewPaletteMenu";
inline constexpr std::string_view ViewPaletteType = "mnuViewPaletteType";
// Works in every mode and kind, and is also toggled by the status bar's Sound panel.
inline constexpr std::string_view ViewSound = "mnuViewSound";
inline constexpr std::string_view ViewStatusBar = "mnuViewStatusBar";
inline constexpr std::string_view ViewTheme = "mnuViewTheme";
inline constexpr std::string_view ViewToolBar = "mnuViewToolBar";
// Never shown in a menu. F11 runs it in every mode through the extra shortcuts.
inline constexpr std::string_view ViewUnvisible = "mnuViewUnvisible";
inline constexpr std::string_view ViewWord = "mnuViewWord";
inline constexpr std::string_view ViewZoom = "mnuViewZoom";
// Enabled while the zoom is below 150. The bracket keys, with or without Shift, run it.
inline constexpr std::string_view ViewZoomIn = "mnuViewZoomIn";
inline constexpr std::string_view ViewZoomInput = "mnuViewZoomInput";
inline constexpr std::string_view ViewZoomNormal = "mnuViewZoomNormal";
// Enabled while the zoom is above 50.
inline constexpr std::string_view ViewZoomOut = "mnuViewZoomOut";

// The pseudo command of Ctrl+Shift+L: the letter selection wizard at its katakana page.
inline constexpr std::string_view SelectKatakana = "SelectKatakana";

// The menus of the tool windows. Each acts on its own window only and is not a command
// of the main window's registry (the clue editor is modal, the lists' pop-up menus work
// on the list under the pointer); the names are the windows' own control names.
namespace tool {
// The clue editor's menu bar.
inline constexpr std::string_view Dictionary = "mnuDictionary";
inline constexpr std::string_view DictionaryWeb = "mnuDictionaryWeb";
// Same text as cmd::Edit.
inline constexpr std::string_view Edit = "mnuEdit";
inline constexpr std::string_view EditCircle = "mnuEditCircle";
inline constexpr std::string_view EditLine = "mnuEditLine";
inline constexpr std::string_view EditSelectAll = "mnuEditSelectAll";
// Same text as cmd::EditUndo. It must be routed to the clue editor, not to the main
// CommandRegistry, which would undo in the main window.
inline constexpr std::string_view EditUndo = "mnuEditUndo";
inline constexpr std::string_view Move = "mnuMove";
inline constexpr std::string_view MoveAcross = "mnuMoveAcross";
inline constexpr std::string_view MoveBlank = "mnuMoveBlank";
inline constexpr std::string_view MoveDown = "mnuMoveDown";
inline constexpr std::string_view MoveNext = "mnuMoveNext";
inline constexpr std::string_view MovePageDown = "mnuMovePageDown";
inline constexpr std::string_view MovePageUp = "mnuMovePageUp";
inline constexpr std::string_view MovePrev = "mnuMovePrev";
inline constexpr std::string_view MovePrevBlank = "mnuMovePrevBlank";
// The pop-up menus of the result lists, the wildcard search and the word and letter lists.
inline constexpr std::string_view Right = "mnuRight";
// Same text as cmd::RightCopy.
inline constexpr std::string_view RightCopy = "mnuRightCopy";
inline constexpr std::string_view RightCopyAll = "mnuRightCopyAll";
inline constexpr std::string_view RightDelete = "mnuRightDelete";
inline constexpr std::string_view RightHiright = "mnuRightHiright";
inline constexpr std::string_view RightInput = "mnuRightInput";
inline constexpr std::string_view RightSort = "mnuRightSort";
inline constexpr std::string_view RightSortSort = "mnuRightSortSort";  // a control array
// Same text as cmd::RightWeb.
inline constexpr std::string_view RightWeb = "mnuRightWeb";
inline constexpr std::string_view RightYahoo = "mnuRightYahoo";
}  // namespace tool

}  // namespace kelvane::cmd
