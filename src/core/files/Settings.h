#pragma once
// The in-memory settings: every section and key of "Orvessa.ini", with its default.
// Member names are the file's key names.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

// The longest word a search looks at ("MaxLen") lies in this range.
inline constexpr int MinSearchLength = 8;
inline constexpr int MaxSearchLength = 20;

inline constexpr const char32_t* SettingsFileName = U"Orvessa.ini";
inline constexpr int RecentFileSlots = 8;
inline constexpr int HistoryWriteLimit = 50;
// The application's major, minor and revision numbers; written as "Ver" (097).
inline constexpr int AppMajor = 0, AppMinor = 9, AppRevision = 7;

struct WindowSettings {
    int32_t MainLeft = -1, MainTop = -1, MainWidth = -1, MainHeight = -1;  // twips
    int16_t MainState = 0;                                                 // 2 = maximized
    int32_t PaletteLeft = -1, PaletteTop = -1;
    int16_t PaletteType = 0;
    bool PaletteVisible = true;
    int32_t MojiLeft = 0, MojiTop = 0, MojiWidth = -1, MojiHeight = -1;
    bool MojiVisible = false;
    int16_t MojiColumn1 = 40, MojiColumn2 = 50;
    int32_t WordLeft = 0, WordTop = 0, WordWidth = -1, WordHeight = -1;
    bool WordVisible = false;
    int16_t WordColumn1 = 120, WordColumn2 = 50, WordColumn3 = 50;
    int32_t CheckLeft = 0, CheckTop = 0;
    bool CheckVisible = false;
    int32_t AnswerLeft = 0, AnswerTop = 0;
    bool AnswerVisible = false;
    int32_t ClueLeft = 120, ClueTop = 120, ClueWidth = -1, ClueHeight = -1;
    int16_t ClueColumn1 = 160;
    bool ToolBarVisible = true;
    bool StatusBarVisible = true;
};

struct DictionaryEntry {
    std::u32string File;
    bool Open = false;
};

struct DictionarySettings {
    std::u32string Dir;
    std::u32string Editor;
    std::vector<DictionaryEntry> Files{{U"lexilo.dic", true}};
};

// Sound events in file order.
inline constexpr std::array<const char32_t*, 13> SoundEventKeys = {
    U"Run",        U"Quit",        U"QuitGame",     U"Move",       U"Click",    U"Input", U"Search",
    U"SearchZero", U"SearchLow30", U"SearchLow100", U"SearchOver", U"Complete", U"Falure"};

struct SoundEvent {
    std::u32string File;  // empty when none
    bool Play = true;
};

struct SoundSettings {
    std::u32string Dir;
    bool Play = true;
    std::array<SoundEvent, 13> Events{};
};

struct FontSettings {
    std::u32string FontName = U"ＭＳ ゴシック";
    int16_t FontSize = 2;
    bool FontBold = false, FontItalic = false;
    std::u32string NumberFontName = U"ＭＳ ゴシック";
    std::u32string NumberFontSize = U"2";  // a number kept as its text
    bool NumberFontBold = false, NumberFontItalic = false;
};

inline constexpr int32_t SystemColorAppWorkspace = -2147483636;

struct ColorSettings {
    int32_t Moji = 0, Number = 0, Black = 0, Grid = 0;
    int32_t Back = 16777215;
    int32_t Work = SystemColorAppWorkspace;
    int32_t Cursor1 = 4210943, Cursor2 = 16728128;
    int32_t Hilight = 65535;
    int32_t MarkUp = 12632319;
    int32_t Used1 = 12648384;  // key "1Used"
    int32_t Theme = 16761024;
    bool Edge = false;
    int32_t DeadEnd = 33023;  // runs no word can fill any more (orange)
};

struct OptionSettings {
    bool BlinkCursor = true;
    bool EditorLike = false;
    bool Recovery = false;
    bool DeadEnds = true;  // mark the runs no word can fill any more
};

inline constexpr const char32_t* DefaultSearchEngineFirst = U"https://dic.search.yahoo.co.jp/search?ei=UTF-8&p=";
inline constexpr const char32_t* DefaultSearchEngineLast = U"&stype=exact&fr=dic";

