/*
 * A tool window that lists the grid's words or letters in a sortable table. rebuild gets items
 * from the session, sorts them with sorting_, and refills the table only when the items differ
 * from items_. Sorting from the header or the menu reorders items_ in place and refills. The
 * current row is found again by its first column's text. The key and right-button events of the
 * table come through eventFilter. The close box only hides the window; closeForReal really closes
 * it. Place, size and column widths are read from and written to the session's window settings.
 */
#include "ListWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClueKeys.h"
#include "commands/CommandName.h"
#include "session/Session.h"

namespace kelvane::app {

ListWindow::ListWindow(Kind kind, Session& session, QWidget* owner)
    : QWidget(owner, Qt::Tool), kind_(kind), session_(session), sorting_(kind == Kind::Words ? 3 : 2) {
    const bool words = kind == Kind::Words;
    setObjectName(words ? QStringLiteral("frmWord") : QStringLiteral("frmMoji"));
    setWindowTitle(qs(words ? WordListCaption : CharListCaption));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 2, 0);
    layout->setSpacing(1);
    list_ = new QTableWidget(this);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setColumnCount(words ? 3 : 2);
    QStringList headers;
    if (words)
        for (const char32_t* h : WordListHeaders) headers << qs(h);
    else
        for (const char32_t* h : CharListHeaders) headers << qs(h);
    list_->setHorizontalHeaderLabels(headers);
    list_->verticalHeader()->hide();
    // The row height follows the font, with 6 pixels of padding.
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->horizontalHeader()->setSectionsClickable(true);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->horizontalHeader()->setStretchLastSection(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    list_->setShowGrid(false);
    list_->setContextMenuPolicy(Qt::NoContextMenu);  // opened on the button release below
    // The table itself gets the key presses, and its viewport gets the mouse releases, so both are
    // filtered.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    layout->addWidget(list_, 1);
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Panel1"));
    statusBar_->addWidget(status_, 1);
    status_->setText(qs(words ? wordListStatus(0) : charListStatus(0)));  // until the first items arrive
    layout->addWidget(statusBar_);

    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListWindow::headerClicked);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { selectCurrent(); });
    buildMenu();
}

