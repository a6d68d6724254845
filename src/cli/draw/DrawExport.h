#pragma once
// The pages and pictures of `orvessa-cli export`, drawn with Qt's font engine. Only the drawing
// helper links this (and Qt); orvessa-cli itself starts the helper when a command draws.

#include <string>

#include "files/Settings.h"
#include "print/PageRenderer.h"
#include "print/PrintBoard.h"

namespace kelvane::cli {

// The file bytes of FORMAT (pdf, svg, png, bmp or bmp1) for the board's page of KIND into *bytes;
// `source` is the file named in the page header, `dpi` the PNG resolution. False with *error set
// when nothing can be drawn.
bool drawExport(const print::PrintBoard& board, const Settings& settings, print::PageKind kind,
                const std::string& format, const std::string& source, int dpi, std::string* bytes, std::string* error);

}  // namespace kelvane::cli
