/*
 * Builds the main window's menu bar, pop-up menus, extra shortcut keys, toolbar and status bar
 * from the core command tables, and sends every trigger through the session's command registry,
 * which drops commands that are disabled. Impl holds the shared state: the built Qt objects in
 * lookup tables, a list of menu entries in build order, and the preview, ending and remembered
 * tool-window flags. The constructor registers the handlers this class runs itself (view toggles,
 * hide-all, help, About, options, design). install() must come before applyMode(),
 * refreshEnabling(), refreshStatus(), refreshInputMode() and refreshRecentFiles(), which all do
 * nothing until it has run. applyMode() works out what is visible from the display mode and puzzle
 * kind, then calls the enabling and status refreshes.
 */
#include "commands/CommandSet.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "commands/CommandName.h"
#include "commands/CommandState.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmDesign.h"
#include "dialogs/frmOption.h"
#include "files/DataFolder.h"
#include "session/DocumentFiles.h"
#include "session/Session.h"
#include "view/Sounds.h"

// The icons are compiled into the static app library; its resources must be registered
// by hand before the first use.
static void initCommandResources() { Q_INIT_RESOURCE(commands); }

namespace kelvane::app {

using namespace kelvane::commands;

namespace {

QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }

// A negative index means the item is not part of a control array, so the plain name is the key;
// otherwise the index is added in brackets, so name "A" with index 3 gives "A(3)".
QString arrayKey(const QString& name, int index) { return index < 0 ? name : name + QStringLiteral("(%1)").arg(index); }

// The five tool windows: toolbar key, menu item, settings flag.
struct ToolWindow {
    const char* key;
    std::string_view item;
};
// The order matters: flag(i) and remembered[i] use the same index, and hideAll() treats indexes 3
// and 4 (Check, Answer) differently from the rest.
constexpr ToolWindow ToolWindows[5] = {{"Palette", cmd::ViewPalette},
                                       {"Moji", cmd::ViewMoji},
                                       {"Word", cmd::ViewWord},
                                       {"Check", cmd::ViewCheck},
                                       {"Answer", cmd::ViewAnswer}};

}  // namespace

// Every part of the command UI's state lives here, so the header needs only a forward declaration;
// the lookup tables stay empty until install().
struct CommandSet::Impl {
    Impl(kelvane::Session& s, QMainWindow* w) : session(s), window(w) {}
    kelvane::Session& session;
    QMainWindow* window;
    QToolBar* toolBar = nullptr;
    QAction* zoom = nullptr;
    QStatusBar* statusBar = nullptr;
    QMenu* openMenu = nullptr;
    QMenu* dicMenu = nullptr;
    bool installed = false;

    // Entries are added parent first and children after, so applyMode() can work out every item's
    // visibility in one forward pass.
    struct Entry {
        QAction* action;
        const MenuItem* item;  // null for separators built here
        unsigned show;
        QAction* parent;  // the enclosing menu's action, null at the top
        bool popup;       // inside a pop-up menu: shown in every display mode
    };
    std::vector<Entry> entries;        // every menu bar and pop-up item
    // The first action stored under a key wins. Element 0 of an array is also stored under the
    // plain name.
    QHash<QString, QAction*> actions;  // by control name / name(index)
    QHash<QString, QMenu*> menus;      // submenus and pop-ups by control name
    QHash<QString, QAction*> buttons;  // toolbar by key
    QHash<QString, QLabel*> panels;    // status bar by key
    std::vector<std::pair<QAction*, const ExtraShortcut*>> extraKeys;
    // Collected in drop-down order, so refreshRecentFiles() can use a recent-file slot number n as
    // the index.
    QList<QAction*> openEntries;  // the Open drop-down: （なし）, &1 … &8
    // The tool windows' flags at the last hide-all (copied from the settings at start).
    bool remembered[5] = {};
    bool preview = false;
    QString infoText;
    bool ending = false;
    EnablingState extra;           // search windows, game history: filled by their owners
    // Written by refreshEnabling(), keyed by control name.
    QHash<QString, bool> enabled;  // the last result of the enabling rules

