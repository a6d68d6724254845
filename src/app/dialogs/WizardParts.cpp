/*
 * Builds the shared wizard and entry-dialog widgets and gives the pieces back to the caller, who
 * places them and connects their signals. band, pages and navigation are built once per wizard,
 * and showStep is then called at every page turn to refill the band's two labels from the given
 * texts and switch to the page.
 */
#include "dialogs/WizardParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace kelvane::app::wizard {

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Without autoDefault a focused button does not take over Enter, which stays with the button
    // made default.
    b->setAutoDefault(false);
    return b;
}

QWidget* band(QLabel** heading, QLabel** description, QWidget* parent) {
    auto* w = new QWidget(parent);
    // The palette's Window colour is only painted when the widget fills its own background.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(p);
    auto* layout = new QVBoxLayout(w);
    *heading = new QLabel(w);
    (*heading)->setObjectName("Label1");
    QFont bold = (*heading)->font();
    bold.setBold(true);
    (*heading)->setFont(bold);
    *description = new QLabel(w);
    (*description)->setObjectName("Label2");
    (*description)->setContentsMargins(12, 0, 0, 0);
    layout->addWidget(*heading);
    layout->addWidget(*description);
    return w;
}

QTabWidget* pages(QWidget* parent) {
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName("TabStrip1");
    // A disabled tab bar ignores clicks, so the pages change only through showStep.
    tabs->tabBar()->setEnabled(false);
    return tabs;
}

void showStep(QTabWidget* tabs, QLabel* heading, QLabel* description, int step, const char32_t* headingText,
              const char32_t* descriptionText) {
    heading->setText(qs(headingText));
    description->setText(qs(descriptionText));
    tabs->setCurrentIndex(step);
    // Disabling every other page disables its child controls too, so none of them takes input.
    for (int i = 0; i < tabs->count(); ++i) tabs->widget(i)->setEnabled(i == step);
}

Navigation navigation(QBoxLayout* row, const char* cancelName, QWidget* parent) {
    Navigation n;
    n.back = button("Command2", QStringLiteral("< 戻る(&B)"), parent);
    n.next = button("Command1", QString(), parent);
    n.next->setDefault(true);
    n.cancel = button(cancelName, QStringLiteral("キャンセル"), parent);
    row->addStretch(1);
    row->addWidget(n.back);
    row->addWidget(n.next);
    row->addWidget(n.cancel);
    return n;
}

QDialogButtonBox* okCancel(QDialog* dialog, QBoxLayout* layout) {
    auto* box = new QDialogButtonBox(dialog);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName("Command1");
    box->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName("Command2");
    layout->addWidget(box);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

}  // namespace kelvane::app::wizard
