#pragma once
// What a printout needs: the board, the settings, the header's file name, and the printer.

#include <QPrinter>
#include <functional>

#include "files/Settings.h"
#include "print/PageRenderer.h"
#include "print/PrintBoard.h"

namespace kelvane::app {

struct PrintSource {
    print::PrintBoard board;
    const Settings* settings = nullptr;
    std::u32string path;  // the open document, for the header codes
};

// The classic printer interface's paper code of a page size (0 when it has none).
int paperCodeOf(const QPageSize& size);

print::HeaderContext headerContextNow(const std::u32string& path);

// The layout of a page kind on the printer's printable area; nullopt (with *error) when the
// margins or cell size leave no room.
std::optional<print::PageLayout> layoutFor(const PrintSource& source, print::PageKind kind, const QPrinter& printer,
                                           std::u32string* error = nullptr);

// Prints every page of the given kinds in order, a new sheet between pages. False when
// nothing could be laid out (the reason in *error) or the printer refused to start.
bool printPages(const PrintSource& source, const std::vector<print::PageKind>& kinds, QPrinter& printer,
                std::u32string* error);

}  // namespace kelvane::app
