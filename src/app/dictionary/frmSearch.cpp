/*
 * Builds and drives the wildcard pattern window: an editable combo of past patterns, search, stop
 * and close buttons, two stacked result lists and a status bar with a progress bar. search runs
 * the scan synchronously on the GUI thread. The scan's yield callback pumps events, which is how
 * the stop button, Esc and close requests reach it, by moving state_ from Running to
 * StopRequested. While a scan runs, the window grows to RunningHeight and the disabled list2_
 * stands in for list1_, which is then refilled. The combo items are the history; they are written
 * to the settings on close or done.
 */
#include "dictionary/frmSearch.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include "QtHost.h"
#include "RomajiInput.h"
#include "commands/CommandName.h"
#include "dictionary/DictionaryController.h"
#include "dictionary/TallerRows.h"
#include "dictionary/WildcardSearch.h"
#include "session/Session.h"

namespace kelvane::app {

namespace {

QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }

constexpr int WindowWidth = 470;
constexpr int IdleHeight = 75;
constexpr int RunningHeight = 325;
const QString GothicFamily = QStringLiteral("ＭＳ ゴシック");

// Both result lists get the same font, geometry and grid, so list2_ covers list1_ exactly while a
// scan refills it.
QListWidget* makeWordList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    QFont font(GothicFamily);
    font.setPointSize(9);
    list->setFont(font);
    list->setItemDelegate(new TallerRows(list));
    // Four columns, filled top to bottom.
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list sits below the pattern row and above the status bar: 454 wide and 325 - 64 - 30 =
    // 231 high.
    list->setGeometry(8, 64, WindowWidth - 16, RunningHeight - 64 - 30);
    const QFontMetrics metrics(font);
    // Column width is a quarter of the inner width, (454 - 8) / 4 = 111 pixels; the row height is
    // the font's line height plus 3.
    list->setGridSize(QSize((list->width() - 8) / 4, metrics.height() + 3));
    return list;
}

}  // namespace

