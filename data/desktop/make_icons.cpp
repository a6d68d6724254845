// Renders the program's SVG icons to the PNG sizes desktops look up in the hicolor theme.
// usage: make_icons OUTDIR CONTEXT/NAME=SOURCE.svg...  writes OUTDIR/SIZExSIZE/CONTEXT/NAME.png for every
// size (CONTEXT is the theme folder: apps or mimetypes).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Set before QGuiApplication is constructed, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons OUTDIR CONTEXT/NAME=SOURCE.svg...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Each SVG is written once per size, eight PNGs per argument.
    static const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        // Rejects an argument with no "=" (indexOf gives -1) or with nothing before it; usage
        // errors exit with 2.
        if (eq <= 0) {
            std::fprintf(stderr, "make_icons: bad argument %s\n", argv[i]);
            return 2;
        }
        QSvgRenderer svg(arg.mid(eq + 1));
        // An unreadable SVG stops the run with 1, as does an unwritable PNG further down.
        if (!svg.isValid()) {
            std::fprintf(stderr, "make_icons: cannot read %s\n", qPrintable(arg.mid(eq + 1)));
            return 1;
        }
        for (int size : sizes) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds no defined pixels, so it is cleared to transparent before the SVG
            // is drawn over the whole image.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            svg.render(&painter);
            // Ending the painter finishes the drawing before the image is saved.
            painter.end();
            const QString file =
                out.filePath(QStringLiteral("%1x%1/").arg(size) + arg.left(eq) + QStringLiteral(".png"));
            out.mkpath(QFileInfo(file).path());
            if (!image.save(file, "PNG")) {
                std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
