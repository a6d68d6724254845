/*
 * Shows one search slot's record as a tool window: for each run a pattern label, a status label
 * and a candidate list, side by side. All data is read from the controller's SearchManager record
 * for the slot at each refresh; the window keeps only a copy of the words each list shows and the
 * row each list had when it lost focus. Key and mouse events on the lists pass through eventFilter
 * and end in controller calls (insert, take back, look up, focus moves, font size). Each layout
 * derives widths from the font size and pattern lengths and reports the window width back. Closing
 * tells the controller unless closeQuietly started it.
 */
#include "dictionary/frmDic.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include "QtHost.h"
#include "commands/CommandName.h"
#include "dictionary/DictionaryController.h"
#include "dictionary/TallerRows.h"
#include "session/Session.h"

namespace kelvane::app {

namespace {

QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }

// Fixed y positions of the pattern label, the status label and the lists; everything below ListTop
// is list.
constexpr int PatternTop = 6;
constexpr int StatusTop = 23;
constexpr int ListTop = 42;
constexpr int DefaultHeight = 300;
// Font family of the pattern labels and the lists.
const QString GothicFamily = QStringLiteral("ＭＳ ゴシック");

// Maps the core's caption colour to a text colour; Black and any other value give black.
QColor captionColour(CaptionColour colour) {
    switch (colour) {
        case CaptionColour::Red:
            return QColor(255, 0, 0);
        case CaptionColour::Blue:
            return QColor(0, 0, 255);
        case CaptionColour::Green:
            return QColor(0, 128, 0);
        case CaptionColour::Black:
            break;
    }
    return QColor(0, 0, 0);
}

// Width of a vertical scroll bar in the current style, added to each list's width because the bar
// is always shown.
int scrollBarWidth(const QWidget* w) { return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w); }

}  // namespace

// Pixel width of one character column. The font size is clamped to 9..13 and used as an index:
// size 11 gives index 2, so 16 pixels, or 24 with wide width; any size above 13 gets the last
// entry, 18 or 27.
int frmDic::characterWidth(int fontSize, bool wide) {
    static constexpr int normal[] = {12, 14, 16, 16, 18};
    static constexpr int wider[] = {18, 21, 24, 24, 27};
    const int i = std::clamp(fontSize, 9, 13) - 9;
    return wide ? wider[i] : normal[i];
}

frmDic::frmDic(DictionaryController& controller, int slot, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      controller_(controller),
      slot_(slot) {
    setObjectName(QStringLiteral("Search%1").arg(slot));
    // The window deletes itself once closed; the controller's QPointer slots then read null.
    setAttribute(Qt::WA_DeleteOnClose);
    // -1 means no row is remembered for that run.
    rememberedRow_.fill(-1);

    // Box behind the first run, shown only when the record has three or more runs; layoutHeights
    // sizes it and keeps it below the other widgets.
    shape1_ = new QFrame(this);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape1_->setAutoFillBackground(true);
    QPalette sp = shape1_->palette();
    sp.setColor(QPalette::Window, QColor(255, 224, 192));
    sp.setColor(QPalette::WindowText, sp.color(QPalette::Dark));
    shape1_->setPalette(sp);
    shape1_->hide();

    QFont patternFont(GothicFamily);
    patternFont.setPointSize(9);
    patternFont.setBold(true);
    patternFont.setUnderline(true);
    // Widgets for every possible run are built once and hidden; OpenSearchWindow shows just the
    // first runCount of them.
    for (int j = 0; j < MaxSearchRuns; ++j) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("List1_%1").arg(j));
        list->setItemDelegate(new TallerRows(list));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The vertical bar is always on, so the width computed in LayoutSearchWindow, which counts
        // it, fits whether or not the list scrolls.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Both the list and its viewport are filtered: keys and focus arrive on the list, mouse
        // events on the viewport.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        connect(list, &QListWidget::itemDoubleClicked, this, [this, j](QListWidgetItem*) { insertSelected(j); });
        lists_[j] = list;

        auto* label2 = new QLabel(this);
        label2->setObjectName(QStringLiteral("Label2_%1").arg(j));
        label2->setFont(patternFont);
        label2_[j] = label2;

        auto* label1 = new QLabel(this);
        label1->setObjectName(QStringLiteral("Label1_%1").arg(j));
        label1_[j] = label1;
        list->hide();
        label1->hide();
        label2->hide();
    }

    menu_ = new QMenu(this);
    menu_->setObjectName(qn(cmd::tool::Right));
    mnuRightInput_ = menu_->addAction(QStringLiteral("挿入(&I)"));
    mnuRightInput_->setObjectName(qn(cmd::tool::RightInput));
    mnuRightWeb_ = menu_->addAction(QStringLiteral("国語辞典を引く(&Y)"));
    mnuRightWeb_->setObjectName(qn(cmd::tool::RightWeb));
    menu_->addSeparator();
    mnuRightDelete_ = menu_->addAction(QStringLiteral("挿入の取り消し(&C)"));
    mnuRightDelete_->setObjectName(qn(cmd::tool::RightDelete));
    menu_->setDefaultAction(mnuRightInput_);
    // The menu actions act on SelectedList, which showMenuAt sets to the run the menu was opened
    // on.
    connect(mnuRightInput_, &QAction::triggered, this, [this] { insertSelected(SelectedList); });
    connect(mnuRightWeb_, &QAction::triggered, this, [this] { lookUpSelected(SelectedList); });
    connect(mnuRightDelete_, &QAction::triggered, this, [this] {
        if (controller_.canTakeBack(slot_, SelectedList)) controller_.takeBack(slot_, SelectedList);
    });
    // The width set here is replaced by setFixedWidth in the first layout; the height decides the
    // first list height.
    resize(200, DefaultHeight);
}

