#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Kelvane: the main window is not there yet."));
    label.show();
    return app.exec();
}
