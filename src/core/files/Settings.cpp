/*
 * Converts between the settings file's text and the Settings structure, and chooses the folder
 * that file lives in. LoadSettingsText parses the text once into a SectionKeyText held by a
 * Reader. For each section it then sets the Reader's current section and calls one read function,
 * which fills a single struct and uses each field's default when its key is missing; a few values
 * are clamped or repaired. BuildSettingsText walks the same structs in the same order through a
 * SectionKeyWriter. settingsFolder and userConfigHome pick the folder from environment variables,
 * the program folder or the account's home, and LoadSettings and SaveSettings join that path to
 * the text conversion.
 */
#include "files/Settings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "files/AtomicFile.h"
#include "files/DataFolder.h"
#include "files/SectionKeyText.h"
#include "text/NumberFormat.h"
#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

namespace {

// Sentinel default for sound keys: a key absent from the file reads back as this text, which lets
// readSound tell a missing key apart from a key present with an empty value.
constexpr std::u32string_view NoData = U"{NoData}";

// Builds numbered key names such as ("File", 3) giving "File3", used for the recent-file,
// dictionary and search-history slots, which count from 1.
std::u32string numbered(std::u32string_view prefix, long long n) {
    std::u32string key(prefix);
    key += toU32(n);
    return key;
}

// Reads one section after another, in the order the file is written.
class Reader {
public:
    // Parses the text once. SectionKeyText keeps only a view, so the string passed in must outlive
    // the Reader; in LoadSettingsText it is the caller's argument, alive for the whole call.
    explicit Reader(const std::u32string& text) : file_(text) {}
    // Every later lookup goes to this section until the next call. The name is stored as a view,
    // so it must outlive the reads; all callers pass string literals.
    void section(std::u32string_view name) { section_ = name; }