    // Returns a reference into the settings, so writing through it changes the stored flag. Index
    // 4, and any index outside 0 to 3, selects AnswerVisible.
    bool& flag(int i) {
        WindowSettings& w = session.settings().window;
        switch (i) {
            case 0:
                return w.PaletteVisible;
            case 1:
                return w.MojiVisible;
            case 2:
                return w.WordVisible;
            case 3:
                return w.CheckVisible;
            default:
                return w.AnswerVisible;
        }
    }
    // Print preview wins whether this class forced it (setPreview) or the session is in it;
    // otherwise the document's GameMode picks Game or Edit.
    DisplayMode mode() const {
        if (preview || session.PreviewMode) return DisplayMode::Preview;
        return session.document().GameMode ? DisplayMode::Game : DisplayMode::Edit;
    }
    int kind() const { return session.document().PuzzleKind; }
};

// The window is the QObject parent, so this object is deleted with the window. The handlers are
// registered here, before install(), so a command run through the registry reaches them even if
// the UI has not been built yet.
CommandSet::CommandSet(kelvane::Session& session, QMainWindow* window) : QObject(window), d(new Impl(session, window)) {
    initCommandResources();
    for (int i = 0; i < 5; ++i) d->remembered[i] = d->flag(i);
    registerHandlers();
}

// Removes the registry handlers first, because their lambdas capture this and would outlive it
// otherwise.
CommandSet::~CommandSet() {
    unregisterHandlers();
    delete d;
}

// Loads an SVG from the registered "commands" resources; a key with no matching file gives an icon
// with no image.
QIcon CommandSet::icon(const QString& key) { return QIcon(QStringLiteral(":/icons/%1.svg").arg(key)); }

// ---- building --------------------------------------------------------------------------

void CommandSet::addItems(QMenu* menu, const std::vector<MenuItem>& items, QAction* parent, bool popup) {
    // Radio groups are local to one call, so they never span menu levels. Radio items with an
    // index are grouped by their shared name; those without an index share the "-" group.
    QHash<QString, QActionGroup*> groups;
    for (const MenuItem& item : items) {
        if (item.type == ItemType::Separator) {
            QAction* sep = menu->addSeparator();
            if (!item.name.empty()) sep->setObjectName(qs(item.name));
            d->entries.push_back({sep, &item, item.show, parent, popup});
            continue;
        }
        const QString name = qs(item.name);
        QAction* action = nullptr;
        QMenu* sub = nullptr;
        if (item.type == ItemType::Submenu) {
            sub = menu->addMenu(qs(item.caption));
            sub->setObjectName(name);
            action = sub->menuAction();
            d->menus.insert(name, sub);
        } else {
            action = menu->addAction(qs(item.displayCaption()));
            QList<QKeySequence> keys;
            // PortableText reads the table's key strings in Qt's platform-independent form, e.g.
            // "Ctrl+S".
            for (const std::u32string& k : item.shortcuts) keys << QKeySequence(qs(k), QKeySequence::PortableText);
            action->setShortcuts(keys);
            // A title line is never clickable, but it still gets a triggered connection below.
            if (item.type == ItemType::Title) action->setEnabled(false);
            if (item.type == ItemType::Check || item.type == ItemType::Radio) action->setCheckable(true);
            if (item.type == ItemType::Radio) {
                const QString group = item.index >= 0 ? name : QStringLiteral("-");
                QActionGroup*& g = groups[group];
                if (!g) g = new QActionGroup(menu);
                g->addAction(action);
            }
            const int index = item.index;
            // Name and index are captured by value, because the item's QString goes out of scope
            // when the loop moves on.
            connect(action, &QAction::triggered, this, [this, name, index] { run(name, index); });
        }
        action->setObjectName(name);
        action->setProperty("controlIndex", item.index);
        d->entries.push_back({action, &item, item.show, parent, popup});
        const QString key = arrayKey(name, item.index);
        if (!d->actions.contains(key)) d->actions.insert(key, action);
        // Element 0 of a control array is also reachable by its plain name, so action(name) finds
        // it without an index.
        if (item.index == 0 && !d->actions.contains(name)) d->actions.insert(name, action);
        // Children after their menu, so that a hidden menu hides them in applyMode().
        if (sub) addItems(sub, item.children, action, popup);
    }
}

