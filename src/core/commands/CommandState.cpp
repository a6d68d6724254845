/*
 * Copies what the command rules and the status bar read from the Session into the plain
 * EnablingState and StatusState values. The rules in CommandTable can then be evaluated without
 * touching the session. The search-window and game-history fields are left for
 * CommandRegistry::state() to fill in.
 */
#include "commands/CommandState.h"

#include "edit/Cursor.h"
#include "edit/Selection.h"
#include "session/Session.h"
#include "text/Fold.h"

namespace kelvane::commands {

DisplayMode displayModeOf(const Session& session) {
    // Preview outranks game mode: a game document shown in print preview reports Preview.
    if (session.PreviewMode) return DisplayMode::Preview;
    return session.document().GameMode ? DisplayMode::Game : DisplayMode::Edit;
}

EnablingState gatherEnablingState(const Session& session) {
    const PuzzleDocument& doc = session.document();
    const CursorState& cursor = session.cursor();
    const Selection& selection = session.selection();
    EnablingState s;
    s.mode = displayModeOf(session);
    s.kind = doc.PuzzleKind;
    s.inputBarOpen = session.InputBarOpen();
    s.zoomBoxFocused = session.ZoomBoxFocused;
    s.letterHighlight = selection.letterHighlight();
    s.selectionActive = selection.SelectionActive;
    s.hasSelection = selection.runActive();
    // The selection text is built only when a run is selected. Otherwise the fields stay empty and
    // zero.
    if (s.hasSelection) {
        s.selectionLength = selection.length();
        s.selectionText = SelectionText(doc, selection);
    }
    // The inside() test comes first, so a cursor off the grid counts as not black and isBlack is
    // never asked about it.
    s.cursorBlack = doc.inside(cursor.CursorX, cursor.CursorY) && doc.isBlack(cursor.CursorX, cursor.CursorY);
    s.runAcross = static_cast<int>(cursor.RunAcross.size());
    s.runDown = static_cast<int>(cursor.RunDown.size());
    s.runInDirection = cursor.RunInDirection;
    // The run crossing each cell of the run in the entry direction.
    const int dir = cursor.Direction;
    // Records, for each cell of the current run, the length of the run crossing it in the other
    // direction. For an across run starting at (2,3), this reads down at (2,3), (3,3) and so on.
    // The loop stops at the first cell outside the grid, which leaves crossingRuns shorter than
    // the run, and kushiPossible then refuses it.
    for (int i = 0; i < static_cast<int>(cursor.RunInDirection.size()); ++i) {
        const int x = cursor.RunStartX + (dir == 0 ? i : 0);
        const int y = cursor.RunStartY + (dir == 0 ? 0 : i);
        if (!doc.inside(x, y)) break;
        s.crossingRuns.push_back(static_cast<int>(ReadRun(doc, x, y, 1 - dir, false).pattern.size()));
    }
    s.maxLen = session.settings().searchOption.MaxLen;
    s.canUndo = session.canUndo();
    s.canRedo = session.canRedo();
    s.zoom = session.settings().settings.Zoom;
    s.clueCount = doc.ClueCount();
    s.deletedClueCount = doc.DeletedClueCount();
    s.width = doc.Width;
    s.height = doc.Height;
    s.modified = session.Modified;
    s.cantUseChar = doc.CantUseChar;
    // Game information is gathered only for a document in game mode. Otherwise s.game keeps its
    // defaults.
    if (doc.GameMode) s.game = session.gameMenuInfo();
    // Some letter on the board is still listed as unusable.
    for (char32_t c : doc.CantUseChar) {
        const int i = letterIndexOf(c);
        // Letters without an index, where letterIndexOf returns a negative value, are skipped. One
        // used letter is enough to enable CrossAdd.
        if (i >= 0 && doc.useCount(i) > 0) s.crossAddEnabled = true;
    }
    return s;
}

StatusState gatherStatusState(const Session& session) {
    const PuzzleDocument& doc = session.document();
    StatusState s;
    s.mode = displayModeOf(session);
    s.kind = doc.PuzzleKind;
    s.width = doc.Width;
    s.height = doc.Height;
    const PuzzleDocument::StatisticsText statistics = doc.Statistics();
    s.sizeText = statistics.size;
    s.statisticsText = statistics.statistics;
    s.markUp1Used = session.settings().settings.MarkUp1Used;
    s.markUpTheme = session.settings().settings.MarkUpTheme;
    s.soundPlay = session.settings().sound.Play;
    return s;
}

}  // namespace kelvane::commands
