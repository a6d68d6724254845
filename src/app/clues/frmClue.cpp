/*
 * Runs a modal editor over the rows of a core ClueEditor, which owns the words, the clues and the
 * selection. The dialog only mirrors the editor's state: a two-column tree whose item indexes
 * equal the editor's row indexes, a QLineEdit laid over the selected row's clue cell, and a list
 * of remembered clues. Keys from the text box and the tree reach eventFilter, which hands them to
 * the editor. Each move then runs through afterMove, which redraws rows, text box, status,
 * suggestions and the owner's grid. OK and Cancel set closing_ before the editor decides, so the
 * focus-out commit cannot run during the close; both then save the geometry in twips.
 */
#include "frmClue.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ClueKeys.h"
#include "RomajiInput.h"
#include "clues/ListWindows.h"
#include "commands/CommandName.h"
#include "session/Session.h"

namespace kelvane::app {

namespace {

using Action = frmClue::MenuAction;

// One entry of a menu table; buildMenus turns each entry into a QAction that calls runCommand with
// its action.
struct MenuCommand {
    std::string_view name;  // empty: a separator
    const char32_t* caption;
    const char32_t* keys;  // key names shown after the caption
    Action action;
};

// An empty name makes buildMenus add a separator and no action, so its Action::Next is never run.
constexpr MenuCommand Separator{{}, nullptr, nullptr, Action::Next};

// The order of the table is the order of the menu; the key names are shown only, since eventFilter
// passes the real keys to the editor.
constexpr MenuCommand MoveCommands[] = {
    {cmd::tool::MoveNext, U"次へ(&N)", U"Down, Enter", Action::Next},
    {cmd::tool::MoveBlank, U"次のブランク(&B)", U"Ctrl+Down, Ctrl+Enter", Action::NextBlank},
    {cmd::tool::MovePrev, U"前へ(&P)", U"Up, Shift+Enter", Action::Prev},
    {cmd::tool::MovePrevBlank, U"前のブランク(&K)", U"Ctrl+Up, Shift+Ctrl+Enter", Action::PrevBlank},
    Separator,
    {cmd::tool::MovePageDown, U"次のページ(&D)", U"PageDown", Action::PageDown},
    {cmd::tool::MovePageUp, U"前のページ(&U)", U"PageUp", Action::PageUp},
    Separator,
    {cmd::tool::MoveDown, U"タテのカギ(&T)", U"F2", Action::DownClues},
    {cmd::tool::MoveAcross, U"ヨコのカギ(&Y)", U"F3", Action::AcrossClues},
};
constexpr MenuCommand EditCommands[] = {
    {cmd::tool::EditUndo, U"元に戻す(&U)", U"Ctrl+Z", Action::Undo},
    Separator,
    {cmd::tool::EditCircle, U"○○○ の挿入(&C)", U"F5", Action::Circle},
    {cmd::tool::EditLine, U"─── の挿入(&L)", U"Shift+F5", Action::Line},
    Separator,
    {cmd::tool::EditSelectAll, U"すべて選択(&A)", U"Ctrl+A", Action::SelectAll},
};
constexpr MenuCommand DictionaryCommands[] = {
    {cmd::tool::DictionaryWeb, U"国語辞典を引く(&Y)", U"Ctrl+D", Action::LookUp},
};

// Falls back to the primary screen when the widget is null (parent may be) or not yet placed on a
// screen.
QScreen* screenOf(const QWidget* w) {
    if (w && w->screen()) return w->screen();
    return QGuiApplication::primaryScreen();
}

}  // namespace

// The editor is made before any widget, because fill(), the lambdas and afterMove all read it;
// buildMenus and fill must run before the saved geometry and the first afterMove.
frmClue::frmClue(Session& session, ClueLibrary* library, const std::u32string& projectName, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmClue"));
    setWindowTitle(qs(ClueEditorCaption));
    setModal(true);
    // The minimum size is given in twips and divided down to pixels, as are the saved window
    // values.
    setMinimumSize(5000 / TwipsPerPixel, 2500 / TwipsPerPixel);

    editor_ = std::make_unique<ClueEditor>(session_);
    // The library pointer may be null; the RememberClues setting is passed on to the editor with
    // it.
    editor_->setLibrary(library, projectName, session_.settings().settings.RememberClues);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    outer->setMenuBar(menuBar_);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(2, 2, 4, 2);
    body->setSpacing(8);
    outer->addLayout(body, 1);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setColumnCount(2);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setAllColumnsShowFocus(true);
    list_->setHeaderLabels({qs(U"ワード"), qs(ClueRulerText)});
    list_->header()->setStretchLastSection(true);
    list_->header()->setSectionsMovable(false);
    // The same monospace font is used for the ruler header of column 1, the rows and Text1, so the
    // ruler and the typed clue have matching character widths.
    QFont ruler(QStringLiteral("ＭＳ ゴシック"));
    ruler.setStyleHint(QFont::Monospace);
    ruler.setPointSizeF(9.75);
    list_->headerItem()->setFont(1, ruler);
    list_->setFont(ruler);
    body->addWidget(list_, 1);

    // As a child of the viewport, Text1 takes the viewport coordinates that visualItemRect
    // returns; it stays hidden until afterMove finds a selected row.
    text1_ = new QLineEdit(list_->viewport());
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setToolTip(qs(ClueToolTip));
    text1_->setFont(ruler);
    text1_->setTextMargins(4, 0, 0, 0);
    text1_->setFrame(false);
    text1_->hide();
    // textEdited fires only for user edits, so the setText calls in afterMove and choose do not
    // feed back into the editor.
    connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) {
        editor_->setText(t.toStdU32String());
        refreshLibrary();
    });

    auto* side = new QVBoxLayout;
    side->setSpacing(4);
    // Enter, Tab and the arrows move between the rows; Alt+O is the keyboard's way to OK.
    ok_ = new QPushButton(QStringLiteral("OK(&O)"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    cancel_ = new QPushButton(qs(U"キャンセル"), this);
    cancel_->setObjectName(QStringLiteral("Command2"));
    command3_ = new QPushButton(this);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->hide();
    // With autoDefault off, Enter in Text1 does not press OK; the editor takes Enter as a move.
    for (QPushButton* b : {ok_, cancel_, command3_}) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    // Tab and Enter in the clue box move between the words, so the list has a key of its own.
    libraryLabel_ = new QLabel(qs(U"以前のカギ(&R)"), this);
    libraryLabel_->setObjectName(QStringLiteral("LibraryLabel"));
    side->addSpacing(8);
    side->addWidget(libraryLabel_);
    library_ = new QListWidget(this);
    library_->setObjectName(QStringLiteral("LibraryList"));
    library_->setToolTip(qs(U"このワードに以前書いたカギです。ダブルクリックか Enter で入力します。"));
    library_->setMinimumWidth(160);
    libraryLabel_->setBuddy(library_);
    side->addWidget(library_, 1);
    body->addLayout(side);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar2"));
    status->setSizeGripEnabled(true);
    modifiedPanel_ = new QLabel(this);
    modifiedPanel_->setObjectName(QStringLiteral("Modified"));
    modifiedPanel_->setMinimumWidth(70);
    infoPanel_ = new QLabel(this);
    infoPanel_->setObjectName(QStringLiteral("Info"));
    status->addWidget(modifiedPanel_);
    status->addWidget(infoPanel_, 1);
    outer->addWidget(status);

    connect(ok_, &QPushButton::clicked, this, &frmClue::acceptOk);
    connect(cancel_, &QPushButton::clicked, this, &frmClue::reject);
    // The clicked item's index is the editor's row index; the editor decides the selection, and
    // afterMove reads it back.
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        editor_->select(list_->indexOfTopLevelItem(item));
        afterMove();
    });
    // The box does not follow the list by itself, so it is placed again when a column is resized
    // or the list scrolls.
    connect(list_->header(), &QHeaderView::sectionResized, this, [this] { placeTextBox(); });
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeTextBox(); });
    // Does nothing while no row is being edited; otherwise the chosen clue replaces the text in
    // both Text1 and the editor, and the suggestions are rebuilt for the new text.
    auto choose = [this](QListWidgetItem* item) {
        if (!item || !editor_->editing()) return;
        text1_->setText(item->text());
        editor_->setText(item->text().toStdU32String());
        text1_->setFocus();
        text1_->setCursorPosition(0);
        refreshLibrary();
    };
    connect(library_, &QListWidget::itemDoubleClicked, this, choose);
    connect(library_, &QListWidget::itemActivated, this, choose);

    // Key presses in both widgets, and Text1's focus-out, go through eventFilter below.
    text1_->installEventFilter(this);
    list_->installEventFilter(this);
    // Romaji typed into a clue become kana in the input bar's mode. Installed after the editor's
    // own filter so that it sees the keys first and finishes its letters before Enter or a move.
    romaji_ = RomajiInput::attach(text1_, [this] { return session_.InputMode(); });

    buildMenus();
    fill();

    // The saved place and size, and the word column's width.
    const WindowSettings& w = session_.settings().window;
    // The saved values are offsets from the screen's available area, the same measure saveGeometry
    // writes.
    const QRect screen = screenOf(parent)->availableGeometry();
    const WindowRect r = placeSavedWindow(w.ClueLeft, w.ClueTop, w.ClueWidth, w.ClueHeight, ClueEditorDefaultWidth,
                                          ClueEditorDefaultHeight, {screen.width(), screen.height()});
    // A saved size below the dialog's minimum is raised to it.
    resize(std::max(r.width, minimumWidth()), std::max(r.height, minimumHeight()));
    move(screen.left() + r.left, screen.top() + r.top);
    // A saved width of zero or less means none was saved; 160 pixels is used instead.
    list_->setColumnWidth(0, w.ClueColumn1 > 0 ? w.ClueColumn1 : 160);

    // With no words, every menu entry is disabled; runCommand returns early for the same case.
    if (!editor_->hasWords()) {
        for (QAction* menu : menuBar_->actions())
            if (menu->menu())
                for (QAction* a : menu->menu()->actions()) a->setEnabled(false);
    }
    // The first row is shown before the dialog opens; showEvent runs afterMove again once the
    // widgets have real sizes.
    afterMove();
}