// Safe to call twice: a second call returns at once and does not build a second set of menus.
void CommandSet::install() {
    if (d->installed) return;
    d->installed = true;
    QMainWindow* w = d->window;

    // Menu bar.
    QMenuBar* bar = w->menuBar();
    for (const MenuItem& top : menuBar()) {
        QMenu* m = bar->addMenu(qs(top.caption));
        m->setObjectName(qs(top.name));
        m->menuAction()->setObjectName(qs(top.name));
        d->menus.insert(qs(top.name), m);
        d->actions.insert(qs(top.name), m->menuAction());
        // Top-level menus have no parent entry and are not pop-ups, so applyMode() hides them all
        // in preview.
        d->entries.push_back({m->menuAction(), &top, top.show, nullptr, false});
        addItems(m, top.children, m->menuAction(), false);
    }
    // Pop-up menus: never in the bar, opened by the grid.
    for (const MenuItem& popup : popupMenus()) {
        auto* m = new QMenu(qs(popup.caption), w);
        m->setObjectName(qs(popup.name));
        d->menus.insert(qs(popup.name), m);
        d->actions.insert(qs(popup.name), m->menuAction());
        // Pop-up children have no parent and are flagged as pop-ups, so they stay usable in
        // preview, where they are judged by their Edit-mode rule.
        addItems(m, popup.children, nullptr, true);
    }

    // Keys that no visible item carries.
    for (const ExtraShortcut& extra : extraShortcuts()) {
        auto* a = new QAction(w);
        a->setObjectName(QStringLiteral("key_") + qs(extra.command));
        QList<QKeySequence> keys;
        for (const std::u32string& k : extra.keys) keys << QKeySequence(qs(k), QKeySequence::PortableText);
        a->setShortcuts(keys);
        // A window shortcut works while any widget of the main window has focus, even though the
        // action sits in no menu.
        a->setShortcutContext(Qt::WindowShortcut);
        w->addAction(a);
        const QString command = qs(extra.command);
        const int index = extra.index;
        // The registry lets a key reach its command only while the command is enabled (the
        // item may be hidden, so its own state cannot tell).
        connect(a, &QAction::triggered, this, [this, command, index] { run(command, index); });
        // Kept so that applyMode() can enable or disable each key by its own show rule.
        d->extraKeys.emplace_back(a, &extra);
    }

    // Toolbar.
    d->toolBar = new QToolBar(QStringLiteral("Toolbar1"), w);
    d->toolBar->setObjectName(QStringLiteral("Toolbar1"));
    d->toolBar->setMovable(false);
    d->toolBar->setIconSize(QSize(16, 16));
    d->toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    d->toolBar->toggleViewAction()->setVisible(false);
    w->addToolBar(Qt::TopToolBarArea, d->toolBar);
    for (const ToolButton& b : commands::toolBar()) {
        const QString key = qs(b.key);
        QAction* a = nullptr;
        switch (b.style) {
            case ButtonStyle::Separator:
                a = d->toolBar->addSeparator();
                break;
            case ButtonStyle::Placeholder:
                // An empty place: the zoom box is inserted in front of it.
                a = d->toolBar->addAction(QString());
                a->setVisible(false);
                d->zoom = a;
                break;
            default: {
                // The Select button's image depends on the puzzle kind; applyMode() changes it
                // again when the kind changes.
                const QString image = key == QLatin1String("Select") ? qs(selectButtonImage(d->kind())) : key;
                a = d->toolBar->addAction(icon(image), qs(b.tooltip));
                a->setToolTip(qs(b.tooltip));
                a->setCheckable(b.style == ButtonStyle::Check);
                const QString command = qs(b.command);
                connect(a, &QAction::triggered, this, [this, key, command] {
                    // A button with no command does nothing when clicked, except Select, which
                    // runs the select command for the current kind (CrossSelect for NumCro,
                    // ClueClue otherwise).
                    if (command.isEmpty()) {
                        if (key == QLatin1String("Select"))
                            run(d->kind() == NumCro ? qn(cmd::CrossSelect) : qn(cmd::ClueClue), -1);
                        return;
                    }
                    run(command, -1);
                });
                if (b.style == ButtonStyle::DropDown) {
                    auto* m = new QMenu(w);
                    m->setObjectName(key + QStringLiteral("Menu"));
                    for (const DropDownEntry& e : b.dropDown) {
                        QAction* entry = m->addAction(qs(e.caption));
                        const QString command = qs(e.command);
                        const int index = e.index;
                        entry->setObjectName(
                            arrayKey(command.isEmpty() ? key + QStringLiteral("None") : command, index));
                        entry->setProperty("command", command);
                        connect(entry, &QAction::triggered, this, [this, command, index] {
                            if (!command.isEmpty()) run(command, index);
                        });
                        // The Open list keeps every entry, the empty one included, so entry n
                        // lines up with recent-file slot n.
                        if (key == QLatin1String("Open")) d->openEntries << entry;
                    }
                    a->setMenu(m);
                    // The widget exists only after the action has been added. MenuButtonPopup
                    // makes the button's face run its command and its arrow open the drop-down.
                    if (auto* tb = qobject_cast<QToolButton*>(d->toolBar->widgetForAction(a)))
                        tb->setPopupMode(QToolButton::MenuButtonPopup);
                    if (key == QLatin1String("Open")) d->openMenu = m;
                    if (key == QLatin1String("Dic")) d->dicMenu = m;
                }
                break;
            }
        }
        a->setObjectName(key);
        d->buttons.insert(key, a);
    }

    // Status bar.
    d->statusBar = new QStatusBar(w);
    d->statusBar->setObjectName(QStringLiteral("StatusBar1"));
    w->setStatusBar(d->statusBar);
    // Info is added as a stretching normal widget; the others are fixed-width permanent panels
    // kept to the right, and Size gets a wider minimum.
    for (const char32_t* k : StatusPanelKeys) {
        const QString key = qs(k);
        auto* label = new QLabel(d->statusBar);
        label->setObjectName(key);
        // Clicks on the panels are caught in eventFilter(); a QLabel has no clicked signal.
        label->installEventFilter(this);
        if (key == QLatin1String("Info")) {
            d->statusBar->addWidget(label, 1);
        } else {
            label->setAlignment(Qt::AlignCenter);
            label->setMinimumWidth(key == QLatin1String("Size") ? 64 : 24);
            label->setFrameShape(QFrame::StyledPanel);
            d->statusBar->addPermanentWidget(label);
        }
        d->panels.insert(key, label);
    }

    // The saved bar settings are applied first, then applyMode() re-applies mode-dependent
    // visibility and calls the enabling and status refreshes as well.
    d->toolBar->setVisible(d->session.settings().window.ToolBarVisible);
    d->statusBar->setVisible(d->session.settings().window.StatusBarVisible);
    applyMode();
    refreshEnabling();
    refreshStatus();
}