frmSearch::frmSearch(DictionaryController& controller, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      controller_(controller) {
    setObjectName(QStringLiteral("frmSearch"));
    const auto& db = controller_.database();
    setWindowTitle(qs(wildcardCaption(db)));

    label1_ = new QLabel(QStringLiteral("検索する文字列(&N):"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(8, 6, 260, 18);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    // Enter never adds the typed text as an item; search rebuilds the items itself through
    // pushHistory.
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    QFont font(GothicFamily);
    font.setPointSize(9);
    combo1_->setFont(font);
    combo1_->setToolTip(QStringLiteral("ワイルドカード (?*) および数字 (1-9) を使用できます。"));
    combo1_->setGeometry(8, 26, 262, 26);
    label1_->setBuddy(combo1_);

    command1_ = new QPushButton(QStringLiteral("検索(&F)"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(278, 6, 88, 26);
    command4_ = new QPushButton(QStringLiteral("停止(&S)"), this);
    command4_->setObjectName(QStringLiteral("Command4"));
    command4_->setGeometry(374, 6, 88, 26);
    command2_ = new QPushButton(QStringLiteral("閉じる"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(374, 38, 88, 26);
    // Focus never makes a button default; only the explicit setDefault calls here and in
    // eventFilter decide it.
    for (QPushButton* b : {command1_, command4_, command2_}) b->setAutoDefault(false);

    list1_ = makeWordList(this, "List1");
    list2_ = makeWordList(this, "List2");
    // list2_ is only an empty, disabled cover for scans; neither list shows until the first
    // search.
    list2_->setEnabled(false);
    list2_->hide();
    list1_->hide();
    // list1_ and its viewport are filtered for the copy and look-up keys and the right-click menu.
    // The combo and its line edit are filtered for focus, which makes the search button default
    // again.
    list1_->installEventFilter(this);
    list1_->viewport()->installEventFilter(this);
    combo1_->installEventFilter(this);
    combo1_->lineEdit()->installEventFilter(this);
    // Romaji typed into the pattern compose to kana as in the input bar, in the same mode.
    romaji_ = RomajiInput::attach(
        combo1_->lineEdit(), [this] { return controller_.session().InputMode(); }, combo1_);

    statusBar1_ = new QStatusBar(this);
    statusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar1_->setSizeGripEnabled(false);
    info_ = new QLabel(statusBar1_);
    info_->setObjectName(QStringLiteral("Info"));
    progressPanel_ = new QLabel(statusBar1_);
    progressPanel_->setObjectName(QStringLiteral("Progress"));
    progressPanel_->setMinimumWidth(150);
    statusBar1_->addWidget(info_, 1);
    statusBar1_->addPermanentWidget(progressPanel_);
    progressBar1_ = new QProgressBar(progressPanel_);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setTextVisible(false);
    progressBar1_->setGeometry(3, 4, 146, 14);
    statusBar1_->setGeometry(0, RunningHeight - 24, WindowWidth, 24);
    statusBar1_->hide();

    menu_ = new QMenu(this);
    menu_->setObjectName(qn(cmd::tool::Right));
    mnuRightCopy_ = menu_->addAction(QStringLiteral("コピー(&C)"));
    mnuRightCopy_->setObjectName(qn(cmd::tool::RightCopy));
    mnuRightYahoo_ = menu_->addAction(QStringLiteral("国語辞典を引く(&Y)"));
    mnuRightYahoo_->setObjectName(qn(cmd::tool::RightYahoo));
    menu_->addSeparator();
    mnuRightCopyAll_ = menu_->addAction(QStringLiteral("すべてコピー(&A)"));
    mnuRightCopyAll_->setObjectName(qn(cmd::tool::RightCopyAll));
    connect(mnuRightCopy_, &QAction::triggered, this, &frmSearch::copySelected);
    connect(mnuRightCopyAll_, &QAction::triggered, this, &frmSearch::copyAll);
    connect(mnuRightYahoo_, &QAction::triggered, this, [this] {
        if (QListWidgetItem* item = list1_->currentItem()) controller_.lookUp(item->text().toStdU32String());
    });

    connect(command1_, &QPushButton::clicked, this, &frmSearch::search);
    connect(command4_, &QPushButton::clicked, this, &frmSearch::requestStop);
    connect(command2_, &QPushButton::clicked, this, &frmSearch::close);
    connect(combo1_, &QComboBox::editTextChanged, this, [this] { updateSearchEnabled(); });
    connect(combo1_, &QComboBox::textActivated, this, [this] { updateSearchEnabled(); });

    // The history, then the last pattern of this run of the program, selected.
    for (const auto& pattern : splitHistory(controller_.session().settings().SearchHistory))
        combo1_->addItem(qs(pattern));
    // The last pattern is kept on the controller, so it outlives this window and refills the edit
    // text on the next opening.
    combo1_->setEditText(qs(controller_.LastWildcardPattern));
    combo1_->lineEdit()->selectAll();
    command4_->setEnabled(false);
    command1_->setDefault(true);
    // An empty last pattern leaves the search button disabled until something is typed.
    updateSearchEnabled();

    setRunningLayout(false);
    setFixedWidth(WindowWidth);
    combo1_->setFocus();
}

void frmSearch::setRunningLayout(bool running) {
    setFixedHeight(running ? RunningHeight : IdleHeight);
    statusBar1_->setVisible(running);
}

void frmSearch::updateSearchEnabled() {
    // Enabled only while idle with non-empty text. A click delivered by the event pumping inside a
    // running scan therefore cannot start a nested search.
    command1_->setEnabled(state_ == State::Idle && !combo1_->currentText().isEmpty());
}

void frmSearch::refuse(const std::u32string& message) {
    controller_.host().showMessage(message, MessageButtons::OK, MessageIcon::Exclamation, AppTitle,
                                   DefaultButton::First);
    // The refusal comes before state_ leaves Idle, so only the button changes made by search need
    // undoing here.
    command4_->setEnabled(false);
    updateSearchEnabled();
    combo1_->setFocus();
    combo1_->lineEdit()->selectAll();
}

void frmSearch::search() {
    romaji_->finish();
    // Repeats the button's condition for the Enter key path in keyPressEvent.
    if (state_ != State::Idle || combo1_->currentText().isEmpty()) return;
    const std::u32string pattern = NormaliseWildcardPattern(combo1_->currentText().toStdU32String());
    // Stored before the plan is checked, so even a refused pattern is what the next opening shows.
    controller_.LastWildcardPattern = pattern;
    command4_->setEnabled(true);
    command4_->setFocus();
    command1_->setEnabled(false);

    const WildcardPlan plan = PrepareWildcardSearch(pattern);
    if (plan.refusal != WildcardRefusal::None) {
        refuse(wildcardRefusalMessage(plan.refusal));
        return;
    }

    // From here on, close, done and Esc only request a stop, until state_ returns to Idle at the
    // end of this method.
    state_ = State::Running;
    controller_.setBusy(true);
    setRunningLayout(true);
    command2_->setEnabled(false);
    info_->setText(QStringLiteral("検索しています..."));
    // list2_ hides the area while list1_ is cleared and later refilled.
    list2_->show();
    list2_->raise();
    list1_->hide();
    list1_->clear();

    // The pattern goes to the top of the history.
    std::vector<std::u32string> history;
    for (int i = 0; i < combo1_->count(); ++i) history.push_back(combo1_->itemText(i).toStdU32String());
    pushHistory(history, pattern);
    // Signals are blocked so clearing and refilling the items fires no editTextChanged or
    // textActivated handlers midway.
    combo1_->blockSignals(true);
    combo1_->clear();
    for (const auto& p : history) combo1_->addItem(qs(p));
    combo1_->setEditText(qs(pattern));
    combo1_->blockSignals(false);

    WildcardCallbacks callbacks;
    callbacks.progress = [this](int64_t value, int64_t max) {
        // QProgressBar takes int, so both numbers are clamped; a maximum of 5,000,000,000 shows as
        // 2,147,483,647.
        progressBar1_->setRange(0, static_cast<int>(std::min<int64_t>(max, INT32_MAX)));
        progressBar1_->setValue(static_cast<int>(std::min<int64_t>(value, INT32_MAX)));
    };
    callbacks.yield = [this] {
        // The only place the event loop runs during the scan. Returning true hands StopRequested,
        // set by requestStop, back to RunWildcardSearch.
        QCoreApplication::processEvents();
        return state_ == State::StopRequested;
    };
    const WildcardOutcome outcome =
        RunWildcardSearch(controller_.database(), plan, controller_.searches().engine(), callbacks);

    QStringList words;
    words.reserve(static_cast<int>(outcome.words.size()));
    // Whatever words the outcome holds are shown, whether the scan ran to the end or was stopped.
    for (const auto& w : outcome.words) words << qs(w);
    list1_->addItems(words);
    list1_->show();
    list2_->hide();
    info_->setText(qs(wildcardInfoText(outcome)));
    progressBar1_->setValue(0);
    playWildcardSound(outcome, [this](std::u32string_view name) { return controller_.session().PlaySoundEvent(name); });

    command2_->setEnabled(true);
    // No row is current afterwards, so the menu's copy and look-up actions stay disabled until a
    // row is picked.
    list1_->clearSelection();
    list1_->setCurrentRow(-1);
    list1_->scrollToTop();
    // state_ becomes Idle only after the lists are refilled; a close ignored during the scan must
    // be repeated by the user.
    state_ = State::Idle;
    controller_.setBusy(false);
    updateSearchEnabled();
    command4_->setEnabled(false);
    combo1_->setFocus();
}

void frmSearch::requestStop() {
    // Only Running moves on, so repeated stop presses, or one while idle, change nothing.
    if (state_ == State::Running) state_ = State::StopRequested;
}

void frmSearch::copySelected() {
    QListWidgetItem* item = list1_->currentItem();
    // When no row is selected, the host is handed an empty string.
    controller_.host().setClipboardText(item && item->isSelected() ? item->text().toStdU32String() : std::u32string());
    list1_->setFocus();
}

void frmSearch::copyAll() {
    controller_.host().setBusy(true);
    std::u32string text;
    // Every word is followed by CR LF, the last one included: "a" and "b" give "a\r\nb\r\n".
    for (int i = 0; i < list1_->count(); ++i) text += list1_->item(i)->text().toStdU32String() + U"\r\n";
    controller_.host().setClipboardText(text);
    controller_.host().setBusy(false);
}

void frmSearch::showMenu(const QPoint& globalPos) {
    const bool any = list1_->count() > 0;
    // A current item can exist without being selected, for example after clearSelection, so both
    // conditions are needed.
    const bool selected = any && list1_->currentItem() && list1_->currentItem()->isSelected();
    mnuRightCopy_->setEnabled(selected);
    mnuRightYahoo_->setEnabled(selected);
    mnuRightCopyAll_->setEnabled(any);
    menu_->exec(globalPos);
}

void frmSearch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc stops a running scan and closes the window only when idle.
        if (state_ != State::Idle)
            requestStop();
        else
            close();
        return;
    }
    // Enter inside the list is not a search; eventFilter also swallows it there.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !list1_->hasFocus()) {
        if (command1_->isEnabled()) search();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == combo1_ || watched == combo1_->lineEdit()) && event->type() == QEvent::FocusIn) {
        command1_->setDefault(true);
    } else if (watched == list1_) {
        if (event->type() == QEvent::FocusIn) {
            // While the list has focus, the search button stops being default, so Enter on a row
            // does not start a search.
            command1_->setDefault(false);
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const bool ctrl = k->modifiers() & Qt::ControlModifier;
            if (ctrl && k->key() == Qt::Key_C) {
                copySelected();
                return true;
            }
            if (ctrl && k->key() == Qt::Key_D) {
                if (QListWidgetItem* item = list1_->currentItem()) controller_.lookUp(item->text().toStdU32String());
                return true;
            }
            // The menu key opens the menu at the list's top-left corner, not at the current row.
            if (k->key() == Qt::Key_Menu) {
                showMenu(list1_->mapToGlobal(QPoint(0, 0)));
                return true;
            }
            // Swallowed so that Enter on a row reaches neither the dialog's default button nor
            // keyPressEvent.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return true;
        }
    } else if (watched == list1_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::RightButton) {
                // A right press selects the row under the pointer; a press on empty space keeps
                // the current row.
                if (QListWidgetItem* item = list1_->itemAt(m->position().toPoint())) list1_->setCurrentItem(item);
                list1_->setFocus(Qt::MouseFocusReason);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::RightButton) {
                // The menu opens on the release, with the row already chosen by the press.
                showMenu(m->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu) {
            // The ContextMenu event is swallowed so the release handler stays the only way the
            // menu opens by mouse.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSearch::closeEvent(QCloseEvent* event) {
    if (state_ != State::Idle) {
        // A close during a search only stops it.
        requestStop();
        event->ignore();
        return;
    }
    saveHistory();
    QDialog::closeEvent(event);
}

void frmSearch::saveHistory() {
    std::vector<std::u32string> history;
    for (int i = 0; i < combo1_->count(); ++i) history.push_back(combo1_->itemText(i).toStdU32String());
    controller_.session().settings().SearchHistory = joinHistory(history);
}

void frmSearch::done(int result) {
    // QDialog::done is reached by reject and accept without passing closeEvent, so it keeps the
    // same rule: stop first, save and close only when idle.
    if (state_ != State::Idle) {
        requestStop();
        return;
    }
    saveHistory();
    QDialog::done(result);
}

}  // namespace kelvane::app
