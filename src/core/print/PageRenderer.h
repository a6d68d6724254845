#pragma once
// Draws one printed page (question, answer or work page) onto a canvas measured in mm.
// The printer, the print preview and the PDF and SVG exports all draw through here.

#include <string>

#include "files/Settings.h"
#include "print/Canvas.h"
#include "print/PageLayout.h"

namespace kelvane::print {

// What the header and footer codes expand to.
struct HeaderContext {
    std::u32string path;  // full path of the open document; empty when untitled
    std::u32string date;  // today, as the desktop writes a short date
    std::u32string time;
};

std::u32string pageKindName(PageKind kind);   // "問題", "解答", "作成中"
std::u32string pageKindLabel(PageKind kind);  // "[問題ページ]" …

// The header or footer text with its codes expanded for a page.
std::u32string expandHeaderCodes(const std::u32string& text, const HeaderContext& context, int pageIndex,
                                 int totalPages, PageKind kind);

// Numbers as printed: 1–9 in full-width digits when wide is set.
std::u32string numberText(int n, bool wide);

struct PageOptions {
    bool preview = false;  // the preview also shows the margin guides
};

void RenderPage(Canvas& canvas, const PrintBoard& board, const PageSettings& page, const ExportOptionSettings& options,
                const PageLayout& layout, int pageIndex, const HeaderContext& context,
                const PageOptions& pageOptions = {});

}  // namespace kelvane::print