// ---- lookup ------------------------------------------------------------------------------

QAction* CommandSet::action(const QString& controlName) const { return d->actions.value(controlName); }
QAction* CommandSet::action(const QString& controlName, int index) const {
    return d->actions.value(arrayKey(controlName, index));
}
QMenu* CommandSet::menu(const QString& controlName) const { return d->menus.value(controlName); }
QToolBar* CommandSet::toolBar() const { return d->toolBar; }
QAction* CommandSet::toolButton(const QString& key) const { return d->buttons.value(key); }
QAction* CommandSet::zoomPlaceholder() const { return d->zoom; }
QLabel* CommandSet::statusPanel(const QString& key) const { return d->panels.value(key); }

void CommandSet::setPreview(bool preview) {
    d->preview = preview;
    d->session.commands().setPreview(preview);
}
void CommandSet::setInfoText(const QString& text) {
    d->infoText = text;
    refreshStatus();
}
void CommandSet::setEnding() {
    d->ending = true;
    refreshStatus();
}
void CommandSet::setSearchWindows(bool anyOpen, bool anyFilled) {
    d->session.commands().setSearchWindows(anyOpen, anyFilled);
    refreshEnabling();
}
void CommandSet::setGameHistory(bool canGoBack, bool canGoNext) {
    d->session.commands().setGameHistory(canGoBack, canGoNext);
    refreshEnabling();
}

EnablingState CommandSet::enablingState() const { return d->session.commands().state(); }

// ---- mode, enabling, status --------------------------------------------------------------

