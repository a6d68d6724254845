#include "commands/CommandSet.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "session/Session.h"

namespace kelvane::app {

struct CommandSet::Impl {
    kelvane::Session& session;
    QMainWindow* window;
    QToolBar* toolBar = nullptr;
    QAction* zoom = nullptr;
    QHash<QString, QAction*> actions;
    QHash<QString, QMenu*> menus;
    QHash<QString, QAction*> buttons;
    QHash<QString, QLabel*> panels;
    bool preview = false;
    QString infoText;
    kelvane::commands::EnablingState enabling;
};

CommandSet::CommandSet(kelvane::Session& session, QMainWindow* window)
    : QObject(window), d(new Impl{session, window}) {}

CommandSet::~CommandSet() { delete d; }

void CommandSet::install() {}
QAction* CommandSet::action(const QString& controlName) const { return d->actions.value(controlName); }
QAction* CommandSet::action(const QString& controlName, int index) const {
    return d->actions.value(controlName + QStringLiteral("(%1)").arg(index));
}
QMenu* CommandSet::menu(const QString& controlName) const { return d->menus.value(controlName); }
QToolBar* CommandSet::toolBar() const { return d->toolBar; }
QAction* CommandSet::toolButton(const QString& key) const { return d->buttons.value(key); }
QAction* CommandSet::zoomPlaceholder() const { return d->zoom; }
QLabel* CommandSet::statusPanel(const QString& key) const { return d->panels.value(key); }
void CommandSet::setPreview(bool preview) { d->preview = preview; }
void CommandSet::setInfoText(const QString& text) { d->infoText = text; }
void CommandSet::setEnablingState(const kelvane::commands::EnablingState& state) { d->enabling = state; }
kelvane::commands::EnablingState CommandSet::enablingState() const { return d->enabling; }
void CommandSet::applyMode() {}
void CommandSet::refreshEnabling() {}
void CommandSet::refreshStatus() {}
void CommandSet::toggleView(const QString&) {}
void CommandSet::hideAll() {}
void CommandSet::showHelp() {}
void CommandSet::showAbout() {}
void CommandSet::showOptions() {}
void CommandSet::showDesign() {}

}  // namespace kelvane::app
