#pragma once
// The grid searches (検索, 交差検索, くしざし検索): the runs read from the grid, one
// record per open result window, their evaluation against the word database, and
// their re-evaluation after every edit. The result windows only show these records.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/WordDatabase.h"
#include "dictionary/WordSearch.h"
#include "edit/Selection.h"
#include "host/Host.h"
#include "model/PuzzleDocument.h"

namespace kelvane {

enum class SearchCommand { Search, CrossSearch, SkewerSearch };
// "検索", "交差検索", "くしざし検索".
std::u32string searchCommandName(SearchCommand command);

inline constexpr int MaxSearchWindows = 12;
inline constexpr int MaxSearchRuns = 9;
inline constexpr int MaxCandidates = 1000;  // collected; at most 999 are listed
inline constexpr int MaxSkewerRun = 8;

enum class CaptionColour { Black, Red, Blue, Green };

inline constexpr const char32_t* StatusNothing = U"Nothing";
inline constexpr const char32_t* StatusSelect = U"Select";
inline constexpr const char32_t* StatusInput = U"Input";
inline constexpr const char32_t* StatusOver = U"Over";

struct SearchRun {
    int16_t StartX = 0, StartY = 0, EndX = 0, EndY = 0;
    std::u32string Pattern;
    int32_t Count = 0;
    std::u32string LastPattern;
    std::u32string CrossLetters;
    std::u32string AgreedLetters;
    std::u32string Status;
    // What the window shows: the candidates in ascending text order (empty for 0 and for
    // 1000), the status caption and its colour, and the pattern label with the pattern
    // the list was built for.
    std::vector<std::u32string> Candidates;
    std::u32string Caption;
    CaptionColour Colour = CaptionColour::Black;
    bool Bold = false;
    std::u32string Label;
    std::u32string LabelTag;

    bool isDown() const { return StartX == EndX && StartY != EndY; }
};

struct SearchRecord {
    bool InUse = false;
    int32_t WindowWidth = 0;
    int16_t RunCount = 0;
    int16_t SavedCursorX = 0, SavedCursorY = 0, SavedDirection = 0;
    std::array<SearchRun, MaxSearchRuns> Runs;
    std::u32string Caption;  // "検索", "交差検索" or "くしざし検索"
};

// A run read from the grid with its first and last cell.
struct RunCells {
    std::u32string pattern;
    int startX = 0, startY = 0, endX = 0, endY = 0;
    int length() const { return static_cast<int>(pattern.size()); }
};
RunCells readRunCells(const PuzzleDocument& doc, int x, int y, int direction, bool isMain);

// The cells of a straight line, "＿" read as "？" and cells outside the grid as "■";
// empty for a rectangle that is neither one row nor one column.
std::u32string RunPattern(const PuzzleDocument& doc, int startX, int startY, int endX, int endY);

// Whether the commands are enabled for the cursor and selection (the general conditions
// of the window, such as a closed input bar and edit mode, are the caller's).
bool canSearch(const PuzzleDocument& doc, int cursorX, int cursorY, int direction, const Selection& selection,
               int maxLen);
bool canCrossSearch(const PuzzleDocument& doc, int cursorX, int cursorY, const Selection& selection, int maxLen);
bool canSkewerSearch(const PuzzleDocument& doc, int cursorX, int cursorY, int direction, const Selection& selection,
                     int maxLen);

// The message refusing a thirteenth window.
std::u32string windowLimitMessage(SearchCommand command);
inline constexpr const char32_t* NoDictionaryMessage = U"辞書ファイルを登録してください。";

// Plays a named sound event; true when a sound was started.
using SoundPlayer = std::function<bool(std::u32string_view name)>;

// The sound after a single count (0…1000, 1000 meaning "over"), with its fallbacks.
void playCountSound(int count, const SoundPlayer& play);
// The sound a new window plays after its first evaluation.
void playNewSearchSound(const SearchRecord& record, const SoundPlayer& play);

// Told what a result window has to show.
class SearchView {
public:
    virtual ~SearchView() = default;
    virtual void runSearching(int /*slot*/, int /*run*/) {}
    virtual void runEvaluated(int /*slot*/, int /*run*/) {}
    virtual void recordChanged(int /*slot*/) {}
    virtual void closeFilledEnabling(bool /*enabled*/) {}
};

struct InsertionRecord {
    int slot = -1;
    int run = -1;
    std::u32string word;
    bool exists() const { return slot >= 0; }
};

class SearchManager {
public:
    explicit SearchManager(const WordDatabase& database) : database_(database) { SearchOrder.fill(-1); }