frmClue::~frmClue() = default;

// Each table becomes one top-level menu; the action is captured by value, so each QAction keeps
// its own command.
void frmClue::buildMenus() {
    auto addMenu = [this](std::string_view name, const char32_t* caption, const MenuCommand* begin,
                          const MenuCommand* end) {
        QMenu* menu = menuBar_->addMenu(qs(caption));
        menu->setObjectName(qn(name));
        for (const MenuCommand* c = begin; c != end; ++c) {
            if (c->name.empty()) {
                menu->addSeparator();
                continue;
            }
            // The keys are handled by the in-place editor; the menu shows their names.
            QAction* a = menu->addAction(qs(c->caption) + QLatin1Char('\t') + qs(c->keys));
            a->setObjectName(qn(c->name));
            const Action action = c->action;
            connect(a, &QAction::triggered, this, [this, action] { runCommand(action); });
        }
    };
    addMenu(cmd::tool::Move, U"移動(&M)", std::begin(MoveCommands), std::end(MoveCommands));
    addMenu(cmd::tool::Edit, U"編集(&E)", std::begin(EditCommands), std::end(EditCommands));
    addMenu(cmd::tool::Dictionary, U"辞書(&D)", std::begin(DictionaryCommands), std::end(DictionaryCommands));
}

// One tree item per editor row, in the same order, which refreshRows, afterMove, placeTextBox and
// the click handler all rely on; header rows are bold and get the Down or Across icon.
void frmClue::fill() {
    list_->clear();
    QFont bold = list_->font();
    bold.setBold(true);
    for (const ClueRow& row : editor_->rows()) {
        auto* item = new QTreeWidgetItem(list_, {qs(row.text), qs(row.clue)});
        item->setData(0, Qt::UserRole, qs(row.key));
        if (row.isHeader()) {
            item->setFont(0, bold);
            item->setIcon(
                0, listIcon(row.kind == ClueRowKind::DownHeader ? QStringLiteral("Down") : QStringLiteral("Across")));
        }
    }
}

