#pragma once
// The About box: title, version, legal notice, the homepage and e-mail links.

#include <QDialog>

class QLabel;

namespace kelvane {
class Host;
}

namespace kelvane::app {

extern const char* const MakerHomepage;
extern const char* const MakerMail;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(kelvane::Host& host, QWidget* parent = nullptr);

    // "Version " + major + "." + minor and revision written together (0, 9, 7 → 0.97).
    static QString versionText(int major, int minor, int revision);
    // The address a link opens: the e-mail link gets "mailto:" in front when it lacks one.
    static QString linkTarget(const QString& text, bool mail);

    // Opens the link (as a left click does) and closes the box.
    void openLink(QLabel* link);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void paintLinks(QLabel* hovered);

    kelvane::Host& host_;
    QLabel* homepage_ = nullptr;
    QLabel* mail_ = nullptr;
};

}  // namespace kelvane::app
