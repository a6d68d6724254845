/*
 * Prints laid-out pages through Qt's printer and supplies pieces the preview and exports share:
 * paper codes, the header's date and time, and the page layout for the printer's printable area.
 * printPages computes every layout before opening the painter, so a layout failure never starts a
 * print job. Drawing uses a millimetre QtCanvas at the printer's resolution, with one header
 * context for the whole run.
 */
#include "print/PrintJob.h"

#include <QDateTime>
#include <QPainter>

#include "print/QtCanvas.h"

namespace kelvane::app {

// Paper codes of the classic printer interface for the sizes Qt names.
int paperCodeOf(const QPageSize& size) {
    // Sizes not listed here, custom sizes included, fall to the default and give 0.
    switch (size.id()) {
        case QPageSize::Letter:
            return 1;
        case QPageSize::Tabloid:
            return 3;
        case QPageSize::Ledger:
            return 4;
        case QPageSize::Legal:
            return 5;
        case QPageSize::Executive:
            return 7;
        case QPageSize::A3:
            return 8;
        case QPageSize::A4:
            return 9;
        case QPageSize::A5:
            return 11;
        case QPageSize::B4:
            return 12;
        case QPageSize::B5:
            return 13;
        case QPageSize::Folio:
            return 14;
        case QPageSize::Quarto:
            return 15;
        case QPageSize::Envelope10:
            return 20;
        case QPageSize::EnvelopeDL:
            return 27;
        case QPageSize::EnvelopeC5:
            return 30;
        default:
            return 0;
    }
}

// The clock is read once, so date and time always belong to the same moment. printPages calls this
// once per job, while the preview calls it on every paint.
print::HeaderContext headerContextNow(const std::u32string& path) {
    const QDateTime now = QDateTime::currentDateTime();
    return {path, now.toString(QStringLiteral("yyyy/MM/dd")).toStdU32String(),
            now.toString(QStringLiteral("HH:mm:ss")).toStdU32String()};
}

std::optional<print::PageLayout> layoutFor(const PrintSource& source, print::PageKind kind, const QPrinter& printer,
                                           std::u32string* error) {
    // The paint rect is the paper less the printer's margins, in millimetres; A4 with zero margins
    // gives 210 × 297.
    const QSizeF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
    return print::ComputeLayout(source.board, source.settings->page, kind, mm.width(), mm.height(), error);
}

bool printPages(const PrintSource& source, const std::vector<print::PageKind>& kinds, QPrinter& printer,
                std::u32string* error) {
    std::vector<print::PageLayout> layouts;
    for (auto kind : kinds) {
        auto layout = layoutFor(source, kind, printer, error);
        // The first kind that cannot be laid out stops the whole job, with *error already filled
        // by ComputeLayout.
        if (!layout) return false;
        layouts.push_back(*layout);
    }
    QPainter painter;
    // If the painter cannot begin on the printer, nothing has been drawn and the caller gets false
    // with a message.
    if (!painter.begin(&printer)) {
        if (error) *error = U"プリンタを開始できませんでした。";
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QtCanvas canvas = QtCanvas::millimetres(painter, printer.resolution());
    const print::HeaderContext context = headerContextNow(source.path);
    bool first = true;
    for (const auto& layout : layouts) {
        for (int page = 0; page < layout.TotalPages; ++page) {
            // newPage goes before every page except the first, because begin already opened one
            // sheet; calling it up front would leave a blank first sheet.
            if (!first) printer.newPage();
            first = false;
            print::RenderPage(canvas, source.board, source.settings->page, source.settings->exportOption, layout, page,
                              context);
        }
    }
    // Ending the painter finishes the job and sends or writes the output.
    painter.end();
    return true;
}

}  // namespace kelvane::app