void CommandSet::applyMode() {
    if (!d->installed) return;
    const DisplayMode mode = d->mode();
    const int kind = d->kind();
    const bool preview = mode == DisplayMode::Preview;
    Settings& settings = d->session.settings();

    // A hidden menu hides its items too, so that their keys do nothing.
    QHash<QAction*, bool> shown;
    for (const Impl::Entry& e : d->entries) {
        // In preview every item is judged by its Edit-mode rule, then top-level menus are hidden.
        // An item under a hidden menu is hidden too: if a menu's rule hides it in Game mode, its
        // children go even if their own rules allow them.
        bool visible = visibleIn(e.show, preview ? DisplayMode::Edit : mode, kind);
        if (e.parent)
            visible = visible && shown.value(e.parent, true);
        else if (preview && !e.popup)
            visible = false;
        shown.insert(e.action, visible);
        e.action->setVisible(visible);
    }
    // The bar itself goes too: it keeps the Alt letters of its hidden menus, which would take
    // the preview buttons' letters (クロス(&C) against 閉じる(&C)) and make both keys dead.
    d->window->menuBar()->setVisible(!preview);
    // The recent-file slots have their own visibility rules, so they are set after the general
    // pass, which would otherwise leave them wrong.
    refreshRecentFiles();

    // Ticks kept by the settings and the document.
    const auto tick = [this](std::string_view name, bool on) {
        if (QAction* a = action(qn(name))) a->setChecked(on);
    };
    tick(cmd::ViewToolBar, settings.window.ToolBarVisible);
    tick(cmd::ViewStatusBar, settings.window.StatusBarVisible);
    tick(cmd::View1Only, settings.settings.MarkUp1Used);
    tick(cmd::ViewTheme, settings.settings.MarkUpTheme);
    tick(cmd::ViewSound, settings.sound.Play);
    tick(cmd::ViewGrid, settings.settings.ListGrid);
    for (int i = 0; i < 5; ++i) {
        tick(ToolWindows[i].item, d->flag(i));
        if (QAction* b = toolButton(QLatin1String(ToolWindows[i].key))) b->setChecked(d->flag(i));
    }
    // The radio item is chosen by index, so PaletteType 2 checks element 2; if no such element
    // exists, the current check stays.
    if (QAction* a = action(qn(cmd::ViewPaletteType), settings.window.PaletteType)) a->setChecked(true);
    if (QAction* a = action(qn(cmd::EditSymmetryType), d->session.document().Symmetry)) a->setChecked(true);
    refreshInputMode();

    // Toolbar.
    for (const ToolButton& b : commands::toolBar()) {
        if (b.style == ButtonStyle::Placeholder) continue;
        // The placeholder is skipped because it must stay hidden; every real button also hides in
        // preview.
        if (QAction* a = toolButton(qs(b.key))) a->setVisible(!preview && visibleIn(b.show, mode, kind));
    }
    if (QAction* select = toolButton(QStringLiteral("Select"))) {
        select->setIcon(icon(qs(selectButtonImage(kind))));
        select->setToolTip(qs(selectButtonTooltip(kind)));
    }
    d->toolBar->setVisible(!preview && settings.window.ToolBarVisible);
    // Extra keys follow their own show rule for the current mode, since they have no menu item
    // whose visibility could stop them.
    for (auto& [a, extra] : d->extraKeys) a->setEnabled(visibleIn(extra->show, mode, kind));

    // Tool windows follow the mode.
    if (toolWindowVisibility) {
        for (int i = 0; i < 5; ++i) {
            const QString key = QLatin1String(ToolWindows[i].key);
            // A window comes back only if it is not preview, its flag is set and the current mode
            // allows it; the flag itself is left alone.
            toolWindowVisibility(key, !preview && d->flag(i) && toolWindowAllowed(key));
        }
    }
    refreshEnabling();
    refreshStatus();
}

void CommandSet::refreshInputMode() {
    if (!d->installed) return;
    // Any value other than alphanumeric or hiragana puts the mark on katakana.
    const int mode = d->session.InputMode();
    const std::string_view name = mode == InputAlphanumeric ? cmd::EditEnglish
                                  : mode == InputHiragana   ? cmd::EditHiragana
                                                            : cmd::EditKatakana;
    if (QAction* a = action(qn(name))) a->setChecked(true);
}

void CommandSet::refreshRecentFiles() {
    if (!d->installed) return;
    const std::vector<std::u32string>& recent = d->session.settings().RecentFiles;
    const bool preview = d->mode() == DisplayMode::Preview;
    const QFontMetrics metrics(d->window->font());
    // Slot 0 is the "none" item, shown only when the list is empty. Slot n shows recent[n-1]; with
    // two paths, slots 1 and 2 show and every later slot hides. An empty path also hides its slot.
    for (int n = 0; n <= RecentFileSlots; ++n) {
        QAction* a = action(qn(cmd::FileRecent), n);
        if (!a) continue;
        const bool used = n >= 1 && n <= static_cast<int>(recent.size()) && !recent[n - 1].empty();
        if (n == 0) {
            a->setVisible(!preview && recent.empty());
            continue;
        }
        a->setVisible(!preview && used);
        if (used) {
            // Middle folders give way to "..." until the path fits 200 pixels; a "&" in a
            // path is shown as itself, not as an access key.
            const std::u32string shown = compactPath(
                recent[n - 1], 200, [&](const std::u32string& t) { return metrics.horizontalAdvance(qs(t)); });
            QString text = QDir::toNativeSeparators(qs(shown));
            text.replace(QLatin1Char('&'), QLatin1String("&&"));
            // "&n" makes the slot number the access key, e.g. "&3 C:\a\b.txt" opens with 3.
            a->setText(QStringLiteral("&%1 %2").arg(n).arg(text));
        }
        // Slot 0 has already continued above, so the Open drop-down's empty entry is not touched
        // here.
        if (n < d->openEntries.size()) {
            QAction* entry = d->openEntries[n];
            entry->setVisible(used);
            if (used) {
                QString full = QDir::toNativeSeparators(qs(recent[n - 1]));
                full.replace(QLatin1Char('&'), QLatin1String("&&"));
                entry->setText(QStringLiteral("&%1 %2").arg(n).arg(full));
            }
        }
    }
}

