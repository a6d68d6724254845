#include "draw/DrawExport.h"

#include <QDateTime>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "Fonts.h"
#include "print/PageExport.h"
#include "print/PixelImage.h"
#include "text/Utf8.h"

namespace kelvane::cli {
namespace {

// Qt looks into the runtime folder while it starts and warns on stderr when XDG_RUNTIME_DIR is not
// set, as under cron or ssh without a session. A batch run that succeeds prints nothing (cron mails
// whatever it prints), so that one start-up notice is dropped; every other message passes.
QtMessageHandler previousHandler = nullptr;

void dropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (previousHandler) {
        previousHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

// Glyphs need a font engine: a window-less Qt session, offscreen unless a display is wanted.
struct QtSession {
    int argc = 1;
    char name[12] = "orvessa-cli";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    QtSession() {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        previousHandler = qInstallMessageHandler(dropRuntimeFolderNotice);
        app = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(previousHandler);
        app::installFontSubstitutions();
    }
};

}  // namespace

bool drawExport(const print::PrintBoard& board, const Settings& settings, print::PageKind kind,
                const std::string& format, const std::string& source, int dpi, std::string* bytes, std::string* error) {
    QtSession qt;
    if (format == "pdf") {
        print::HeaderContext context;
        context.path = fromUtf8(source);
        const QDateTime now = QDateTime::currentDateTime();
        context.date = now.toString(QStringLiteral("yyyy/MM/dd")).toStdU32String();
        context.time = now.toString(QStringLiteral("HH:mm:ss")).toStdU32String();
        std::u32string message;
        *bytes = app::renderPdf(board, settings, kind, context, {}, &message);
        if (bytes->empty()) *error = toUtf8(message);
        return !bytes->empty();
    }
    if (format == "svg") {
        *bytes = app::renderSvg(board, settings.exportOption, kind);
    } else if (format == "png") {
        const QImage image = app::renderPicture(board, settings.exportOption, kind, dpi / 96.0);
        *bytes = app::encodePng(image, dpi);
    } else {
        const bool mono = format == "bmp1";
        const QImage image = app::renderPicture(board, settings.exportOption, kind, 1.0, !mono);
        const print::PixelImage pixels = app::toPixelImage(image);
        *bytes = mono ? print::writeBmp1(pixels) : print::writeBmp24(pixels);
    }
    return true;
}

}  // namespace kelvane::cli