void ListWindow::buildMenu() {
    const bool words = kind_ == Kind::Words;
    menu_ = new QMenu(this);
    menu_->setObjectName(qn(cmd::tool::Right));
    // Each action gets an object name from the command name, so it can be found by name.
    auto add = [this](QMenu* m, std::string_view name, const char32_t* caption) {
        QAction* a = m->addAction(qs(caption));
        a->setObjectName(qn(name));
        return a;
    };
    QAction* select = add(menu_, cmd::tool::RightHiright, U"選択(&H)");
    connect(select, &QAction::triggered, this, &ListWindow::selectCurrent);
    menu_->setDefaultAction(select);
    if (words) {
        QAction* web = add(menu_, cmd::tool::RightWeb, U"国語辞典を引く(&Y)");
        // The action is also added to the window itself, so Ctrl+D works while the list has focus
        // without opening the menu.
        web->setShortcutVisibleInContextMenu(true);
        web->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
        web->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(web);
        connect(web, &QAction::triggered, this, &ListWindow::lookUpCurrent);
    }
    menu_->addSeparator();
    QAction* copy = add(menu_, cmd::tool::RightCopy, words ? U"すべてコピー(&A)" : U"リストをコピー(&C)");
    copy->setVisible(words);  // the character list never offers it
    connect(copy, &QAction::triggered, this, &ListWindow::copyAll);
    QMenu* sort = menu_->addMenu(qs(U"並べ替え(&S)"));
    sort->setObjectName(qn(cmd::tool::RightSort));
    const std::vector<const char32_t*> entries =
        words ? std::vector<const char32_t*>{U"五十音(&N)", U"文字長(&L)", U"使用数(&C)"}
              : std::vector<const char32_t*>{U"五十音(&N)", U"使用数(&C)"};
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        QAction* a = sort->addAction(qs(entries[static_cast<std::size_t>(i)]));
        // Entries are named with their index, such as "(0)", and pass that index to sortMenu.
        a->setObjectName(qn(cmd::tool::RightSortSort) + QStringLiteral("(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { sortMenu(i); });
    }
}

void ListWindow::rebuild() {
    std::vector<ListItem> items = kind_ == Kind::Words ? wordListItems(session_.document(), session_.wordStatistics())
                                                       : charListItems(session_.document());
    // Sorting comes before the comparison, so equality is judged in display order, and a new order
    // alone also refills.
    sorting_.apply(items);
    const bool same = items.size() == items_.size() &&
                      std::equal(items.begin(), items.end(), items_.begin(), [](const ListItem& a, const ListItem& b) {
                          return a.texts == b.texts && a.icon == b.icon && a.red == b.red;
                      });
    // An unchanged list is not refilled, so the selection and the scroll position stay as they
    // are.
    if (same) return;
    items_ = std::move(items);
    fillList();
}

void ListWindow::fillList() {
    // The current row's first-column text is kept, to find the same item again after the rows
    // change.
    const int current = currentItem();
    const QTableWidgetItem* was = current >= 0 ? list_->item(current, 0) : nullptr;
    const QString currentText = was ? was->text() : QString();
    list_->setUpdatesEnabled(false);
    // Extra rows are dropped and new ones start empty; existing cells are reused and only their
    // text and style change.
    list_->setRowCount(static_cast<int>(items_.size()));
    for (int r = 0; r < static_cast<int>(items_.size()); ++r) {
        const ListItem& item = items_[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(item.texts.size()); ++c) {
            auto* cell = list_->item(r, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                list_->setItem(r, c, cell);
            }
            cell->setText(qs(item.texts[static_cast<std::size_t>(c)]));
            // Red items use red; the rest use the palette's text colour, which also resets a cell
            // that was red before.
            cell->setForeground(item.red ? QBrush(Qt::red) : list_->palette().brush(QPalette::Text));
            if (c > 0) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0) cell->setIcon(listIcon(item.icon));
        }
    }
    list_->setUpdatesEnabled(true);
    status_->setText(qs(kind_ == Kind::Words ? wordListStatus(items_.size()) : charListStatus(items_.size())));
    // The item that was current stays current where it still exists.
    for (int r = 0; r < static_cast<int>(items_.size()); ++r)
        if (qs(items_[static_cast<std::size_t>(r)].texts.front()) == currentText) list_->selectRow(r);
}

void ListWindow::applyGridLines(bool on) { list_->setShowGrid(on); }

void ListWindow::headerClicked(int column) {
    sorting_.headerClicked(column);
    // The header click only changes the order, so the existing items are sorted again instead of
    // read from the session.
    sorting_.apply(items_);
    fillList();
}

void ListWindow::sortMenu(int entry) {
    if (kind_ == Kind::Words)
        wordListSortMenu(sorting_, entry);
    else
        charListSortMenu(sorting_, entry);
    sorting_.apply(items_);
    fillList();
}

int ListWindow::currentItem() const {
    // Returns the first selected row, or -1 when nothing is selected or there is no selection
    // model.
    const auto rows = list_->selectionModel() ? list_->selectionModel()->selectedRows() : QModelIndexList();
    if (!rows.isEmpty()) return rows.front().row();
    return -1;
}

void ListWindow::selectCurrent() {
    const int r = currentItem();
    // The row is checked against items_, because the table and items_ can differ until the next
    // fill.
    if (r < 0 || r >= static_cast<int>(items_.size())) return;
    if (kind_ == Kind::Words)
        selectListWord(session_, items_[static_cast<std::size_t>(r)]);
    else
        selectListLetter(session_, items_[static_cast<std::size_t>(r)]);
    emit gridSelectionChanged();
}

void ListWindow::copyAll() {
    // An empty list copies nothing and leaves the clipboard as it was.
    if (items_.empty()) return;
    session_.host().setClipboardText(copyAllText(items_));
}

void ListWindow::lookUpCurrent() {
    const int r = currentItem();
    // Only the word list looks words up; the character list ignores the shortcut.
    if (kind_ != Kind::Words || r < 0 || r >= static_cast<int>(items_.size())) return;
    emit lookUpRequested(qs(items_[static_cast<std::size_t>(r)].texts.front()));
}