// Applies the registry's enabled map to the actions and toolbar buttons stored under exactly those
// names.
void CommandSet::refreshEnabling() {
    if (!d->installed) return;
    const std::map<std::u32string, bool> enabled = d->session.commands().enabled();
    for (const auto& [name, on] : enabled) {
        const QString key = qs(name);
        d->enabled.insert(key, on);
        if (QAction* a = d->actions.value(key)) a->setEnabled(on);
        if (QAction* b = d->buttons.value(key)) b->setEnabled(on);
    }
    // The Dic drop-down entries follow their menu items.
    if (d->dicMenu) {
        // Each Dic entry copies the enabled state of the menu action named by its command; an
        // entry with no such action keeps its current state.
        for (QAction* entry : d->dicMenu->actions())
            if (QAction* item = action(entry->property("command").toString())) entry->setEnabled(item->isEnabled());
    }
    // The "none" slot is only a notice, so it is disabled after the loop, whatever the enabling
    // rules said.
    if (QAction* a = action(qn(cmd::FileRecent), 0)) a->setEnabled(false);
}

void CommandSet::refreshStatus() {
    if (!d->installed) return;
    // The session state is completed with what only this class knows: the display mode, the ending
    // flag and the preview's page text.
    StatusState s = gatherStatusState(d->session);
    s.mode = d->mode();
    s.ending = d->ending;
    s.previewText = d->infoText.toStdU32String();
    for (auto it = d->panels.begin(); it != d->panels.end(); ++it) {
        const PanelView v = commands::statusPanel(it.key().toStdU32String(), s);
        QLabel* label = it.value();
        // A panel shows either text or an image; an empty image name clears any old picture first
        // so the text shows.
        if (v.image.empty()) {
            label->setPixmap(QPixmap());
            label->setText(qs(v.text));
        } else {
            label->setPixmap(icon(qs(v.image)).pixmap(16, 16));
        }
        // The image name is also kept as a property on the label.
        label->setProperty("image", qs(v.image));
        label->setToolTip(qs(v.tooltip));
    }
    // The status bar is always visible in preview, where it carries the page text, whatever the
    // user's setting.
    d->statusBar->setVisible(d->mode() == DisplayMode::Preview || d->session.settings().window.StatusBarVisible);
}

// Only a left press on one of this object's own panels counts: the label must be the one stored
// under its object name. The event is passed on, not consumed.
bool CommandSet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (auto* label = qobject_cast<QLabel*>(watched); label && d->panels.value(label->objectName()) == label)
                panelClicked(label->objectName());
        }
    }
    return QObject::eventFilter(watched, event);
}

void CommandSet::panelClicked(const QString& key) {
    StatusState s = gatherStatusState(d->session);
    s.mode = d->mode();
    // The core decides from the panel and state what a click means; each action goes through
    // run(), so a disabled command still does nothing.
    switch (statusPanelClick(key.toStdU32String(), s)) {
        case PanelClick::None:
            break;
        case PanelClick::Information:
            run(qn(cmd::CrossKarute), -1);
            break;
        case PanelClick::Toggle1Only:
            run(qn(cmd::View1Only), -1);
            break;
        case PanelClick::ToggleTheme:
            run(qn(cmd::ViewTheme), -1);
            break;
        case PanelClick::ToggleSound:
            run(qn(cmd::ViewSound), -1);
            break;
    }
}

// ---- commands ----------------------------------------------------------------------------

