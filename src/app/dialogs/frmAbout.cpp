/*
 * Builds the About dialog, centres it on the parent window within the screen, and makes the
 * homepage and e-mail labels act as links. The dialog filters the two labels' events: entering or
 * moving over one repaints the links, leaving it or moving over the dialog itself restores them,
 * and a left press opens the target through the host and closes the dialog. paintLinks is the one
 * place that sets the link styles.
 */
#include "dialogs/frmAbout.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "files/Settings.h"
#include "host/Host.h"

namespace kelvane::app {

const char* const MakerHomepage = "https://kelvane.example.org/";
const char* const MakerMail = "support@kelvane.example.org";

frmAbout::frmAbout(kelvane::Host& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    // Tracking delivers move events without a pressed button, which mouseMoveEvent needs to reset
    // the hover colour.
    setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromStdU32String(kelvane::AppTitle), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    title->setFont(bold);
    auto* version = new QLabel(versionText(AppMajor, AppMinor, AppRevision), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* notice = new QLabel(QStringLiteral("クロスワードとナンクロの作成ソフト\n"
                                             "Copyright (C) 2026 Kelvane developers\n"
                                             "このソフトウェアは無保証で提供されます。"),
                              this);
    notice->setObjectName(QStringLiteral("lblNotice"));
    homepage_ = new QLabel(QString::fromLatin1(MakerHomepage), this);
    homepage_->setObjectName(QStringLiteral("lblHomepage"));
    mail_ = new QLabel(QString::fromLatin1(MakerMail), this);
    mail_->setObjectName(QStringLiteral("lblMail"));
    for (QLabel* link : {homepage_, mail_}) {
        // A label with empty text stays disabled, and both paintLinks and openLink skip disabled
        // labels.
        link->setEnabled(!link->text().isEmpty());
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(notice);
    layout->addSpacing(8);
    layout->addWidget(homepage_);
    layout->addWidget(mail_);
    layout->addSpacing(8);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // Gives the links their resting style before the dialog is first shown.
    paintLinks(nullptr);

    // Centred on the main window and kept on the screen.
    adjustSize();
    if (parent) {
        QRect r = rect();
        r.moveCenter(parent->window()->frameGeometry().center());
        if (const QScreen* screen = parent->screen()) {
            const QRect avail = screen->availableGeometry();
            // The upper bound is raised to the lower one when the dialog is wider than the screen,
            // which keeps std::clamp's bounds ordered and pins the dialog to the left edge.
            r.moveLeft(std::clamp(r.left(), avail.left(), std::max(avail.left(), avail.right() - r.width())));
            r.moveTop(std::clamp(r.top(), avail.top(), std::max(avail.top(), avail.bottom() - r.height())));
        }
        move(r.topLeft());
    }
}

QString frmAbout::versionText(int major, int minor, int revision) {
    // Each arg() fills the lowest remaining placeholder, so the order of the calls matters; 1, 2,
    // 10 gives "Version 1.210".
    return QStringLiteral("Version %1.%2%3").arg(major).arg(minor).arg(revision);
}

QString frmAbout::linkTarget(const QString& text, bool mail) {
    if (mail && !text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return QStringLiteral("mailto:") + text;
    return text;
}

void frmAbout::paintLinks(QLabel* hovered) {
    for (QLabel* link : {homepage_, mail_}) {
        if (!link->isEnabled()) continue;
        // The homepage link turns orange under the pointer; otherwise links are blue.
        const bool orange = link == hovered && link == homepage_;
        link->setStyleSheet(orange ? QStringLiteral("color: rgb(255,127,0); text-decoration: underline;")
                                   : QStringLiteral("color: blue; text-decoration: underline;"));
        link->setCursor(Qt::PointingHandCursor);
    }
}

void frmAbout::mouseMoveEvent(QMouseEvent* event) {
    paintLinks(nullptr);
    QDialog::mouseMoveEvent(event);
}

void frmAbout::openLink(QLabel* link) {
    if (!link || !link->isEnabled()) return;
    // Drops the underline before the target opens; accept() then closes the box.
    link->setStyleSheet(QStringLiteral("color: blue; text-decoration: none;"));
    host_.openUrl(linkTarget(link->text(), link == mail_).toStdString());
    accept();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    auto* link = qobject_cast<QLabel*>(watched);
    if (link && (link == homepage_ || link == mail_)) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) paintLinks(link);
        if (event->type() == QEvent::Leave) paintLinks(nullptr);
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            openLink(link);
            // Returning true consumes the press so the label does not handle it further.
            return true;
        }
    }
    // Every other event, and the events of any other watched object, go on to the base filter.
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvane::app
