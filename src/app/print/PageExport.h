#pragma once
// Pages and pictures out to files: PDF (the printed pages), SVG and PNG (the exported
// picture, as vectors or at any resolution) and the full-colour and one-bit BMP files.

#include <QImage>
#include <QString>
#include <string>

#include "files/Settings.h"
#include "print/PageRenderer.h"
#include "print/PixelImage.h"
#include "print/PrintBoard.h"

namespace kelvane::app {

struct PdfPage {
    double widthMm = 210, heightMm = 297;  // A4 portrait unless a printer says otherwise
};

// Every page of a kind, as a PDF document in memory. Empty with *error set when the page
// setup leaves no room for a cell.
std::string renderPdf(const print::PrintBoard& board, const Settings& settings, print::PageKind kind,
                      const print::HeaderContext& context, const PdfPage& paper, std::u32string* error);

// The exported picture (board and number-crossword tables) at 96 dpi × scale.
QImage renderPicture(const print::PrintBoard& board, const ExportOptionSettings& options, print::PageKind kind,
                     double scale = 1.0, bool antialias = true);
std::string renderSvg(const print::PrintBoard& board, const ExportOptionSettings& options, print::PageKind kind);
std::string encodePng(const QImage& image, int dpi);

print::PixelImage toPixelImage(const QImage& image);

}  // namespace kelvane::app