void CommandSet::registerHandlers() {
    commands::CommandRegistry& registry = d->session.commands();
    // Adapts a plain callback to the registry's handler form; the index argument is ignored.
    const auto on = [&registry](std::string_view name, std::function<void()> action) {
        registry.setHandler(name, [action](int) { action(); });
    };
    for (std::string_view name :
         {cmd::ViewToolBar, cmd::ViewStatusBar, cmd::View1Only, cmd::ViewTheme, cmd::ViewSound, cmd::ViewPalette,
          cmd::ViewMoji, cmd::ViewWord, cmd::ViewCheck, cmd::ViewAnswer, cmd::ViewGrid, cmd::ViewPaletteColor})
        on(name, [this, name] { toggleView(qn(name)); });
    on(cmd::ViewUnvisible, [this] { hideAll(); });
    on(cmd::HelpHelp, [this] { showHelp(); });
    on(cmd::HelpHomepage, [this] { d->session.host().openUrl(MakerHomepage); });
    on(cmd::HelpAbout, [this] { showAbout(); });
    on(cmd::FileOption, [this] { showOptions(); });
    on(cmd::ViewDesign, [this] { showDesign(); });
}

void CommandSet::unregisterHandlers() {
    commands::CommandRegistry& registry = d->session.commands();
    // Must list every name registered above; a name left out would keep a handler that points to a
    // deleted object.
    for (std::string_view name :
         {cmd::ViewToolBar, cmd::ViewStatusBar, cmd::View1Only, cmd::ViewTheme, cmd::ViewSound, cmd::ViewPalette,
          cmd::ViewMoji, cmd::ViewWord, cmd::ViewCheck, cmd::ViewAnswer, cmd::ViewGrid, cmd::ViewPaletteColor,
          cmd::ViewUnvisible, cmd::HelpHelp, cmd::HelpHomepage, cmd::HelpAbout, cmd::FileOption, cmd::ViewDesign})
        registry.removeHandler(name);
}

// The name is converted with toStdString(), i.e. as UTF-8. The signal fires for every command that
// was not disabled, including those handled here.
void CommandSet::run(const QString& name, int index) {
    // A disabled (or hidden) command does nothing, whichever way it was asked for.
    if (d->session.commands().run(name.toStdString(), index) == commands::RunResult::Disabled) return;
    emit commandTriggered(name, index);
    // The radio mark follows the input mode the session is in.
    if (action(name) && action(name)->actionGroup()) refreshInputMode();
}

void CommandSet::trigger(const QString& controlName, int index) { run(controlName, index); }

// Moji and Word are for editing and are blocked in Game mode; Check and Answer exist only in Game
// mode for NumCro; Palette is always allowed.
bool CommandSet::toolWindowAllowed(const QString& key) const {
    const DisplayMode mode = d->mode();
    if (key == QLatin1String("Moji") || key == QLatin1String("Word")) return mode != DisplayMode::Game;
    if (key == QLatin1String("Check") || key == QLatin1String("Answer"))
        return mode == DisplayMode::Game && d->kind() == NumCro;
    return true;
}

// The flag, the menu tick and the button follow the request even when the mode blocks the window,
// so it appears once the mode allows it.
void CommandSet::setToolWindow(int i, bool visible) {
    d->flag(i) = visible;
    const QString key = QLatin1String(ToolWindows[i].key);
    if (QAction* a = action(qn(ToolWindows[i].item))) a->setChecked(visible);
    if (QAction* b = toolButton(key)) b->setChecked(visible);
    if (toolWindowVisibility && d->mode() != DisplayMode::Preview && toolWindowAllowed(key))
        toolWindowVisibility(key, visible);
}

// A key matching none of the five windows changes nothing.
void CommandSet::toolWindowChanged(const QString& key, bool visible) {
    for (int i = 0; i < 5; ++i) {
        if (key != QLatin1String(ToolWindows[i].key)) continue;
        d->flag(i) = visible;
        if (QAction* a = action(qn(ToolWindows[i].item))) a->setChecked(visible);
        if (QAction* b = toolButton(key)) b->setChecked(visible);
    }
}

