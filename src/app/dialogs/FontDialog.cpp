#include "dialogs/FontDialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

namespace kelvane::app {

QFontDialog* makeFontDialog(const QFont& current, QWidget* parent) {
    QFont shown = current;
    shown.setFamily(QFontInfo(current).family());  // the installed family behind a substituted name
    auto* dialog = new QFontDialog(parent);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setWindowTitle(QStringLiteral("フォント"));
    // Japanese fonts and a Japanese sample: the writing-system box lists the systems in their
    // enumeration order after "Any".
    if (auto* systems = dialog->findChild<QComboBox*>(); systems && systems->count() > QFontDatabase::Japanese) {
        systems->setCurrentIndex(QFontDatabase::Japanese);
        emit systems->activated(QFontDatabase::Japanese);
    }
    dialog->setCurrentFont(shown);
    return dialog;
}

bool chooseFont(QFont& font, QWidget* parent) {
    QFontDialog* dialog = makeFontDialog(font, parent);
    const bool ok = dialog->exec() == QDialog::Accepted;
    if (ok) {
        QFont chosen = dialog->selectedFont();
        if (chosen.family() == QFontInfo(font).family()) chosen.setFamily(font.family());
        font = chosen;
    }
    delete dialog;
    return ok;
}

}  // namespace kelvane::app
