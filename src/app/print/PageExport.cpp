/*
 * Renders print boards into export output through QtCanvas. It produces a PDF of every page laid
 * out by ComputeLayout, or a QImage or an SVG of the single picture laid out by
 * ComputeBitmapLayout; it also encodes PNGs and converts images to PixelImage. The picture paths
 * measure text through a throwaway painter, so the layout matches how Qt draws. Each writer lives
 * in an inner scope, so it finishes before its buffer is read.
 */
#include "print/PageExport.h"

#include <QBuffer>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "print/BitmapRenderer.h"
#include "print/PageLayout.h"
#include "print/QtCanvas.h"

namespace kelvane::app {

namespace {

// The picture's layout, wide enough for its table headings as Qt measures them.
print::BitmapLayout pictureLayout(const print::PrintBoard& board, const ExportOptionSettings& options) {
    // The 1-by-1 image only provides a painter whose font metrics the layout can query; nothing is
    // drawn on it.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    QtCanvas measure = QtCanvas::pixels(painter);
    return print::ComputeBitmapLayout(board, options, &measure);
}

}  // namespace

std::string renderPdf(const print::PrintBoard& board, const Settings& settings, print::PageKind kind,
                      const print::HeaderContext& context, const PdfPage& paper, std::u32string* error) {
    const auto layout = print::ComputeLayout(board, settings.page, kind, paper.widthMm, paper.heightMm, error);
    // A failed layout gives an empty string; error is passed through to ComputeLayout.
    if (!layout) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // The same dpi is given to QtCanvas, so its millimetre conversion matches the writer's
        // device units.
        constexpr int dpi = 1200;
        writer.setResolution(dpi);
        writer.setCreator(QStringLiteral("Kelvane"));
        writer.setTitle(QString::fromUcs4(context.path.data(), static_cast<qsizetype>(context.path.size())));
        // The page size is taken in millimetres from the paper, in portrait with zero margins; the
        // layout places everything itself.
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        QtCanvas canvas = QtCanvas::millimetres(painter, dpi);
        for (int page = 0; page < layout->TotalPages; ++page) {
            // The first page already exists, so newPage is called only before each later page.
            if (page > 0) writer.newPage();
            print::RenderPage(canvas, board, settings.page, settings.exportOption, *layout, page, context);
        }
    }
    return bytes.toStdString();
}

QImage renderPicture(const print::PrintBoard& board, const ExportOptionSettings& options, print::PageKind kind,
                     double scale, bool antialias) {
    const print::BitmapLayout layout = pictureLayout(board, options);
    // Example: a 400 by 300 layout at scale 1.5 gives a 600 by 450 image. ceil rounds a fractional
    // size up so the edge is not cut off.
    QImage image(static_cast<int>(std::ceil(layout.width * scale)), static_cast<int>(std::ceil(layout.height * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // The resolution is 96 dpi times the scale, converted to dots per metre at 0.0254 m per inch;
    // scale 2 stores 7559.
    image.setDotsPerMeterX(static_cast<int>(std::lround(96 * scale / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(96 * scale / 0.0254)));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, antialias);
    // Shape antialiasing is set only when the picture is scaled; at scale 1 the painter's default
    // stays.
    if (scale != 1.0) painter.setRenderHint(QPainter::Antialiasing, antialias);
    // The 96/72 factor turns points into 96-dpi pixels, and it is multiplied by the scale like the
    // first factor.
    QtCanvas canvas(painter, scale, 96.0 / 72.0 * scale);
    print::RenderBitmap(canvas, board, options, kind, layout);
    return image;
}

namespace {

// The picture names its fonts as the settings do ("ＭＳ ゴシック"), which here is only a name
// that stands for an installed Japanese font. A viewer without that font would pick its own
// default (a serif for the digits, another width for the letters): each name is followed by the
// font it was drawn with and a generic family.
QByteArray withFallbackFonts(const QByteArray& svg) {
    static const QByteArray key = "font-family=\"";
    QByteArray out;
    out.reserve(svg.size() + svg.size() / 8);
    qsizetype from = 0;
    // After each font-family value without a comma, this appends the family Qt actually resolved,
    // then sans-serif. The resolved family is added only if it differs and has no apostrophe,
    // which would break the quoting. Example: font-family="X" resolved to Y becomes
    // font-family="X, 'Y', sans-serif".
    while (true) {
        const qsizetype at = svg.indexOf(key, from);
        if (at < 0) break;
        const qsizetype start = at + key.size();
        const qsizetype end = svg.indexOf('"', start);
        if (end < 0) break;
        const QByteArray name = svg.mid(start, end - start);
        // Copies up to but not including the closing quote, so the additions land inside the
        // attribute; from then restarts at that quote.
        out += svg.mid(from, end - from);
        if (!name.contains(',')) {
            const QString drawnWith = QFontInfo(QFont(QString::fromUtf8(name))).family();
            if (drawnWith != QString::fromUtf8(name) && !drawnWith.contains('\''))
                out += ", '" + drawnWith.toUtf8() + "'";
            out += ", sans-serif";
        }
        from = end;
    }
    // Appends the tail after the last attribute, or the whole input when there was none.
    out += svg.mid(from);
    return out;
}

}  // namespace

std::string renderSvg(const print::PrintBoard& board, const ExportOptionSettings& options, print::PageKind kind) {
    const print::BitmapLayout layout = pictureLayout(board, options);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // The size and the view box both equal the layout in 96-dpi pixels, so one SVG unit is one
        // layout pixel.
        svg.setSize(QSize(layout.width, layout.height));
        svg.setViewBox(QRect(0, 0, layout.width, layout.height));
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("Kelvane"));
        QPainter painter(&svg);
        // The white background is painted first so the SVG matches renderPicture, which fills its
        // image white.
        painter.fillRect(QRect(0, 0, layout.width, layout.height), Qt::white);
        QtCanvas canvas = QtCanvas::pixels(painter);
        print::RenderBitmap(canvas, board, options, kind, layout);
    }
    return withFallbackFonts(bytes).toStdString();
}

std::string encodePng(const QImage& image, int dpi) {
    // The dpi is set on a copy, so the caller's image is left unchanged; for example, 300 dpi
    // stores 11811 dots per metre.
    QImage copy = image;
    copy.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    copy.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    copy.save(&buffer, "PNG");
    return bytes.toStdString();
}

print::PixelImage toPixelImage(const QImage& source) {
    // The image is converted to 32-bit RGB so each scan line reads as QRgb. The mask drops the top
    // byte, leaving 0xRRGGBB per pixel, stored row by row.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    print::PixelImage out(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) out.pixels[std::size_t(y) * image.width() + x] = line[x] & 0xFFFFFF;
    }
    return out;
}

}  // namespace kelvane::app
