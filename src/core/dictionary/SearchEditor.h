#pragma once
// Editing the grid from a result list: a candidate written into its run, and the run's
// letters taken back to what the list was built for. The result windows of the program
// and the script driver both edit through this.

#include <string>

#include "dictionary/SearchManager.h"
#include "session/Session.h"

namespace kelvane {

class SearchEditor {
public:
    SearchEditor(Session& session, SearchManager& searches) : session_(session), searches_(searches) {}

    // Enter on a list item: the word (blanks around it dropped, folded, checked like typed
    // text) fills the run exactly, black squares closing it where the grid goes on. The same
    // word again only sounds; a word for another run first finishes the pending one. False
    // when nothing was written.
    bool insertCandidate(int slot, int run, const std::u32string& item);
    // Whether the run's letters differ from the pattern its list was built for.
    bool canTakeBack(int slot, int run) const;
    // Writes that pattern back (Delete in a list); false when there was nothing to take back.
    bool takeBack(int slot, int run);

private:
    bool editable(int slot, int run) const;
    // Writes text into the run; false when the duplicate question undid the write.
    bool writeIntoRun(int slot, int run, std::u32string text);

    Session& session_;
    SearchManager& searches_;
};

}  // namespace kelvane