    std::u32string text(std::u32string_view key, std::u32string_view def) const {
        return file_.read(section_, key, def);
    }
    // Defaults are given as text and go through the same conversion as a stored value, so a
    // missing key and a key holding the default text produce the same number.
    int16_t int16(std::u32string_view key, std::u32string_view def) const { return readInt16(text(key, def)); }
    int32_t int32(std::u32string_view key, std::u32string_view def) const { return readInt32(text(key, def)); }
    // The bool default is turned into text by boolText and parsed back by readBool, so defaults
    // and stored values take the same path.
    bool boolean(std::u32string_view key, bool def) const { return readBool(text(key, boolText(def))); }

private:
    SectionKeyText file_;
    std::u32string_view section_;
};

bool endsWithWav(std::u32string_view name) {
    if (name.size() < 4) return false;
    // Case-insensitive check of the last four characters: "Run.WAV" passes. A name shorter than
    // four characters, such as "wav", fails and gets ".wav" appended by readSound.
    return toLower(name.substr(name.size() - 4)) == U".wav";
}

// A number kept as the text it reads as: "3" for "3", "2.5" for " 2.5x".
std::u32string numberText(double value) {
    // Whole numbers below 1e15 in magnitude go through long long, so 3.0 is kept as "3", not
    // "3.000000".
    if (value == std::floor(value) && std::fabs(value) < 1e15) return toU32(static_cast<long long>(value));
    char buffer[64];
    // Fractional values use fixed notation with no precision given, which gives the shortest text
    // that reads back to the same double (2.5 becomes "2.5"). readFont only calls this for values
    // between 0 and 4, well within the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::u32string(buffer, result.ptr);
}

// The defaults here repeat the initializers of WindowSettings, so a changed default must be
// changed in both places. A MainLeft of -1 and negative main sizes are what placeMainWindow treats
// as unset.
void readWindow(const Reader& r, WindowSettings& w) {
    w.MainLeft = r.int32(U"MainLeft", U"-1");
    w.MainTop = r.int32(U"MainTop", U"-1");
    w.MainWidth = r.int32(U"MainWidth", U"-1");
    w.MainHeight = r.int32(U"MainHeight", U"-1");
    w.MainState = r.int16(U"MainState", U"0");
    w.PaletteLeft = r.int32(U"PaletteLeft", U"-1");
    w.PaletteTop = r.int32(U"PaletteTop", U"-1");
    w.PaletteType = r.int16(U"PaletteType", U"0");
    w.PaletteVisible = r.boolean(U"PaletteVisible", true);
    w.MojiLeft = r.int32(U"MojiLeft", U"0");
    w.MojiTop = r.int32(U"MojiTop", U"0");
    w.MojiWidth = r.int32(U"MojiWidth", U"-1");
    w.MojiHeight = r.int32(U"MojiHeight", U"-1");
    w.MojiVisible = r.boolean(U"MojiVisible", false);
    w.MojiColumn1 = r.int16(U"MojiColumn1", U"40");
    w.MojiColumn2 = r.int16(U"MojiColumn2", U"50");
    w.WordLeft = r.int32(U"WordLeft", U"0");
    w.WordTop = r.int32(U"WordTop", U"0");
    w.WordWidth = r.int32(U"WordWidth", U"-1");
    w.WordHeight = r.int32(U"WordHeight", U"-1");
    w.WordVisible = r.boolean(U"WordVisible", false);
    w.WordColumn1 = r.int16(U"WordColumn1", U"120");
    w.WordColumn2 = r.int16(U"WordColumn2", U"50");
    w.WordColumn3 = r.int16(U"WordColumn3", U"50");
    w.CheckLeft = r.int32(U"CheckLeft", U"0");
    w.CheckTop = r.int32(U"CheckTop", U"0");
    w.CheckVisible = r.boolean(U"CheckVisible", false);
    w.AnswerLeft = r.int32(U"AnswerLeft", U"0");
    w.AnswerTop = r.int32(U"AnswerTop", U"0");
    w.AnswerVisible = r.boolean(U"AnswerVisible", false);
    w.ClueLeft = r.int32(U"ClueLeft", U"120");
    w.ClueTop = r.int32(U"ClueTop", U"120");
    w.ClueWidth = r.int32(U"ClueWidth", U"-1");
    w.ClueHeight = r.int32(U"ClueHeight", U"-1");
    w.ClueColumn1 = r.int16(U"ClueColumn1", U"160");
    w.ToolBarVisible = r.boolean(U"ToolBarVisible", true);
    w.StatusBarVisible = r.boolean(U"StatusBarVisible", true);
}

// A window left at its default place, or without a size, gets a centred one.
void placeMainWindow(WindowSettings& w, ScreenSize screen) {
    // Width and left are reset together. On the default 1920-pixel screen the width becomes 500*15
    // = 7500 twips and the left (28800 - 7500) / 2 = 10650.
    if (w.MainLeft == -1 || w.MainWidth < 0) {
        w.MainWidth = 500 * TwipsPerPixel;
        w.MainLeft = (screen.width * TwipsPerPixel - w.MainWidth) / 2;
    }
    // Height is handled on its own, so a saved height keeps its saved top even when the width was
    // reset. Otherwise, on a 1080-pixel screen the height is 610*15 = 9150 twips and the top
    // (16200 - 9150) / 2 = 3525; screens of 600 pixels or less get 400 pixels.
    if (w.MainHeight < 0) {
        const int h = screen.height > 600 ? 610 : 400;
        w.MainHeight = h * TwipsPerPixel;
        w.MainTop = (screen.height * TwipsPerPixel - w.MainHeight) / 2;
    }
}

// Every field is written, defaults included, under the same keys readWindow looks up, so a save
// followed by a load gives back the same values.
void writeWindow(SectionKeyWriter& o, const WindowSettings& w) {
    o.section(U"Window");
    o.entry(U"MainLeft", w.MainLeft);
    o.entry(U"MainTop", w.MainTop);
    o.entry(U"MainWidth", w.MainWidth);
    o.entry(U"MainHeight", w.MainHeight);
    o.entry(U"MainState", w.MainState);
    o.entry(U"PaletteLeft", w.PaletteLeft);
    o.entry(U"PaletteTop", w.PaletteTop);
    o.entry(U"PaletteType", w.PaletteType);
    o.entryBool(U"PaletteVisible", w.PaletteVisible);
    o.entry(U"MojiLeft", w.MojiLeft);
    o.entry(U"MojiTop", w.MojiTop);
    o.entry(U"MojiWidth", w.MojiWidth);
    o.entry(U"MojiHeight", w.MojiHeight);
    o.entryBool(U"MojiVisible", w.MojiVisible);
    o.entry(U"MojiColumn1", w.MojiColumn1);
    o.entry(U"MojiColumn2", w.MojiColumn2);
    o.entry(U"WordLeft", w.WordLeft);
    o.entry(U"WordTop", w.WordTop);
    o.entry(U"WordWidth", w.WordWidth);
    o.entry(U"WordHeight", w.WordHeight);
    o.entryBool(U"WordVisible", w.WordVisible);
    o.entry(U"WordColumn1", w.WordColumn1);
    o.entry(U"WordColumn2", w.WordColumn2);
    o.entry(U"WordColumn3", w.WordColumn3);
    o.entry(U"CheckLeft", w.CheckLeft);
    o.entry(U"CheckTop", w.CheckTop);
    o.entryBool(U"CheckVisible", w.CheckVisible);
    o.entry(U"AnswerLeft", w.AnswerLeft);
    o.entry(U"AnswerTop", w.AnswerTop);
    o.entryBool(U"AnswerVisible", w.AnswerVisible);
    o.entry(U"ClueLeft", w.ClueLeft);
    o.entry(U"ClueTop", w.ClueTop);
    o.entry(U"ClueWidth", w.ClueWidth);
    o.entry(U"ClueHeight", w.ClueHeight);
    o.entry(U"ClueColumn1", w.ClueColumn1);
    o.entryBool(U"ToolBarVisible", w.ToolBarVisible);
    o.entryBool(U"StatusBarVisible", w.StatusBarVisible);
}

void readRecentFiles(const Reader& r, std::vector<std::u32string>& files) {
    // A Count outside 0..8 is clamped, so a file claiming 500 entries reads only File1..File8.
    const int count = std::clamp<int>(r.int16(U"Count", U"0"), 0, RecentFileSlots);
    files.clear();
    // A missing slot reads as an empty string and keeps its place, so File3 stays third even when
    // File2 is absent.
    for (int n = 1; n <= count; ++n) files.push_back(r.text(numbered(U"File", n), U""));
}

void writeRecentFiles(SectionKeyWriter& o, const std::vector<std::u32string>& files) {
    // Count is the last used slot; empty slots before it are kept in place.
    int last = 0;
    // Entries past the eighth slot are never written.
    const int slots = std::min<int>(static_cast<int>(files.size()), RecentFileSlots);
    for (int n = 1; n <= slots; ++n)
        if (!files[n - 1].empty()) last = n;
    o.section(U"RecentFiles");
    // For {"a", "", "b", ""} the last used slot is 3, so Count=3 and File1=a, File2= (empty),
    // File3=b are written; the trailing empty slot is dropped.
    o.entry(U"Count", last);
    for (int n = 1; n <= last; ++n) o.entry(numbered(U"File", n), files[n - 1]);
}

void readDictionary(const Reader& r, DictionarySettings& d) {
    d.Dir = r.text(U"Dir", U"");
    d.Editor = r.text(U"Editor", U"");
    // Count is not clamped. A Count of 0 or below leaves Files empty; with no Dictionary section
    // at all it is 1.
    const int count = r.int16(U"Count", U"1");
    d.Files.clear();
    for (int n = 1; n <= count; ++n) {
        DictionaryEntry entry;
        // Slot 1 defaults to "lexilo.dic", opened, which matches the DictionarySettings
        // initializer. A file without this section therefore gives the same single open dictionary
        // as a new Settings.
        entry.File = r.text(numbered(U"File", n), n == 1 ? U"lexilo.dic" : U"");
        entry.Open = r.boolean(numbered(U"Open", n), n == 1);
        d.Files.push_back(std::move(entry));
    }
}

void writeDictionary(SectionKeyWriter& o, const DictionarySettings& d) {
    o.section(U"Dictionary");
    o.entry(U"Dir", d.Dir);
    o.entry(U"Editor", d.Editor);
    // Count is the vector's size, so every entry is written, empty names included, and reads back
    // in the same slots.
    o.entry(U"Count", static_cast<long long>(d.Files.size()));
    for (std::size_t i = 0; i < d.Files.size(); ++i) {
        o.entry(numbered(U"File", static_cast<long long>(i + 1)), d.Files[i].File);
        o.entryBool(numbered(U"Open", static_cast<long long>(i + 1)), d.Files[i].Open);
    }
}

void readSound(const Reader& r, SoundSettings& s) {
    s.Dir = r.text(U"Dir", U"");
    s.Play = r.boolean(U"Play", true);
    // Index i pairs SoundEventKeys[i] with Events[i]; both hold 13 items in file order.
    for (std::size_t i = 0; i < SoundEventKeys.size(); ++i) {
        const std::u32string key = SoundEventKeys[i];
        std::u32string file = r.text(key, NoData);
        SoundEvent& event = s.Events[i];
        // Play is read before the file check, so the QuitGame copy below replaces this value along
        // with File.
        event.Play = r.boolean(key + U"Play", true);
        if (file == NoData) {
            // QuitGame sits at index 2, right after Quit. When its file key is missing, the whole
            // Quit event is taken over: its already-normalized file and its Play flag.
            if (key == U"QuitGame") {
                event = s.Events[1];  // "Quit", read just before
                continue;
            }
            file.clear();
        } else if (!file.empty() && !endsWithWav(file)) {
            file += U".wav";
        }
        event.File = std::move(file);
    }
}

void writeSound(SectionKeyWriter& o, const SoundSettings& s) {
    o.section(U"Sound");
    o.entry(U"Dir", s.Dir);
    o.entryBool(U"Play", s.Play);
    for (std::size_t i = 0; i < SoundEventKeys.size(); ++i) {
        const std::u32string key = SoundEventKeys[i];
        // Every event key is written, empty ones included, so a file saved here never takes the
        // NoData path when read back.
        o.entry(key, s.Events[i].File);
        o.entryBool(key + U"Play", s.Events[i].Play);
    }
}

void readFont(const Reader& r, FontSettings& f) {
    f.FontName = r.text(U"FontName", U"ＭＳ ゴシック");
    f.FontSize = r.int16(U"FontSize", U"2");
    // Any size outside 0..4 falls back to 2 instead of being clamped, so 7 becomes 2, not 4.
    if (f.FontSize < 0 || f.FontSize > 4) f.FontSize = 2;
    f.FontBold = r.boolean(U"FontBold", false);
    f.FontItalic = r.boolean(U"FontItalic", false);
    f.NumberFontName = r.text(U"NumberFontName", U"ＭＳ ゴシック");
    const double size = readNumber(r.text(U"NumberFontSize", U"2"));
    // The size stays text in FontSettings. A value outside 0..4, or one failing both comparisons
    // such as NaN, falls back to "2".
    f.NumberFontSize = (size >= 0 && size <= 4) ? numberText(size) : U"2";
    f.NumberFontBold = r.boolean(U"NumberFontBold", false);
    f.NumberFontItalic = r.boolean(U"NumberFontItalic", false);
}

void writeFont(SectionKeyWriter& o, const FontSettings& f) {
    o.section(U"Font");
    o.entry(U"FontName", f.FontName);
    o.entry(U"FontSize", f.FontSize);
    o.entryBool(U"FontBold", f.FontBold);
    o.entryBool(U"FontItalic", f.FontItalic);
    o.entry(U"NumberFontName", f.NumberFontName);
    o.entry(U"NumberFontSize", f.NumberFontSize);
    o.entryBool(U"NumberFontBold", f.NumberFontBold);
    o.entryBool(U"NumberFontItalic", f.NumberFontItalic);
}

void readColor(const Reader& r, ColorSettings& c) {
    // Defaults come from a default-built ColorSettings turned into text, so the struct's
    // initializers are the only source of color defaults. Edge uses a literal false.
    const ColorSettings d;
    c.Moji = r.int32(U"Moji", toU32(d.Moji));
    c.Number = r.int32(U"Number", toU32(d.Number));
    c.Black = r.int32(U"Black", toU32(d.Black));
    c.Grid = r.int32(U"Grid", toU32(d.Grid));
    c.Back = r.int32(U"Back", toU32(d.Back));
    c.Work = r.int32(U"Work", toU32(d.Work));
    c.Cursor1 = r.int32(U"Cursor1", toU32(d.Cursor1));
    c.Cursor2 = r.int32(U"Cursor2", toU32(d.Cursor2));
    c.Hilight = r.int32(U"Hilight", toU32(d.Hilight));
    c.MarkUp = r.int32(U"MarkUp", toU32(d.MarkUp));
    // The key is "1Used", while the member is Used1.
    c.Used1 = r.int32(U"1Used", toU32(d.Used1));
    c.Theme = r.int32(U"Theme", toU32(d.Theme));
    c.Edge = r.boolean(U"Edge", false);
    c.DeadEnd = r.int32(U"DeadEnd", toU32(d.DeadEnd));
}

void writeColor(SectionKeyWriter& o, const ColorSettings& c) {
    o.section(U"Color");
    o.entry(U"Moji", c.Moji);
    o.entry(U"Number", c.Number);
    o.entry(U"Black", c.Black);
    o.entry(U"Grid", c.Grid);
    o.entry(U"Back", c.Back);
    o.entry(U"Work", c.Work);
    o.entry(U"Cursor1", c.Cursor1);
    o.entry(U"Cursor2", c.Cursor2);
    o.entry(U"Hilight", c.Hilight);
    o.entry(U"MarkUp", c.MarkUp);
    o.entry(U"1Used", c.Used1);
    o.entry(U"Theme", c.Theme);
    o.entryBool(U"Edge", c.Edge);
    o.entry(U"DeadEnd", c.DeadEnd);
}

void readOption(const Reader& r, OptionSettings& o) {
    o.BlinkCursor = r.boolean(U"BlinkCursor", true);
    o.EditorLike = r.boolean(U"EditorLike", false);
    o.Recovery = r.boolean(U"Recovery", false);
    o.DeadEnds = r.boolean(U"DeadEnds", true);
}

void writeOption(SectionKeyWriter& o, const OptionSettings& s) {
    o.section(U"Option");
    o.entryBool(U"BlinkCursor", s.BlinkCursor);
    o.entryBool(U"EditorLike", s.EditorLike);
    o.entryBool(U"Recovery", s.Recovery);
    o.entryBool(U"DeadEnds", s.DeadEnds);
}

void readSearchOption(const Reader& r, SearchOptionSettings& s) {
    s.WideWidth = r.boolean(U"WideWidth", false);
    // FontSize is kept within 9..13: a stored 20 becomes 13 and a stored 0 becomes 9.
    s.FontSize = static_cast<int16_t>(std::clamp<int>(r.int16(U"FontSize", U"9"), 9, 13));
    // MaxLen is kept within MinSearchLength..MaxSearchLength (8..20), so 25 reads as 20.
    s.MaxLen = static_cast<int16_t>(std::clamp<int>(r.int16(U"MaxLen", U"8"), MinSearchLength, MaxSearchLength));
    s.SearchEngineFirst = r.text(U"SearchEngineFirst", DefaultSearchEngineFirst);
    s.SearchEngineLast = r.text(U"SearchEngineLast", DefaultSearchEngineLast);
    s.SelectBrowser = r.boolean(U"SelectBrowser", false);
    s.Browser = r.text(U"Browser", U"");
    s.JJDictionary = r.int16(U"JJDictionary", U"0");
    s.EJDictionary = r.int16(U"EJDictionary", U"0");
    s.ConnectInternet = r.boolean(U"ConnectInternet", false);
}

void writeSearchOption(SectionKeyWriter& o, const SearchOptionSettings& s) {
    o.section(U"SearchOption");
    o.entryBool(U"WideWidth", s.WideWidth);
    o.entry(U"FontSize", s.FontSize);
    o.entry(U"MaxLen", s.MaxLen);
    o.entry(U"SearchEngineFirst", s.SearchEngineFirst);
    o.entry(U"SearchEngineLast", s.SearchEngineLast);
    o.entryBool(U"SelectBrowser", s.SelectBrowser);
    o.entry(U"Browser", s.Browser);
    o.entryBool(U"ConnectInternet", s.ConnectInternet);
}

void readTools(const Reader& r, ToolsSettings& t) {
    t.UseTools = r.boolean(U"UseTools", true);
    t.GraphicEditor = r.text(U"GraphicEditor", U"");
    t.CSVEditor = r.text(U"CSVEditor", U"");
    t.TextEditor = r.text(U"TextEditor", U"");
}

void writeTools(SectionKeyWriter& o, const ToolsSettings& t) {
    o.section(U"Tools");
    o.entryBool(U"UseTools", t.UseTools);
    o.entry(U"GraphicEditor", t.GraphicEditor);
    o.entry(U"CSVEditor", t.CSVEditor);
    o.entry(U"TextEditor", t.TextEditor);
}

std::u32string readSearchHistory(const Reader& r) {
    // Count is not clamped, and empty or missing patterns are skipped. Count=3 with only
    // Pattern1=a and Pattern3=c gives "a;c".
    const int count = r.int16(U"Count", U"0");
    std::u32string history;
    for (int n = 1; n <= count; ++n) {
        const std::u32string pattern = r.text(numbered(U"Pattern", n), U"");
        if (pattern.empty()) continue;
        // A ';' goes only between patterns, never at either end.
        if (!history.empty()) history.push_back(U';');
        history += pattern;
    }
    return history;
}

void writeSearchHistory(SectionKeyWriter& o, const std::u32string& history) {
    std::vector<std::u32string_view> patterns;
    const std::u32string_view all(history);
    std::size_t start = 0;
    // The loop splits on ';' and stops once 50 non-empty pieces are kept. "a;;b;" gives a and b:
    // the empty middle piece is skipped, and after the final ';' start equals the size, which
    // yields one more empty piece and ends the loop. An empty history yields no pieces.
    while (start <= all.size() && static_cast<int>(patterns.size()) < HistoryWriteLimit) {
        std::size_t end = all.find(U';', start);
        if (end == std::u32string_view::npos) end = all.size();
        // An empty piece would be dropped when read back; it takes no slot.
        if (end > start) patterns.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    o.section(U"SearchHistory");
    // Count is the number of pieces kept, not the number of ';'-separated pieces in the history.
    o.entry(U"Count", static_cast<long long>(patterns.size()));
    for (std::size_t i = 0; i < patterns.size(); ++i)
        o.entry(numbered(U"Pattern", static_cast<long long>(i + 1)), patterns[i]);
}

void readGeneral(const Reader& r, GeneralSettings& g) {
    g.DefaultPuzzle = r.int16(U"DefaultPuzzle", U"0");
    g.DefaultSizeX = r.int16(U"DefaultSizeX", U"15");
    g.DefaultSizeY = r.int16(U"DefaultSizeY", U"15");
    g.ListGrid = r.boolean(U"ListGrid", false);
    g.Zoom = r.int16(U"Zoom", U"100");
    g.MarkUp1Used = r.boolean(U"MarkUp1Used", false);
    g.MarkUpTheme = r.boolean(U"MarkUpTheme", false);
    g.RememberClues = r.boolean(U"RememberClues", true);
}

void writeGeneral(SectionKeyWriter& o, const GeneralSettings& g) {
    o.section(U"Settings");
    o.entry(U"DefaultPuzzle", g.DefaultPuzzle);
    o.entry(U"DefaultSizeX", g.DefaultSizeX);
    o.entry(U"DefaultSizeY", g.DefaultSizeY);
    o.entryBool(U"ListGrid", g.ListGrid);
    o.entry(U"Zoom", g.Zoom);
    o.entryBool(U"MarkUp1Used", g.MarkUp1Used);
    o.entryBool(U"MarkUpTheme", g.MarkUpTheme);
    // Written only when switched off, so files of the default keep their keys.
    if (!g.RememberClues) o.entryBool(U"RememberClues", false);
}

void readPage(const Reader& r, PageSettings& p) {
    p.GridSize = r.int16(U"GridSize", U"8");
    // The default is the GridSize just read, so this line must stay after the GridSize line. A
    // file with GridSize=10 and no AnswerGridSize gives 10 for both.
    p.AnswerGridSize = r.int16(U"AnswerGridSize", toU32(p.GridSize));
    p.AnswerGridSizeEnabled = r.boolean(U"AnswerGridSizeEnabled", false);
    p.CenterHorizontal = r.boolean(U"CenterHorizontal", true);
    p.CenterVertical = r.boolean(U"CenterVertical", false);
    p.MarginLeft = r.int16(U"MarginLeft", U"20");
    p.MarginRight = r.int16(U"MarginRight", U"20");
    p.MarginBottom = r.int16(U"MarginBottom", U"20");
    p.MarginTop = r.int16(U"MarginTop", U"25");
    p.Header = r.text(U"Header", U"&f&b&d");
    p.HeaderVisible = r.boolean(U"HeaderVisible", true);
    p.Footer = r.text(U"Footer", U"&b- &p -&b");
    p.FooterVisible = r.boolean(U"FooterVisible", true);
}

void writePage(SectionKeyWriter& o, const PageSettings& p) {
    o.section(U"Page");
    o.entry(U"GridSize", p.GridSize);
    o.entry(U"AnswerGridSize", p.AnswerGridSize);
    o.entryBool(U"AnswerGridSizeEnabled", p.AnswerGridSizeEnabled);
    o.entryBool(U"CenterHorizontal", p.CenterHorizontal);
    o.entryBool(U"CenterVertical", p.CenterVertical);
    o.entry(U"MarginLeft", p.MarginLeft);
    o.entry(U"MarginRight", p.MarginRight);
    o.entry(U"MarginBottom", p.MarginBottom);
    o.entry(U"MarginTop", p.MarginTop);
    o.entry(U"Header", p.Header);
    o.entryBool(U"HeaderVisible", p.HeaderVisible);
    o.entry(U"Footer", p.Footer);
    o.entryBool(U"FooterVisible", p.FooterVisible);
}

void readExportOption(const Reader& r, ExportOptionSettings& e) {
    e.FontName = r.text(U"FontName", U"ＭＳ ゴシック");
    e.FontBold = r.boolean(U"FontBold", false);
    e.FontItalic = r.boolean(U"FontItalic", false);
    e.NumberFontName = r.text(U"NumberFontName", U"ＭＳ ゴシック");
    e.NumberFontBold = r.boolean(U"NumberFontBold", false);
    e.NumberFontItalic = r.boolean(U"NumberFontItalic", false);
    e.Monochrome = r.int16(U"Monochrome", U"0");
    e.Edge = r.boolean(U"Edge", false);
    e.OutputCheck = r.text(U"OutputCheck", U"チェック表");
    e.OutputAnswer = r.text(U"OutputAnswer", U"解答欄");
    e.OutputQuestion = r.text(U"OutputQuestion", U"質問文");
    e.OutputDown = r.text(U"OutputDown", U"タテのカギ");
    e.OutputAcross = r.text(U"OutputAcross", U"ヨコのカギ");
    e.GridNumber = r.boolean(U"GridNumber", false);
    e.OutlineBold = r.boolean(U"OutlineBold", false);
    e.WideNumber = r.boolean(U"WideNumber", false);
    e.BitmapMinimized = r.boolean(U"BitmapMinimized", false);
    e.BitmapMargin = r.int16(U"BitmapMargin", U"5");
}

void writeExportOption(SectionKeyWriter& o, const ExportOptionSettings& e) {
    o.section(U"ExportOption");
    o.entry(U"FontName", e.FontName);
    o.entryBool(U"FontBold", e.FontBold);
    o.entryBool(U"FontItalic", e.FontItalic);
    o.entry(U"NumberFontName", e.NumberFontName);
    o.entryBool(U"NumberFontBold", e.NumberFontBold);
    o.entryBool(U"NumberFontItalic", e.NumberFontItalic);
    o.entry(U"Monochrome", e.Monochrome);
    o.entryBool(U"Edge", e.Edge);
    o.entry(U"OutputCheck", e.OutputCheck);
    o.entry(U"OutputAnswer", e.OutputAnswer);
    o.entry(U"OutputQuestion", e.OutputQuestion);
    o.entry(U"OutputDown", e.OutputDown);
    o.entry(U"OutputAcross", e.OutputAcross);
    o.entryBool(U"GridNumber", e.GridNumber);
    o.entryBool(U"OutlineBold", e.OutlineBold);
    o.entryBool(U"WideNumber", e.WideNumber);
    o.entryBool(U"BitmapMinimized", e.BitmapMinimized);
    o.entry(U"BitmapMargin", e.BitmapMargin);
}

bool isWritableFolder(const std::string& dir) {
    struct stat st {};
    // Requires a non-empty path naming an existing directory that access() reports as writable; a
    // path to a plain file fails the S_ISDIR test.
    return !dir.empty() && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(dir.c_str(), W_OK) == 0;
}

void createFolder(const std::string& dir) {
    std::error_code ignored;
    // The error_code overload keeps a failure from throwing; callers return the path whether or
    // not creation succeeded.
    std::filesystem::create_directories(dir, ignored);
}

}  // namespace

Settings LoadSettingsText(const std::u32string& text, ScreenSize screen) {
    Settings s;
    Reader r(text);

    r.section(U"Version");
    // The default "090" matches the SettingsVersion initializer of 90. A file with no Version
    // section therefore counts as older than 96, and the reset below applies to it.
    s.SettingsVersion = r.int16(U"Ver", U"090");

    r.section(U"Window");
    readWindow(r, s.window);
    // Placement runs after every window key is read, so it sees the stored size and position
    // before deciding what to reset.
    placeMainWindow(s.window, screen);

    r.section(U"RecentFiles");
    readRecentFiles(r, s.RecentFiles);
    r.section(U"Dictionary");
    readDictionary(r, s.dictionary);
    r.section(U"Sound");
    readSound(r, s.sound);
    r.section(U"Font");
    readFont(r, s.font);
    r.section(U"Color");
    readColor(r, s.color);
    r.section(U"Option");
    readOption(r, s.option);

    r.section(U"SearchOption");
    readSearchOption(r, s.searchOption);
    // BuildSettingsText writes the program's own version, so after one save a later load keeps the
    // user's own search engine settings.
    if (s.SettingsVersion < 96) {
        // Web dictionary addresses stored before 0.9.6 are outdated; the notice is shown again.
        s.searchOption.SearchEngineFirst = DefaultSearchEngineFirst;
        s.searchOption.SearchEngineLast = DefaultSearchEngineLast;
        s.searchOption.ConnectInternet = false;
    }

    r.section(U"Tools");
    readTools(r, s.tools);
    r.section(U"SearchHistory");
    s.SearchHistory = readSearchHistory(r);
    r.section(U"Settings");
    readGeneral(r, s.settings);
    r.section(U"Page");
    readPage(r, s.page);
    r.section(U"ExportOption");
    readExportOption(r, s.exportOption);
    return s;
}

std::u32string BuildSettingsText(const Settings& s) {
    SectionKeyWriter o;
    o.section(U"Version");
    // The three numbers are joined as text with no separator: 0, 9 and 7 give "097".
    o.entry(U"Ver", toU32(AppMajor) + toU32(AppMinor) + toU32(AppRevision));
    writeWindow(o, s.window);
    writeRecentFiles(o, s.RecentFiles);
    writeDictionary(o, s.dictionary);
    writeSound(o, s.sound);
    writeFont(o, s.font);
    writeColor(o, s.color);
    writeOption(o, s.option);
    writeSearchOption(o, s.searchOption);
    writeTools(o, s.tools);
    writeSearchHistory(o, s.SearchHistory);
    writeGeneral(o, s.settings);
    writePage(o, s.page);
    writeExportOption(o, s.exportOption);
    return o.take();
}

std::string settingsFolder(const std::string& appDir) {
    // An empty KELVANE_HOME counts as unset. A set value is used as given and created when
    // missing, even if creation fails.
    if (const char* home = std::getenv("KELVANE_HOME"); home && *home) {
        createFolder(home);
        return home;
    }
    // A portable folder keeps its settings beside the program; an installed program never writes into
    // its bin folder, even when it could.
    if (isWritableFolder(appDir) && !IsInstalledLayout(appDir)) return appDir;
    // Used when the program folder is not writable or is an installed layout; the kelvane
    // subfolder is created when missing.
    const std::string folder = userConfigHome() + "/kelvane";
    createFolder(folder);
    return folder;
}

std::string userConfigHome() {
    // An empty variable counts as unset, the same as one that is not defined.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
    if (const char* userHome = std::getenv("HOME"); userHome && *userHome) return std::string(userHome) + "/.config";
    // Started without HOME: the account's own home, never the folder the process happens to be in.
    if (const passwd* account = ::getpwuid(::geteuid()); account && account->pw_dir && *account->pw_dir)
        return std::string(account->pw_dir) + "/.config";
    return ".config";
}

// Each call goes through settingsFolder again, so building the path may create a folder as a side
// effect.
std::string settingsPath(const std::string& appDir) { return settingsFolder(appDir) + "/" + toUtf8(SettingsFileName); }

Settings LoadSettings(const std::string& appDir, ScreenSize screen) {
    const auto text = LoadTextFile(settingsPath(appDir));
    // A file that cannot be opened or read, or is too large, becomes empty text. Every default
    // then applies, and the main window is still placed for the given screen.
    return LoadSettingsText(text ? *text : std::u32string(), screen);
}

void SaveSettings(const Settings& settings, const std::string& appDir) {
    // The program ends regardless; a settings file that cannot be written is not worth a message.
    writeTextFileAtomically(settingsPath(appDir), BuildSettingsText(settings));
}

}  // namespace kelvane