const SearchRecord& frmDic::record() const { return controller_.searches().record(slot_); }

// Clamped so a record's count never indexes past the widget arrays; a negative count shows
// nothing.
int frmDic::runCount() const { return std::clamp<int>(record().RunCount, 0, MaxSearchRuns); }

void frmDic::OpenSearchWindow(int cascadeStep) {
    // Font first, since the character width it sets decides the layout; then the contents, then
    // which run widgets are visible, then the final layout.
    applyFontSize();
    shape1_->setVisible(runCount() >= 3);
    refreshAll();
    const int n = runCount();
    for (int j = 0; j < MaxSearchRuns; ++j) {
        lists_[j]->setVisible(j < n);
        label1_[j]->setVisible(j < n);
        label2_[j]->setVisible(j < n);
    }
    LayoutSearchWindow();

    // The cascade: eight places down and right from the screen's corner.
    const int d = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 3;
    QPoint origin;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) origin = screen->availableGeometry().topLeft();
    move(origin + QPoint(cascadeStep * d, cascadeStep * d));
    show();
    raise();
    activateWindow();
    lists_[0]->setFocus();
}

void frmDic::refreshAll() {
    const SearchRecord& r = record();
    // Re-reads the whole record, title and every run, then lays out again, since changed
    // candidates can change a run's column width.
    setWindowTitle(qs(r.Caption));
    for (int j = 0; j < runCount(); ++j) showRun(j);
    LayoutSearchWindow();
}

void frmDic::LayoutSearchWindow() {
    const SearchRecord& r = record();
    const int n = runCount();
    // With no runs the widgets keep their last geometry and no width is reported.
    if (n == 0) return;
    const auto& options = controller_.session().settings().searchOption;
    const int charWidth = characterWidth(controller_.searchFontSize(), options.WideWidth);
    const int bar = scrollBarWidth(this);
    // With three or more runs the first list sits 16 pixels in, with 16 extra after it, leaving 8
    // pixels on each side of it for shape1_, which is drawn at x 8 with the list's width plus 16.
    int left = n > 2 ? 16 : 8;
    for (int i = 0; i < n; ++i) {
        const SearchRun& run = r.Runs[static_cast<std::size_t>(i)];
        int columns = static_cast<int>(run.Pattern.size());
        // A single run is never narrower than four columns; with more than two runs, a run without
        // candidates shrinks to one column.
        if (n == 1) columns = std::max(columns, 4);
        if (run.Candidates.empty() && n > 2) columns = 1;
        // Example: font 9 without wide width (12 pixels), a three-character single run padded to
        // four columns and a 17-pixel bar give 12×4+17+8 = 73; left ends at 8+73+10 = 91 and the
        // window is 109 wide.
        const int width = charWidth * columns + bar + 8;
        label2_[i]->setText(qs(run.Label));
        label2_[i]->setProperty("tag", qs(run.LabelTag));
        // Labels are at least 40 pixels wide even over a narrower list.
        label2_[i]->setGeometry(left, PatternTop, std::max(width, 40), 16);
        label1_[i]->setGeometry(left, StatusTop, std::max(width, 40), 16);
        // The list keeps its current height here; layoutHeights sets the real one.
        lists_[i]->setGeometry(left, ListTop, width, lists_[i]->height() > 0 ? lists_[i]->height() : 80);
        left += width + 10;
        if (i == 0 && n > 2) left += 16;
    }
    // The total width goes to the SearchManager as well as to the window, which the user can then
    // resize only in height.
    controller_.searches().setWindowWidth(slot_, left + 18);
    setFixedWidth(left + 18);
    layoutHeights();
}