// Only the clue column is rewritten, and only where it differs; the loop stops at the shorter of
// the tree and the editor's rows.
void frmClue::refreshRows() {
    const auto& rows = editor_->rows();
    for (int i = 0; i < list_->topLevelItemCount() && i < static_cast<int>(rows.size()); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        const QString clue = qs(rows[static_cast<std::size_t>(i)].clue);
        if (item->text(1) != clue) item->setText(1, clue);
    }
}

// pageRows is the viewport height less 4, divided by the row height, less 2, and never below 1.
// Example: a 404-pixel viewport with 20-pixel rows gives 400 / 20 − 2 = 18 rows. firstVisible is 0
// when no row is at the top left.
ClueListView frmClue::listView() const {
    ClueListView view;
    const QModelIndex top = list_->indexAt(QPoint(1, 1));
    view.firstVisible = top.isValid() ? top.row() : 0;
    // At least 1, so an empty list cannot divide by zero.
    const int rowHeight = std::max(1, list_->sizeHintForRow(0));
    view.pageRows = std::max(1, (list_->viewport()->height() - 4) / rowHeight - 2);
    return view;
}

// Brings every view into line with the editor after any change of the selected row; all moves end
// here.
void frmClue::afterMove() {
    refreshRows();
    const int row = editor_->selected();
    if (row >= 0) {
        QTreeWidgetItem* item = list_->topLevelItem(row);
        list_->setCurrentItem(item);
        // A row the editor asks for goes to the top of the view; otherwise the list scrolls only
        // as far as the selected row needs.
        if (const auto top = editor_->takeScrollToTop())
            list_->scrollToItem(list_->topLevelItem(*top), QAbstractItemView::PositionAtTop);
        else {
            // The first word of a group brings its header into sight with it (タテのカギ above the
            // first word when the editor opens or a move wraps around).
            const auto& rows = editor_->rows();
            // The row > 0 test keeps the index in range for the first row.
            if (row > 0 && rows[static_cast<std::size_t>(row - 1)].isHeader())
                list_->scrollToItem(list_->topLevelItem(row - 1));
            list_->scrollToItem(item);
        }
        // Text1 shows the editor's text with the cursor at the start and nothing selected.
        text1_->setText(qs(editor_->text()));
        text1_->setCursorPosition(0);
        text1_->deselect();
        placeTextBox();
        text1_->show();
        text1_->setFocus();
    } else {
        text1_->hide();
        ok_->setFocus();
    }
    refreshStatus();
    refreshLibrary();
    // The word is selected in the main grid; let it repaint.
    if (QWidget* owner = parentWidget()) owner->update();
}