    // The record of a slot (0 … MaxSearchWindows - 1); InUse tells whether its window is open.
    const SearchRecord& record(int slot) const { return SearchSlots.at(static_cast<std::size_t>(slot)); }
    // Slots in opening order, -1 after the last open one.
    const std::array<int, MaxSearchWindows>& order() const { return SearchOrder; }
    int openCount() const { return OpenSearchCount; }
    // The width the window of a slot was last laid out with.
    void setWindowWidth(int slot, int width) { SearchSlots.at(static_cast<std::size_t>(slot)).WindowWidth = width; }

    // The run being written from its own list: its list stays as it is during the write.
    void beginWriting(int slot, int run) { WritingRun = {slot, run}; }
    void endWriting() { WritingRun = {-1, -1}; }
    std::pair<int, int> writingRun() const { return WritingRun; }
    // The word last written from a list, finished ("Complete") by the next edit elsewhere.
    const InsertionRecord& lastInsertion() const { return LastInsertion; }
    void recordInsertion(InsertionRecord insertion) { LastInsertion = std::move(insertion); }
    void forgetInsertion() { LastInsertion = InsertionRecord{}; }

    SearchEngine engine() const { return engine_; }
    void setEngine(SearchEngine engine) { engine_ = engine; }

    void setView(SearchView* view) { view_ = view; }
    const WordDatabase& database() const { return database_; }

    struct Request {
        SearchCommand command = SearchCommand::Search;
        int cursorX = 0, cursorY = 0, direction = 0;
        Selection selection;
        // Builds the database when none is loaded (OpenDictionaries); true when one is loaded.
        std::function<bool()> openDictionaries;
        // Shows the dictionary registration dialog.
        std::function<void()> showRegistration;
        SoundPlayer playSound;
    };
    struct Started {
        int slot = -1;  // -1: nothing was opened
        // 検索: the run that became the selection, and the entry direction that follows it.
        bool selectionSet = false;
        int selectionStartX = 0, selectionStartY = 0, selectionEndX = 0, selectionEndY = 0;
        int direction = 0;
    };
    // The three commands: window limit, database, the record's runs, the first evaluation
    // and its sound.
    Started StartSearch(const PuzzleDocument& doc, Host& host, const Request& request);

    // Evaluates every run of a slot; false when some run that had candidates has none now.
    bool EvaluateSearch(int slot, const PuzzleDocument& doc);
    // Re-reads the runs of every open record after an edit and evaluates the records whose
    // runs changed; plays "SearchZero" when one lost all its candidates (not while undoing).
    // True when that happened.
    bool ReevaluateAfterEdit(const PuzzleDocument& doc, bool undoing, const SoundPlayer& play);
    // Forgets every cached letter set and evaluates all records again (database rebuilt,
    // CantUseChar changed).
    void RefreshAllSearches(const PuzzleDocument& doc);
    // After OpenDictionaries: a new database refreshes every window, a released one closes them.
    void DictionariesChanged(bool loaded, const PuzzleDocument& doc);
    // The pending insertion becomes "Complete" when its run still holds the word.
    void FinishInsertion(const PuzzleDocument& doc);
    // The pattern labels of a record's runs (the writing run keeps its label).
    void layoutLabels(int slot);

    // Rows and columns of every open record change places (the grid was transposed).
    void TransposeRuns();
    // The open records with a run reaching outside a grid of the given size.
    std::vector<int> SearchesOutside(int width, int height) const;
    // The open records all of whose runs are "Input" (filled).
    std::vector<int> FilledSearches() const;

    void CloseSearch(int slot);
    void CloseAllSearches();
    // Closes every record outside a grid of the given size; returns their slots.
    std::vector<int> CloseSearchesOutside(int width, int height);
    // Closes every filled record; returns how many were closed.
    int CloseFilledSearches();
    bool canCloseFilled() const;
    bool anyOpen() const { return OpenSearchCount > 0; }

private:
    int allocateSlot();
    std::u32string ruleRLetters(const PuzzleDocument& doc) const;
    std::u32string crossLettersOf(const std::u32string& pattern, int position, const std::u32string& refused) const;

    std::array<SearchRecord, MaxSearchWindows> SearchSlots;
    int OpenSearchCount = 0;
    std::array<int, MaxSearchWindows> SearchOrder;  // slots in opening order, -1 when free
    std::pair<int, int> WritingRun{-1, -1};
    InsertionRecord LastInsertion;
    SearchEngine engine_ = SearchEngine::Indexed;
    const WordDatabase& database_;
    SearchView* view_ = nullptr;
};

}  // namespace kelvane