void frmDic::layoutHeights() {
    // Lists fill the window below ListTop and are never shorter than 38 pixels: a 300-high window
    // gives 292−42 = 250, a 60-high one 80−42 = 38.
    const int listHeight = std::max(height() - 8, 80) - ListTop;
    for (int i = 0; i < runCount(); ++i) {
        QListWidget* list = lists_[i];
        list->setGeometry(list->x(), ListTop, list->width(), listHeight);
    }
    // The box runs from y 4 to 4 pixels below the lists' bottom and wraps the first list; lower()
    // keeps it behind the labels and lists.
    shape1_->setGeometry(8, 4, lists_[0]->width() + 16, listHeight + 42);
    shape1_->lower();
}

// Only the height can change, so only the list heights follow.
void frmDic::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutHeights();
}

void frmDic::showSearching(int run) {
    if (run < 0 || run >= MaxSearchRuns) return;
    QLabel* label = label1_[run];
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: black"));
    label->setText(QStringLiteral("Search"));
    lists_[run]->hide();
    lists_[run]->clear();
    // Clearing the copy makes the next showRun rebuild the list even if the same words come back.
    shown_[static_cast<std::size_t>(run)].clear();
    // repaint paints the label at once instead of on the next pass of the event loop.
    label->repaint();
}

void frmDic::showRun(int run) {
    if (run < 0 || run >= runCount()) return;
    const SearchRun& r = record().Runs[static_cast<std::size_t>(run)];
    QListWidget* list = lists_[run];
    auto& shown = shown_[static_cast<std::size_t>(run)];
    // The list is rebuilt only when the words differ from the copy last shown or the widget's
    // count no longer matches; otherwise its current row and scroll position stay.
    if (shown != r.Candidates || list->count() != static_cast<int>(r.Candidates.size())) {
        const bool wasFocused = list->hasFocus();
        list->clear();
        QStringList items;
        items.reserve(static_cast<int>(r.Candidates.size()));
        for (const auto& word : r.Candidates) items << qs(word);
        list->addItems(items);
        shown = r.Candidates;
        // A rebuilt list forgets its remembered row, which pointed into the old words.
        rememberedRow_[static_cast<std::size_t>(run)] = -1;
        if (wasFocused) list->setFocus();
    }
    list->setVisible(true);
    QLabel* label = label1_[run];
    QFont f = label->font();
    f.setBold(r.Bold);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: %1").arg(captionColour(r.Colour).name()));
    label->setText(qs(r.Caption));
    // Status and tag are kept as dynamic properties on the labels, not shown.
    label->setProperty("status", qs(r.Status));
    label2_[run]->setText(qs(r.Label));
    label2_[run]->setProperty("tag", qs(r.LabelTag));
}

void frmDic::applyFontSize() {
    QFont font(GothicFamily);
    font.setPointSize(controller_.searchFontSize());
    for (QListWidget* list : lists_) {
        // Each list's height is read before the font change and put back after it; the layout then
        // recomputes widths for the new character width.
        const int h = list->height();
        list->setFont(font);
        list->resize(list->width(), h);
    }
    LayoutSearchWindow();
}