void CommandSet::toggleView(const QString& name) {
    Settings& settings = d->session.settings();
    const auto tick = [this](const QString& n, bool on) {
        if (QAction* a = action(n)) a->setChecked(on);
    };
    if (name == qn(cmd::ViewToolBar)) {
        bool& v = settings.window.ToolBarVisible;
        v = !v;
        tick(name, v);
        // The toolbar stays hidden in preview even when turned on; the setting is still saved.
        if (d->toolBar) d->toolBar->setVisible(v && d->mode() != DisplayMode::Preview);
    } else if (name == qn(cmd::ViewStatusBar)) {
        bool& v = settings.window.StatusBarVisible;
        v = !v;
        tick(name, v);
        if (d->statusBar) d->statusBar->setVisible(v);
    } else if (name == qn(cmd::View1Only) || name == qn(cmd::ViewTheme)) {
        // Both highlight toggles change what the grid draws and what the status panels show, so
        // both are redrawn.
        bool& v = name == qn(cmd::View1Only) ? settings.settings.MarkUp1Used : settings.settings.MarkUpTheme;
        v = !v;
        tick(name, v);
        refreshStatus();
        if (repaintGrid) repaintGrid();
    } else if (name == qn(cmd::ViewSound)) {
        bool& v = settings.sound.Play;
        v = !v;
        tick(name, v);
        // Turning sound off also stops any sound now playing.
        if (!v) view::StopSound(d->session.host());
        refreshStatus();
    } else if (name == qn(cmd::ViewGrid)) {
        settings.settings.ListGrid = !settings.settings.ListGrid;
        tick(name, settings.settings.ListGrid);
    } else if (name == qn(cmd::ViewPaletteColor)) {
        if (QAction* a = action(name)) a->setChecked(a->isChecked());
    } else {
        // Any other name is one of the five tool-window items and flips that window's flag.
        for (int i = 0; i < 5; ++i)
            if (name == qn(ToolWindows[i].item)) setToolWindow(i, !d->flag(i));
    }
    emit settingsChanged();
}

// Acts as a toggle. If any tool window shows, all flags are remembered and the visible ones are
// hidden; otherwise the remembered ones come back. With Palette and Word showing, the first press
// saves both flags and hides both, and the second press shows both again.
void CommandSet::hideAll() {
    if (d->mode() == DisplayMode::Preview) return;  // the preview has hidden every tool window itself
    bool visibleNow[5];
    bool anyVisible = false;
    for (int i = 0; i < 5; ++i) {
        const QString key = QLatin1String(ToolWindows[i].key);
        // Without the hook, a window counts as shown when its flag is set and the mode allows it.
        visibleNow[i] = toolWindowShown ? toolWindowShown(key)
                                        : d->flag(i) && toolWindowAllowed(key) && d->mode() != DisplayMode::Preview;
        anyVisible = anyVisible || visibleNow[i];
    }
    if (anyVisible) {
        for (int i = 0; i < 5; ++i) d->remembered[i] = d->flag(i);
        for (int i = 0; i < 5; ++i)
            if (visibleNow[i]) setToolWindow(i, false);
    } else {
        for (int i = 0; i < 5; ++i) {
            if (!d->remembered[i] || visibleNow[i]) continue;
            // The check table and the answer field come back only where their items show.
            if (i >= 3) {
                QAction* item = action(qn(ToolWindows[i].item));
                if (!item || !item->isVisible()) continue;
            }
            setToolWindow(i, true);
        }
    }
    emit settingsChanged();
}

// DataFolder works from the program's directory to the folder holding the help and data files.
QString CommandSet::dataFolder() {
    return QString::fromStdString(DataFolder(QCoreApplication::applicationDirPath().toStdString()));
}

QString CommandSet::helpFilePath() { return QDir(dataFolder()).filePath(QStringLiteral("help/index.html")); }

void CommandSet::showHelp() {
    const QString help = helpFilePath();
    const QString readme = QDir(dataFolder()).filePath(QStringLiteral("Readme.txt"));
    Host& host = d->session.host();
    // Readme.txt is used only when the help page is missing and the readme exists; if opening it
    // fails, the help path is tried anyway.
    if (!QFileInfo::exists(help) && QFileInfo::exists(readme) && host.openFile(readme.toStdString())) return;
    host.openFile(help.toStdString());  // nothing is reported when it cannot be opened
}

void CommandSet::showAbout() {
    emit modalDialogStarting();
    // Modal: exec() returns when the dialog closes, and the signals bracket that time for the
    // window.
    frmAbout about(d->session.host(), d->window);
    about.exec();
    emit modalDialogFinished();
}

void CommandSet::showOptions() {
    emit modalDialogStarting();
    {
        frmOption options(d->session, d->window);
        options.exec();
    }
    refreshRecentFiles();
    emit settingsChanged();
    emit modalDialogFinished();
}

void CommandSet::showDesign() {
    emit modalDialogStarting();
    {
        frmDesign design(d->session, d->window);
        // The connection lives as long as the dialog, so the grid can redraw each time new values
        // are stored while the dialog is still open.
        connect(&design, &frmDesign::applied, this, [this] {
            if (repaintGrid) repaintGrid();
            emit designApplied();
        });
        design.exec();
    }
    emit modalDialogFinished();
}

}  // namespace kelvane::app