// The box starts just right of column 0, less the header's horizontal scroll. Example: a 160-pixel
// column 0, no scroll and a 500-pixel viewport give left 161 and 335 pixels free; a 400-pixel
// column 1 is then cut to min(403, 335) = 335, and nothing goes below 32.
void frmClue::placeTextBox() {
    const int row = editor_->selected();
    if (row < 0 || !editor_->editing()) return;
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!item) return;
    const QRect cell = list_->visualItemRect(item);
    const int left = list_->columnWidth(0) + 1 - list_->header()->offset();
    const int available = list_->viewport()->width() - left - 4;
    const int width = std::max(32, std::min(list_->columnWidth(1) + 3, available));
    text1_->setGeometry(left, cell.top(), width, cell.height());
}

void frmClue::refreshStatus() {
    modifiedPanel_->setText(qs(editor_->modifiedPanel()));
    infoPanel_->setText(qs(editor_->infoPanel()));
}

// The suggestions depend on the current row and text, so callers rebuild them after every change
// of either; the list is disabled when empty.
void frmClue::refreshLibrary() {
    library_->clear();
    for (const LibraryClue& c : editor_->suggestions()) {
        auto* item = new QListWidgetItem(qs(c.clue), library_);
        item->setToolTip(qs(c.project + U"  " + c.date));
    }
    library_->setEnabled(library_->count() > 0);
    if (library_->count() > 0) library_->setCurrentRow(0);  // Enter takes the newest at once
}

// Ignored for empty text or while the box is hidden. QLineEdit::insert replaces any selection at
// the cursor, and the result is copied to the editor.
void frmClue::insertText(const std::u32string& text) {
    if (text.empty() || !text1_->isVisible()) return;
    text1_->insert(qs(text));
    editor_->setText(text1_->text().toStdU32String());
    refreshLibrary();
}