void frmDic::focusList(int run) {
    const int n = runCount();
    if (n == 0) return;
    // Wraps in both directions: with three runs, run −1 becomes ((−1 % 3) + 3) % 3 = 2 and run 3
    // becomes 0.
    run = ((run % n) + n) % n;
    lists_[run]->setFocus(Qt::TabFocusReason);
}

void frmDic::markCursorRuns(int cursorX, int cursorY) {
    const SearchRecord& r = record();
    for (int j = 0; j < runCount(); ++j) {
        const SearchRun& run = r.Runs[static_cast<std::size_t>(j)];
        // The cursor belongs to a run when it lies in the rectangle between the run's start and
        // end cells, taken in either order.
        const bool holds = cursorX >= std::min(run.StartX, run.EndX) && cursorX <= std::max(run.StartX, run.EndX) &&
                           cursorY >= std::min(run.StartY, run.EndY) && cursorY <= std::max(run.StartY, run.EndY);
        QLabel* label = label2_[static_cast<std::size_t>(j)];
        // The cursor property caches the last state, so a label is repainted only when its state
        // flips.
        if (label->property("cursor").toBool() == holds) continue;
        label->setProperty("cursor", holds);
        label->setAutoFillBackground(holds);
        QPalette p = label->palette();
        // Yellow marks a run holding the cursor; otherwise the label takes the window's own
        // background.
        p.setColor(QPalette::Window, holds ? QColor(255, 255, 0) : palette().color(QPalette::Window));
        label->setPalette(p);
    }
}

void frmDic::updateContextMenu(int run) {
    QListWidget* list = lists_[run];
    // The current item must also be selected: FocusOut clears the selection, so an unfocused list
    // offers neither insert nor look-up.
    const bool selected = list->currentItem() && list->currentItem()->isSelected();
    mnuRightInput_->setEnabled(selected);
    mnuRightWeb_->setEnabled(selected);
    mnuRightDelete_->setEnabled(controller_.canTakeBack(slot_, run));
}

void frmDic::showMenuAt(int run, const QPoint& globalPos) {
    SelectedList = run;
    updateContextMenu(run);
    // exec blocks until the menu closes; a chosen action runs before it returns.
    menu_->exec(globalPos);
}

void frmDic::insertSelected(int run) {
    QListWidgetItem* item = lists_[run]->currentItem();
    // Does nothing without a selected current item; otherwise SelectedList follows the run that
    // inserted.
    if (!item || !item->isSelected()) return;
    SelectedList = run;
    controller_.insertCandidate(slot_, run, item->text().toStdU32String());
}

void frmDic::lookUpSelected(int run) {
    QListWidgetItem* item = lists_[run]->currentItem();
    if (!item || !item->isSelected()) return;
    // The word is trimmed of surrounding whitespace before the look-up.
    controller_.lookUp(item->text().trimmed().toStdU32String());
}

void frmDic::closeQuietly() {
    // quiet_ keeps closeEvent from reporting the close, for closes the controller itself starts;
    // the window is hidden first.
    quiet_ = true;
    hide();
    close();
}

void frmDic::closeEvent(QCloseEvent* event) {
    // A user close (title bar, Esc) reports the slot to the controller; quiet_ is then set so a
    // further close event does not report it again.
    if (!quiet_) controller_.windowClosed(slot_);
    quiet_ = true;
    QWidget::closeEvent(event);
}

bool frmDic::listKey(int run, QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // Shift+Tab can arrive as Backtab, so both count as backward.
            const bool back = shift || e->key() == Qt::Key_Backtab;
            // Ctrl moves to another search window; otherwise focus cycles among this window's
            // lists when there are at least two. The key is consumed either way, so Tab itself
            // never reaches Qt's focus chain.
            if (ctrl)
                controller_.focusNeighbourWindow(slot_, back);
            else if (runCount() >= 2)
                focusList(run + (back ? -1 : 1));
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            insertSelected(run);
            return true;
        case Qt::Key_Delete:
            // Consumed even when nothing can be taken back, so Delete goes no further.
            if (controller_.canTakeBack(slot_, run)) controller_.takeBack(slot_, run);
            return true;
        case Qt::Key_D:
            if (ctrl) {
                lookUpSelected(run);
                return true;
            }
            break;
        case Qt::Key_Menu:
            // The menu key opens the menu at the list's top-left corner.
            showMenuAt(run, lists_[run]->mapToGlobal(QPoint(0, 0)));
            return true;
        default:
            break;
    }
    // Keys not handled here get the window-wide keys.
    return windowKey(e);
}