struct SearchOptionSettings {
    bool WideWidth = false;
    int16_t FontSize = 9;
    int16_t MaxLen = 8;  // MinSearchLength … MaxSearchLength
    std::u32string SearchEngineFirst = DefaultSearchEngineFirst;
    std::u32string SearchEngineLast = DefaultSearchEngineLast;
    bool SelectBrowser = false;
    std::u32string Browser;
    int16_t JJDictionary = 0;  // read, never written
    int16_t EJDictionary = 0;  // read, never written
    bool ConnectInternet = false;
};

struct ToolsSettings {
    bool UseTools = true;
    std::u32string GraphicEditor, CSVEditor, TextEditor;
};

struct GeneralSettings {  // section [Settings]
    int16_t DefaultPuzzle = 0;
    int16_t DefaultSizeX = 15, DefaultSizeY = 15;
    bool ListGrid = false;
    int16_t Zoom = 100;
    bool MarkUp1Used = false;
    bool MarkUpTheme = false;
    bool RememberClues = true;  // committed clues go into the clue library
};

struct PageSettings {
    int16_t GridSize = 8;
    int16_t AnswerGridSize = 8;
    bool AnswerGridSizeEnabled = false;
    bool CenterHorizontal = true, CenterVertical = false;
    int16_t MarginLeft = 20, MarginRight = 20, MarginBottom = 20, MarginTop = 25;
    std::u32string Header = U"&f&b&d";
    bool HeaderVisible = true;
    std::u32string Footer = U"&b- &p -&b";
    bool FooterVisible = true;
};

struct ExportOptionSettings {
    std::u32string FontName = U"ＭＳ ゴシック";
    bool FontBold = false, FontItalic = false;
    std::u32string NumberFontName = U"ＭＳ ゴシック";
    bool NumberFontBold = false, NumberFontItalic = false;
    int16_t Monochrome = 0;
    bool Edge = false;
    std::u32string OutputCheck = U"チェック表";
    std::u32string OutputAnswer = U"解答欄";
    std::u32string OutputQuestion = U"質問文";
    std::u32string OutputDown = U"タテのカギ";
    std::u32string OutputAcross = U"ヨコのカギ";
    bool GridNumber = false, OutlineBold = false, WideNumber = false;
    bool BitmapMinimized = false;
    int16_t BitmapMargin = 5;
};

// The screen the main window's default placement is computed for, in pixels.
struct ScreenSize {
    int width = 1920;
    int height = 1080;
};

inline constexpr int TwipsPerPixel = 15;

struct Settings {
    int16_t SettingsVersion = 90;  // "Ver" as read
    WindowSettings window;
    std::vector<std::u32string> RecentFiles;  // at most 8, slot 1 first
    DictionarySettings dictionary;
    SoundSettings sound;
    FontSettings font;
    ColorSettings color;
    OptionSettings option;
    SearchOptionSettings searchOption;
    ToolsSettings tools;
    std::u32string SearchHistory;  // patterns joined with ";"
    GeneralSettings settings;
    PageSettings page;
    ExportOptionSettings exportOption;
};

// Reads settings from the text of a settings file (empty text: every default), then
// applies the main window's default placement for the given screen.
Settings LoadSettingsText(const std::u32string& text, ScreenSize screen);
// The whole file text, sections and keys in file order, CR LF line ends.
std::u32string BuildSettingsText(const Settings& settings);

// The folder that holds the settings file and backups: KELVANE_HOME when set, else
// appDir when it is writable, else $XDG_CONFIG_HOME/kelvane (created when missing).
std::string settingsFolder(const std::string& appDir);
// The user's configuration folder: $XDG_CONFIG_HOME, else $HOME/.config, else the account's home
// (from the password database) + "/.config". Nothing is created.
std::string userConfigHome();
std::string settingsPath(const std::string& appDir);

// File level: a missing or unreadable file gives the defaults; errors writing are ignored.
Settings LoadSettings(const std::string& appDir, ScreenSize screen);
void SaveSettings(const Settings& settings, const std::string& appDir);

}  // namespace kelvane