// The view is taken before the move, since page moves count from the rows visible now. Edit
// commands return without afterMove, which would reset Text1's cursor and selection.
void frmClue::runCommand(MenuAction action) {
    if (!editor_->hasWords()) return;
    const ClueListView view = listView();
    switch (action) {
        case Action::Next:
            editor_->moveNext();
            break;
        case Action::NextBlank:
            editor_->moveNextBlank();
            break;
        case Action::Prev:
            editor_->movePrev();
            break;
        case Action::PrevBlank:
            editor_->movePrevBlank();
            break;
        case Action::PageDown:
            editor_->movePageDown(view);
            break;
        case Action::PageUp:
            editor_->movePageUp(view);
            break;
        case Action::DownClues:
            editor_->moveDownClues();
            break;
        case Action::AcrossClues:
            editor_->moveAcrossClues();
            break;
        case Action::Undo:
            // Uses the line edit's own undo history, then copies the result to the editor.
            text1_->undo();
            editor_->setText(text1_->text().toStdU32String());
            return;
        case Action::Circle:
            insertText(editor_->circleText());
            return;
        case Action::Line:
            insertText(ClueLineText);
            return;
        case Action::SelectAll:
            text1_->selectAll();
            return;
        case Action::LookUp:
            if (const ClueRow* row = editor_->selectedRow()) emit lookUpRequested(qs(row->text));
            return;
    }
    afterMove();
}

// Keys are tried in order: Esc cancels, list-only keys start editing, a modified D looks up, and
// the rest go to the editor. Keys the editor does not use return false, so the widget handles them
// as usual.
bool frmClue::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == text1_ || watched == list_) && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        const KeyInput key = clueKeyOf(e);
        if (key.key == Key::Escape) {
            reject();
            return true;
        }
        // With the list focused and no modifier, F2, Enter or Tab opens the list's current row, or
        // the editor's own selection when the list has no current row.
        if (watched == list_ && (key.key == Key::F2 || key.key == Key::Enter || key.key == Key::Tab) &&
            !text1_->hasFocus() && editor_->hasWords() && key.modifiers == Modifiers{}) {
            const int current = list_->currentIndex().row();
            editor_->select(current >= 0 ? current : editor_->selected());
            afterMove();
            return true;
        }
        // Any modifier with D looks the word up while the list has the focus.
        if (watched == list_ && e->key() == Qt::Key_D && e->modifiers() != Qt::NoModifier) {
            runCommand(Action::LookUp);
            return true;
        }
        // A used key inserts text, looks up the word, or has moved the selection, which afterMove
        // then shows.
        const ClueKeyResult result = editor_->keyPressed(key, listView());
        if (!result.used) return false;
        if (!result.insert.empty())
            insertText(result.insert);
        else if (result.lookUp)
            runCommand(Action::LookUp);
        else
            afterMove();
        return true;
    }
    // The commit is skipped while closing_ is set, so OK and Cancel alone decide what becomes of
    // the text.
    if (watched == text1_ && event->type() == QEvent::FocusOut && !closing_) {
        // Leaving the in-place editor keeps what was typed.
        editor_->setText(text1_->text().toStdU32String());
        editor_->commitText();
        refreshRows();
        refreshStatus();
    }
    return QDialog::eventFilter(watched, event);
}

// closing_ is set before editor_->ok(), so the focus-out caused by closing does not commit again.
void frmClue::acceptOk() {
    romaji_->finish();  // letters still being composed become kana before the clue is taken
    editor_->setText(text1_->text().toStdU32String());
    closing_ = true;
    editor_->ok();
    saveGeometry();
    accept();
}

// The editor may refuse the cancel; the dialog then stays open, closing_ is cleared and the
// current row is shown again.
void frmClue::reject() {
    editor_->setText(text1_->text().toStdU32String());
    closing_ = true;
    if (!editor_->cancel()) {
        closing_ = false;
        afterMove();
        return;
    }
    saveGeometry();
    QDialog::reject();
}

// The close box goes through reject; a close event is only let through while closing_ is set.
void frmClue::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    reject();
}

void frmClue::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeTextBox();
}

void frmClue::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    afterMove();
}

// Stores the place as offsets from the screen's available area, in twips, as the constructor reads
// them; the column width is clamped to 1..32767 to fit int16_t.
void frmClue::saveGeometry() {
    WindowSettings& w = session_.settings().window;
    const QRect screen = screenOf(this)->availableGeometry();
    const QRect frame = geometry();
    w.ClueLeft = (frame.left() - screen.left()) * TwipsPerPixel;
    w.ClueTop = (frame.top() - screen.top()) * TwipsPerPixel;
    w.ClueWidth = frame.width() * TwipsPerPixel;
    w.ClueHeight = frame.height() * TwipsPerPixel;
    w.ClueColumn1 = static_cast<int16_t>(std::clamp(list_->columnWidth(0), 1, 32767));
}

}  // namespace kelvane::app