bool frmDic::listOwnsKey(const QKeyEvent* e) {
    // Claims every Ctrl combination and the keys listKey handles before shortcuts can take them;
    // other keys stay open to shortcuts.
    if (e->modifiers() & Qt::ControlModifier) return true;
    switch (e->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Menu:
            return true;
        default:
            return false;
    }
}

bool frmDic::windowKey(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (ctrl) {
        switch (e->key()) {
            case Qt::Key_BracketLeft:
                controller_.setSearchFontSize(controller_.searchFontSize() - 1);
                return true;
            case Qt::Key_Backslash:
            case Qt::Key_yen:
                controller_.setSearchFontSize(9);
                return true;
            case Qt::Key_BracketRight:
                controller_.setSearchFontSize(controller_.searchFontSize() + 1);
                return true;
            default:
                break;
        }
    }
    // Esc closes the window, which reports it through closeEvent; Shift+Esc leaves it open and
    // gives the focus to the main window, clearing its selection.
    if (e->key() == Qt::Key_Escape) {
        if (shift)
            controller_.activateMain(true);
        else
            close();
        return true;
    }
    return false;
}

void frmDic::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the window itself rather than a list get only the window-wide keys.
    if (!windowKey(event)) QWidget::keyPressEvent(event);
}

bool frmDic::eventFilter(QObject* watched, QEvent* event) {
    // Each list and its viewport are matched in turn; other watched objects go to the base class.
    for (int j = 0; j < MaxSearchRuns; ++j) {
        QListWidget* list = lists_[j];
        if (watched == list) {
            if (event->type() == QEvent::KeyPress) return listKey(j, static_cast<QKeyEvent*>(event));
            if (event->type() == QEvent::ShortcutOverride) {
                // Every key the list uses is the list's, before the main window's shortcuts see
                // it: Delete takes back this list's word, never the main window's 削除 of the
                // whole run.
                auto* k = static_cast<QKeyEvent*>(event);
                if (listOwnsKey(k)) event->accept();
                // Returning false lets the event go on; an accepted override arrives next as a
                // KeyPress handled above.
                return false;
            }
            if (event->type() == QEvent::FocusIn) {
                SelectedList = j;
                // The remembered row is restored only while it still lies inside the list.
                if (list->count() > 0 && rememberedRow_[j] >= 0 && rememberedRow_[j] < list->count())
                    list->setCurrentRow(rememberedRow_[j]);
                controller_.listFocused(slot_, j);
            } else if (event->type() == QEvent::FocusOut) {
                // Remembering the row and clearing the selection leaves a highlight only in the
                // focused list.
                rememberedRow_[j] = list->currentRow();
                list->clearSelection();
            }
            return false;
        }
        if (watched == list->viewport()) {
            if (event->type() == QEvent::MouseButtonPress) {
                auto* m = static_cast<QMouseEvent*>(event);
                if (m->button() == Qt::RightButton) {
                    // Under an override cursor the press is swallowed without selecting or
                    // focusing anything.
                    if (QApplication::overrideCursor()) return true;
                    // Otherwise the item under the pointer becomes current and the list takes
                    // focus; the press is swallowed so the list's own press handling does not run,
                    // and the menu opens on release.
                    if (QListWidgetItem* item = list->itemAt(m->position().toPoint())) list->setCurrentItem(item);
                    list->setFocus(Qt::MouseFocusReason);
                    return true;
                }
            } else if (event->type() == QEvent::MouseButtonRelease) {
                auto* m = static_cast<QMouseEvent*>(event);
                if (m->button() == Qt::RightButton) {
                    showMenuAt(j, m->globalPosition().toPoint());
                    return true;
                }
            } else if (event->type() == QEvent::MouseButtonDblClick) {
                // Only a left double click inserts.
                if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
            } else if (event->type() == QEvent::ContextMenu) {
                // The ContextMenu event is swallowed so no second menu appears beside the one
                // opened on release.
                return true;
            }
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kelvane::app