void ListWindow::showMenu(const QPoint& globalPos) {
    const bool any = !items_.empty();
    // Actions that open submenus stay enabled, so the sort menu works on an empty list; separators
    // are skipped.
    for (QAction* a : menu_->actions())
        if (!a->isSeparator() && !a->menu()) a->setEnabled(any);
    menu_->exec(globalPos);
    // Ctrl+D works outside the menu too; it checks for an item itself.
    for (QAction* a : menu_->actions()) a->setEnabled(true);
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        const KeyInput key = clueKeyOf(e);
        // Enter, Escape and the menu key are consumed; every other key reaches the table's own
        // navigation.
        if (key.key == Key::Enter) {
            selectCurrent();
            return true;
        }
        if (key.key == Key::Escape) {
            emit escapePressed();
            return true;
        }
        if (key.key == Key::Apps) {
            // The menu key opens the menu at the viewport's top-left corner, since there is no
            // pointer position.
            showMenu(list_->viewport()->mapToGlobal(QPoint(0, 0)));
            return true;
        }
    }
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Right clicks are ignored while an override cursor is set.
        if (e->button() == Qt::RightButton && !QGuiApplication::overrideCursor()) {
            const QModelIndex at = list_->indexAt(e->position().toPoint());
            // The row under the pointer is selected first, so the menu's actions apply to that
            // row; a click on empty space keeps the old selection.
            if (at.isValid()) list_->selectRow(at.row());
            showMenu(e->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ListWindow::closeForReal() {
    // The flag makes closeEvent accept instead of hiding.
    closingForReal_ = true;
    close();
}

void ListWindow::closeEvent(QCloseEvent* event) {
    if (closingForReal_) {
        event->accept();
        return;
    }
    // The close box only hides the window.
    event->ignore();
    hide();
    // closedByUser lets the owner mark the view toggle as off.
    emit closedByUser();
}

void ListWindow::changeEvent(QEvent* event) {
    // Fires only when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) emit activated();
    QWidget::changeEvent(event);
}

void ListWindow::placeFromSettings() {
    const WindowSettings& w = session_.settings().window;
    const bool words = kind_ == Kind::Words;
    const QScreen* screen =
        parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // placeSavedWindow computes the rectangle against the screen's available size; the result is
    // offset from the area's origin below.
    const WindowRect r = words
                             ? placeSavedWindow(w.WordLeft, w.WordTop, w.WordWidth, w.WordHeight, WordListDefaultWidth,
                                                WordListDefaultHeight, {area.width(), area.height()})
                             : placeSavedWindow(w.MojiLeft, w.MojiTop, w.MojiWidth, w.MojiHeight, CharListDefaultWidth,
                                                CharListDefaultHeight, {area.width(), area.height()});
    resize(r.width, r.height);
    move(area.left() + r.left, area.top() + r.top);
    if (words) {
        list_->setColumnWidth(0, w.WordColumn1);
        list_->setColumnWidth(1, w.WordColumn2);
        list_->setColumnWidth(2, w.WordColumn3);
    } else {
        list_->setColumnWidth(0, w.MojiColumn1);
        list_->setColumnWidth(1, w.MojiColumn2);
    }
}

void ListWindow::storeSettings() const {
    // The inverse of placeFromSettings: positions are stored relative to the available area's
    // origin, in pixels times TwipsPerPixel. A window at x 150 on an area starting at 100 stores
    // 50 × TwipsPerPixel.
    WindowSettings& w = session_.settings().window;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QRect g = geometry();
    // Widths are clamped to 0..32767 so they fit the 16-bit settings fields.
    const auto column = [this](int c) { return static_cast<int16_t>(std::clamp(list_->columnWidth(c), 0, 32767)); };
    if (kind_ == Kind::Words) {
        w.WordLeft = (g.left() - area.left()) * TwipsPerPixel;
        w.WordTop = (g.top() - area.top()) * TwipsPerPixel;
        w.WordWidth = g.width() * TwipsPerPixel;
        w.WordHeight = g.height() * TwipsPerPixel;
        w.WordColumn1 = column(0);
        w.WordColumn2 = column(1);
        w.WordColumn3 = column(2);
    } else {
        w.MojiLeft = (g.left() - area.left()) * TwipsPerPixel;
        w.MojiTop = (g.top() - area.top()) * TwipsPerPixel;
        w.MojiWidth = g.width() * TwipsPerPixel;
        w.MojiHeight = g.height() * TwipsPerPixel;
        w.MojiColumn1 = column(0);
        w.MojiColumn2 = column(1);
    }
}

}  // namespace kelvane::app
