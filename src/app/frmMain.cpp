/*
 * The main window routes keys, mouse actions, input-method text and drops into the Session, then
 * brings the frame up to date. The constructor builds the widgets, hooks the host callbacks,
 * creates the command set and the dictionary, print, fill and clue controllers, and starts the
 * timers. load() must follow it: it reads the settings and creates the document lifecycle, the
 * NumCro commands and the game windows, which stay null before then. After each input or command,
 * syncAfterInput refreshes the input bar, the dead-end marks, the grid, the status label, the
 * command enabling and the caption, and shows any popup the session asked for. dialogDepth_ counts
 * nested modal dialogs so that only the outermost one stops and restarts the cursor blink.
 */
#include "frmMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include "Fonts.h"
#include "GridView.h"
#include "InputBar.h"
#include "QtHost.h"
#include "QtKeys.h"
#include "clues/ClueWindows.h"
#include "commands/CommandName.h"
#include "commands/CommandSet.h"
#include "dialogs/frmProperty.h"
#include "dialogs/frmResize.h"
#include "dictionary/DictionaryController.h"
#include "files/DataFolder.h"
#include "fill/FillController.h"
#include "frmZoom.h"
#include "game/GamePlay.h"
#include "game/GameView.h"
#include "game/GameWindows.h"
#include "numcro/NumCroCommands.h"
#include "print/PrintController.h"
#include "session/DocumentFiles.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "view/Frame.h"
#include "view/GridGeometry.h"
#include "view/Sounds.h"
#include "view/Zoom.h"

// The program's icon is compiled into the static app library; registered by hand before use.
static void initDesktopResources() { Q_INIT_RESOURCE(desktop); }

namespace kelvane::app {

namespace {

// Converts the session's UTF-32 strings for Qt widgets.
QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }

}  // namespace

// The order matters. The host gets the window and the session before any callback is hooked.
// commands_ must exist before setupZoomBox (its tool bar) and connectCommands. The dictionary
// controller must exist before the fill controller, which is given a reference to it.
frmMain::frmMain(Session& session, QtHost& host, const QString& appDir, QWidget* parent)
    : QMainWindow(parent), session_(session), host_(host), appDir_(appDir) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(qs(AppTitle));
    // Every window of the program carries its icon: the installed theme's, else the built-in one
    // (a portable folder or the build tree has no theme icon).
    if (QApplication::windowIcon().isNull()) {
        initDesktopResources();
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.example.kelvane.Kelvane"),
                                                     QIcon(QStringLiteral(":/desktop/kelvane.svg"))));
    }
    host_.setWindow(this);
    host_.setSession(&session_);
    buildFrame();
    connectHost();

    commands_ = new CommandSet(session_, this);
    commands_->install();
    setupZoomBox();
    connectCommands();

    // The dictionary side takes the search commands through the session's hooks.
    dictionary_ = new DictionaryController(session_, host_, this, this);
    // The dictionary side repaints or scrolls through the same path as user input, and stops the
    // cursor blink when the main cursor loses the focus.
    dictionary_->mainViewChanged = [this](bool scroll) { syncAfterInput(scroll); };
    dictionary_->mainCursorInactive = [this] { StopBlink(); };

    // Page setup, print preview, printing and the exports.
    printing_ = new PrintController(session_, *commands_, workArea_, this);
    printing_->dialogStarting = [this] { enterDialogState(); };
    printing_->dialogFinished = [this] { leaveDialogState(); };
    // Preview mode hides the work area and the input bar. Leaving preview resyncs the view without
    // scrolling and gives the keys back to the input bar.
    printing_->modeChanged = [this] {
        LayoutFrame();
        workArea_->setVisible(!session_.PreviewMode);
        text1_->setVisible(!session_.PreviewMode);
        if (!session_.PreviewMode) {
            syncAfterInput(false);
            text1_->setFocus();
        }
    };

    // 自動で埋める, and the marks of the runs no word can fill any more.
    fill_ = new FillController(session_, *dictionary_, this, this);
    // The fill controller emits this after its check changes the marks. The grid takes the current
    // cell list from deadEndCells().
    connect(fill_, &FillController::deadEndsChanged, this,
            [this] { gridView()->setDeadEndCells(fill_->deadEndCells()); });
    clues_ = new ClueWindows(session_, host_, this, commands_);
    // A clue window change is handled like an input: sync, optionally scroll, and a steady cursor.
    connect(clues_, &ClueWindows::mainViewChanged, this, [this](bool scroll) {
        syncAfterInput(scroll);
        StopBlink();  // the grid shows a selection (or the list window has the focus)
    });

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Each timeout advances the cursor blink by one phase.
    timer1_->setInterval(500);
    connect(timer1_, &QTimer::timeout, this, &frmMain::blinkTick);

    // The crash backup is written a little while after the edits stop.
    backupTimer_ = new QTimer(this);
    // Ticks every second and passes the current time to backupTick, which decides whether a backup
    // is due. lifecycle_ is null until load(), hence the check.
    backupTimer_->setInterval(1000);
    connect(backupTimer_, &QTimer::timeout, this, [this] {
        if (lifecycle_) lifecycle_->backupTick(BackupScheduler::Clock::now());
    });
}

// Children are deleted in creation order after this body, so the fill controller and the game
// windows are deleted here by hand before the dictionaries and the session state they use. The
// host callbacks are cleared so the host cannot call back into a half-destroyed window. The
// handlers that capture this are then removed from the session's registry.
frmMain::~frmMain() {
    // The last word of the program: "QuitGame" after a game, "Quit" otherwise.
    if (loaded_) playSound(session_.document().GameMode ? U"QuitGame" : U"Quit");
    // The dead-end check unhooks itself from the dictionaries whose database it reads: it goes
    // before them (the children go in the order they were made, the dictionaries first).
    delete fill_;
    // Cleared so the `if (fill_)` checks in syncAfterInput skip the deleted controller.
    fill_ = nullptr;
    // The game leaves the session and the lifecycle before they go.
    delete game_;
    game_ = nullptr;
    host_.setWindow(nullptr);
    host_.onCellChanged = nullptr;
    host_.onRepaintAll = nullptr;
    host_.onPaletteButtonChanged = nullptr;
    host_.onEnablingChanged = nullptr;
    host_.onCaptionChanged = nullptr;
    host_.dialogStarting = nullptr;
    host_.dialogFinished = nullptr;
    host_.setSession(nullptr);
    // The NumCro commands were given the lifecycle and the dictionary searches, so they are
    // released before those members and children go.
    numcro_.reset();
    unregisterCommands();
}

GridView* frmMain::gridView() const { return workArea_->grid(); }

void frmMain::buildFrame() {
    frame_ = new QWidget(this);
    frame_->setObjectName(QStringLiteral("Frame"));
    setCentralWidget(frame_);
    // The filter lets eventFilter relayout the frame on each resize of the central widget.
    frame_->installEventFilter(this);

    // The separator lines: one-pixel strips in a dark and a light shade.
    auto line = [this](const char* name, QPalette::ColorRole role) {
        auto* f = new QFrame(frame_);
        f->setObjectName(QLatin1String(name));
        f->setFrameShape(QFrame::NoFrame);
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, p.color(role));
        f->setPalette(p);
        return f;
    };
    line1_ = line("Line1", QPalette::Mid);
    line2_ = line("Line2", QPalette::Light);
    line5_ = line("Line5", QPalette::Mid);
    line6_ = line("Line6", QPalette::Light);

    label2_ = new QLabel(frame_);
    label2_->setObjectName(QStringLiteral("Label2"));

    shape1_ = new QFrame(frame_);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape1_->setLineWidth(1);
    shape1_->setAutoFillBackground(true);

    text1_ = new InputBar(frame_);
    // The Apps key and the right button belong to the grid's menus, not to a line-edit menu.
    text1_->setContextMenuPolicy(Qt::PreventContextMenu);
    // The input bar passes its keys here first; handleKey's return value says whether the key was
    // used.
    text1_->keyHandler = [this](QKeyEvent* e) { return handleKey(e); };
    text1_->isOpen = [this] { return session_.InputBarOpen(); };
    text1_->keyReleaseHandler = [this](QKeyEvent* e) {
        session_.keyReleased(keyInputOf(e));
        syncAfterInput(false);
    };
    // Only a composition that starts with the bar closed is reported. No key event goes with it,
    // so the modifiers are read from the live keyboard state.
    text1_->compositionStarted = [this] {
        if (!session_.InputBarOpen()) {
            session_.compositionStarted(modifiersOf(QGuiApplication::queryKeyboardModifiers()));
            syncAfterInput(true);
        }
    };
    // Returns false while the bar is open, leaving the committed text to the line edit, whose
    // edits reach the session through textEdited. With the bar closed, the session takes the text
    // as typing on the grid.
    text1_->textCommitted = [this](const QString& text) {
        if (session_.InputBarOpen()) return false;
        session_.textTyped(text.toStdU32String());
        syncAfterInput(true);
        return true;
    };
    // textEdited fires only for user edits, not for setText, so syncInputBar writing the session's
    // text into the bar does not loop back here.
    connect(text1_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (session_.InputBarOpen()) session_.setInputBarText(text.toStdU32String());
    });

    label1_ = new QLabel(frame_);
    label1_->setObjectName(QStringLiteral("Label1"));
    // The filter turns a left click on this label into inputBarAreaClicked.
    label1_->installEventFilter(this);

    workArea_ = new WorkArea(session_, state_, frame_);
    GridView* grid = workArea_->grid();
    // After a grid click, the keys go to the input bar again and the blink phase restarts, so the
    // cursor shows at once at its new place.
    connect(grid, &GridView::gridMousePressed, this, [this](int x, int y, MouseButton b, Modifiers m, bool dbl) {
        session_.mousePressed(x, y, b, m, dbl);
        text1_->setFocus();
        resetBlinkPhase();
        syncAfterInput(true);
    });
    // Moves without the left button held are dropped before they reach the session.
    connect(grid, &GridView::gridMouseMoved, this, [this](int x, int y, double fx, double fy, bool left, Modifiers m) {
        if (!left) return;
        session_.mouseMoved(x, y, fx, fy, left, m);
        syncAfterInput(true);
    });
    connect(grid, &GridView::gridMouseReleased, this, [this](int x, int y, MouseButton b, Modifiers m) {
        session_.mouseReleased(x, y, b, m);
        syncAfterInput(false);
    });
    // Presses outside the grid reach the session as cell (-1, -1).
    connect(workArea_, &WorkArea::areaPressed, this, [this](MouseButton b, Modifiers m) {
        session_.mousePressed(-1, -1, b, m, false);
        text1_->setFocus();
        syncAfterInput(false);
    });
    // Only the first of several dropped files is opened.
    connect(workArea_, &WorkArea::filesDropped, this,
            [this](const QStringList& paths) { openDroppedFile(paths.first()); });
    connect(workArea_, &WorkArea::areaReleased, this, [this](MouseButton b, Modifiers m) {
        session_.mouseReleased(-1, -1, b, m);
        syncAfterInput(false);
    });
}

void frmMain::connectHost() {
    host_.onCellChanged = [this](int x, int y) { gridView()->updateCell(x, y); };
    host_.onRepaintAll = [this] {
        gridView()->repaintGrid();
        workArea_->layoutScrollBars();
    };
    host_.onEnablingChanged = [this] {
        // Host callbacks can arrive before the command set is created in the constructor; the
        // check covers that gap.
        if (commands_) commands_->refreshEnabling();
    };
    host_.onCaptionChanged = [this] { refreshCaption(); };
    host_.dialogStarting = [this] { enterDialogState(); };
    host_.dialogFinished = [this] { leaveDialogState(); };
}

void frmMain::connectCommands() {
    // Connected before the handlers are registered, so each triggered command ends in
    // afterCommand.
    connect(commands_, &CommandSet::commandTriggered, this, &frmMain::afterCommand);
    registerCommands();
    connect(commands_, &CommandSet::modalDialogStarting, this, &frmMain::enterDialogState);
    connect(commands_, &CommandSet::modalDialogFinished, this, &frmMain::leaveDialogState);
    connect(commands_, &CommandSet::designApplied, this, [this] {
        gridView()->repaintGrid();
        workArea_->applyWorkColor();
        workArea_->layoutScrollBars();
    });
    commands_->repaintGrid = [this] { gridView()->update(); };
}

void frmMain::setupZoomBox() {
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setToolTip(QStringLiteral("ズーム"));
    // The box is filled before it is placed. With no tool bar it is never placed, but its filters
    // and signals are still set.
    fillZoomBox(combo1_);
    combo1_->setMinimumContentsLength(5);
    combo1_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The combo takes the place of the placeholder action when there is one; otherwise it goes at
    // the end of the bar.
    if (QToolBar* bar = commands_->toolBar()) {
        if (QAction* place = commands_->zoomPlaceholder())
            bar->insertWidget(place, combo1_);
        else
            bar->addWidget(combo1_);
    }
    // Both the combo and its line edit are filtered, because the focus and key events reach the
    // line edit.
    combo1_->installEventFilter(this);
    combo1_->lineEdit()->installEventFilter(this);
    connect(combo1_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Text the program writes into the box must not apply a zoom again.
        if (settingZoomText_) return;
        // Text that does not parse as a zoom gives no value and leaves the zoom as it is.
        if (const auto z = view::ZoomTextValue(text.toStdU32String())) SetZoom(*z);
    });
    connect(combo1_, &QComboBox::textActivated, this, [this](const QString& text) {
        if (const auto z = view::ZoomTextValue(text.toStdU32String())) SetZoom(*z);
    });
}

// ---- Load -----------------------------------------------------------------------------

void frmMain::load(const QStringList& arguments, bool ctrlHeld) {
    Q_UNUSED(arguments);
    const std::string appDir = appDir_.toStdString();
    session_.AppDir = DataFolder(appDir);
    // The settings are read against the available screen, then the lifecycle, printing and NumCro
    // objects that depend on them are created in that order.
    session_.settings() = LoadSettings(appDir, availableScreen());
    auto& settings = session_.settings();
    lifecycle_ = std::make_unique<DocumentLifecycle>(session_, settingsFolder(appDir));
    printing_->setLifecycle(lifecycle_.get());
    numcro_ = std::make_unique<NumCroCommands>(session_, *lifecycle_, &dictionary_->searches());
    numcro_->openDictionaries = [this] { return dictionary_->OpenDictionaries(); };
    lifecycle_->recentFilesChanged = [this] {
        lifecycle_->storeRecentInSettings();
        commands_->refreshRecentFiles();
    };
    // The game windows need the lifecycle and the grid view, so they come after both.
    game_ = new GameWindows(session_, *lifecycle_, host_, *gridView(), this);
    connectGame();
    view::ApplyStartupSilence(settings.sound, ctrlHeld);
    playSound(U"Run");
    checkFontNames(settings);
    // A stored zoom out of range falls back to the normal zoom before it is shown in the box.
    if (!view::zoomInRange(settings.settings.Zoom)) settings.settings.Zoom = view::NormalZoom;
    showZoomInBox(settings.settings.Zoom);

    // A default document exists before the first layout and repaint, so every view below has a
    // board to show.
    session_.newDefaultDocument();

    workArea_->applyWorkColor();
    session_.CloseInputBar();
    session_.SetInputMode(InputKatakana);
    placeWindow();
    gridView()->repaintGrid();
    workArea_->scrollToOrigin();

    commands_->refreshRecentFiles();
    commands_->applyMode();
    ApplyKindToWindow();
    commands_->refreshEnabling();
    refreshCaption();
    syncInputBar();

    // The resize and state-change handlers only lay out the frame once loaded_ is set, so it is
    // set before show() delivers those events.
    loaded_ = true;
    show();
    LayoutFrame();
    // The label is set again after the startup opening, which may replace the document.
    label2_->setText(qs(session_.positionLabel()));
    // The file named on the command line (or the last one), then a backup to recover.
    lifecycle_->startupOpening(arguments.join(QLatin1Char(' ')).trimmed().toStdU32String(), true);
    afterDocumentChange();
    activateWindow();
    text1_->setFocus();
    label2_->setText(qs(session_.positionLabel()));
    timer1_->setInterval(500);
    StartBlink();
    backupTimer_->start();
}

void frmMain::connectGame() {
    // The palette, the check table and the answer field are the game's; the other tool
    // windows keep the handler they had.
    auto previous = commands_->toolWindowVisibility;
    // Keys the game does not own fall through to the handler that was installed before this one.
    commands_->toolWindowVisibility = [this, previous](const QString& key, bool visible) {
        if (game_ && game_->setWindowVisible(key, visible)) return;
        if (previous) previous(key, visible);
    };
    // Printing and exporting while playing use the distribution file's board: question
    // pages with their numbers, answer pages with the solution.
    printing_->playedBoard = [this]() -> std::optional<print::PrintBoard> {
        if (!game_ || !game_->play().active()) return std::nullopt;
        return print::PrintBoard::fromDistribution(game_->play().game().data());
    };
    connect(game_, &GameWindows::windowClosedByUser, this, [this](const QString& key) {
        commands_->toolWindowChanged(key, false);
        text1_->setFocus();
    });
    connect(game_, &GameWindows::focusMain, this, [this] { text1_->setFocus(); });
    connect(game_, &GameWindows::cursorMoved, this, [this] {
        // The cursor a palette or box click put somewhere shows in the second colour.
        state_.blinkPhase = 2;
        syncAfterInput(true);
    });
    connect(game_, &GameWindows::paletteTypeChanged, this, [this] {
        // The palette-type action group is indexed by the type number, so the matching item is
        // checked.
        const int type = session_.settings().window.PaletteType;
        if (QAction* a = commands_->action(qn(cmd::ViewPaletteType), type)) a->setChecked(true);
    });
}

// Does nothing before load(). The tooltip is the answer caption without its last four characters.
void frmMain::refreshGameCaptions() {
    if (!game_ || !lifecycle_) return;
    if (QAction* a = commands_->action(qn(cmd::FileCrp)))
        a->setText(qs(withoutLastExtension(fileNameOf(lifecycle_->state().CurrentPath)) + U".crp を開く(&C)"));
    const std::u32string caption = AnswerMenuCaption(game_->play().game());
    if (QAction* a = commands_->action(qn(cmd::ViewAnswer))) a->setText(qs(caption));
    if (QAction* b = commands_->toolButton(QStringLiteral("Answer")))
        b->setToolTip(qs(caption.substr(0, caption.size() - 4)));
}

// afterCommand compares the current shape with shownShape_ to notice a command that replaced or
// reshaped the document.
frmMain::DocumentShape frmMain::documentShape() const {
    const PuzzleDocument& doc = session_.document();
    DocumentShape shape{doc.GameMode, doc.PuzzleKind, doc.Width, doc.Height, {}};
    if (lifecycle_) shape.path = lifecycle_->state().CurrentPath;
    return shape;
}

// shownShape_ is updated first, so later comparisons in afterCommand start from the document now
// shown.
void frmMain::afterDocumentChange() {
    // A new, opened or replayed document may change the size, the kind and the mode.
    shownShape_ = documentShape();
    gridView()->repaintGrid();
    commands_->applyMode();
    ApplyKindToWindow();
    LayoutFrame();
    refreshCaption();
}

// ---- Input bar, blink and dialog state ------------------------------------------------

void frmMain::syncInputBar() {
    const bool open = session_.InputBarOpen();
    QPalette p = shape1_->palette();
    // An open bar is drawn white and a closed one in the button colour.
    p.setColor(QPalette::Window, open ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
    shape1_->setPalette(p);
    if (open) {
        // While the platform input method composes, the bar shows its own preedit text.
        const QString text = qs(session_.inputBarText() + session_.composingText());
        // The text is written only when it differs and no preedit is running, so the caret and the
        // input method's text are not reset.
        if (!text1_->composing() && text1_->text() != text) text1_->setText(text);
    } else if (!text1_->text().isEmpty()) {
        text1_->clear();
    }
    // Layout and blink change only when the bar opens or closes. A close during a dialog leaves
    // the blink to leaveDialogState.
    if (open != inputBarShownOpen_) {
        inputBarShownOpen_ = open;
        LayoutFrame();
        if (open) {
            StopBlink();
            workArea_->scrollToCursor();
        } else if (dialogDepth_ == 0) {
            StartBlink();
        }
    }
}

void frmMain::StartBlink() {
    // A popup menu is running modally; showPopupMenu restarts the blink after it closes.
    if (state_.popupOpen) return;
    state_.blinkPhase = 0;
    state_.blinkRunning = true;
    redrawCursor();
    timer1_->start();
}

void frmMain::StopBlink() {
    timer1_->stop();
    state_.blinkRunning = false;
    // Phase 2 is the same steady phase that resetBlinkPhase picks while the bar, the zoom box or a
    // dialog has the input.
    state_.blinkPhase = 2;
    redrawCursor();
}

void frmMain::blinkTick() {
    // While a selection is shown, the phase is not advanced.
    if (session_.selection().SelectionActive) return;
    state_.blinkPhase = view::NextBlinkPhase(state_.blinkPhase, session_.settings().option.BlinkCursor);
    redrawCursor();
}

void frmMain::redrawCursor() { gridView()->updateCursor(); }

void frmMain::enterDialogState() {
    // Only the outermost dialog closes the input bar and stops the blink; nested dialogs only
    // count.
    if (dialogDepth_++ == 0) {
        session_.CloseInputBar();
        syncInputBar();
        StopBlink();
    }
}

void frmMain::leaveDialogState() {
    // Only the last dialog to close restarts the blink. The `> 0` test keeps an unmatched call
    // from going below zero. While closing, the blink stays stopped.
    if (dialogDepth_ > 0 && --dialogDepth_ == 0 && !closing_) {
        StartBlink();
        text1_->setFocus();
    }
}

void frmMain::syncAfterInput(bool scroll) {
    syncInputBar();
    // Edits, selections and highlights may touch any cell: the visible part is repainted
    // (cheap: only what the work area shows is drawn).
    GridView* grid = gridView();
    // The dead-end check runs before the repaint, so a mark change it signals is drawn in the same
    // update.
    if (fill_) fill_->refreshDeadEnds();
    grid->update();
    grid->updateCursor();
    if (scroll) workArea_->scrollToCursor();
    label2_->setText(qs(session_.positionLabel()));
    commands_->refreshEnabling();
    refreshCaption();
    // Runs last because the menu runs modally and handles its command inside exec().
    showPopupMenu();
}

void frmMain::showPopupMenu() {
    const PopupRequest request = session_.takePopupRequest();
    if (request.kind == PopupKind::None) return;
    QMenu* menu = commands_->menu(request.kind == PopupKind::RightMenu ? qn(cmd::Right) : qn(cmd::Drag));
    if (!menu) return;
    QPoint at = QCursor::pos();
    // A menu opened from the keyboard appears near the cell instead of at the mouse. With cell
    // size 20 and cell (2, 3), the point is (3·20+3, 4·20+3) = (63, 83) in grid coordinates.
    if (!request.atPointer) {
        const int s = gridView()->cellSize();
        at = gridView()->mapToGlobal(QPoint((request.x + 1) * s + 3, (request.y + 1) * s + 3));
    }
    StopBlink();
    state_.popupOpen = true;
    // exec() blocks until the menu closes. popupOpen keeps StartBlink from running meanwhile.
    menu->exec(at);
    state_.popupOpen = false;
    if (!session_.InputBarOpen() && dialogDepth_ == 0) StartBlink();
}

// ---- Keys -----------------------------------------------------------------------------

bool frmMain::handleViewKey(const KeyInput& key) {
    // Scrolling keys move the view only, never the cursor.
    if (key.key == Key::PageUp || key.key == Key::PageDown) {
        // One page per key: Alt+PageUp/PageDown scrolls sideways, plain PageUp/PageDown scrolls
        // vertically.
        const int pages = key.key == Key::PageUp ? -1 : 1;
        if (key.alt())
            workArea_->scrollBy(pages, 0);
        else
            workArea_->scrollBy(0, pages);
        return true;
    }
    // With the bar open, Ctrl+Backspace is left to the bar instead of centring the view.
    if (key.key == Key::Backspace && key.ctrl() && !session_.InputBarOpen()) {
        workArea_->centerOnCursor();
        return true;
    }
    return false;
}

bool frmMain::handleKey(QKeyEvent* event) {
    const KeyInput key = keyInputOf(event);
    if (key.key == Key::None) return false;
    // View keys are handled here and never reach the session.
    if (handleViewKey(key)) return true;
    const bool open = session_.InputBarOpen();
    const bool used = session_.keyPressed(key);
    // The caret keys the session does not use are returned unhandled, so the line edit moves its
    // caret.
    if (!used && open && !key.ctrl()) {
        // Keys the session leaves alone move the caret inside the open bar.
        const bool editing = key.key == Key::Left || key.key == Key::Right || key.key == Key::Home ||
                             key.key == Key::End || key.key == Key::Delete;
        if (editing) return false;
    }
    // Modifier keys alone neither reset the blink nor scroll to the cursor.
    if (key.key != Key::Shift && key.key != Key::Control && key.key != Key::Alt) resetBlinkPhase();
    syncAfterInput(key.key != Key::Shift && key.key != Key::Control && key.key != Key::Alt);
    // Text never reaches the hidden bar by itself: the session decides what it holds.
    return used || key.key == Key::Character || key.key == Key::Space || key.key == Key::Enter || key.key == Key::Tab ||
           key.key == Key::Backspace;
}

void frmMain::resetBlinkPhase() {
    // The cursor stays steady (phase 2) while the bar, the zoom box or a dialog has the input;
    // otherwise the blink starts over at phase 0.
    state_.blinkPhase = (session_.InputBarOpen() || session_.ZoomBoxFocused || dialogDepth_ > 0) ? 2 : 0;
}

// ---- Commands -------------------------------------------------------------------------

void frmMain::runCommand(const QString& name, int index) { commands_->trigger(name, index); }

// These handlers capture this. unregisterCommands removes the same list of names, so a handler
// added here must be added there too.
void frmMain::registerCommands() {
    commands::CommandRegistry& registry = session_.commands();
    const auto on = [&registry](std::string_view name, std::function<void(int)> action) {
        registry.setHandler(name, std::move(action));
    };
    on(cmd::ViewZoomIn, [this](int) { zoomIn(); });
    on(cmd::ViewZoomOut, [this](int) { zoomOut(); });
    on(cmd::ViewZoomNormal, [this](int) { zoomNormal(); });
    on(cmd::ViewZoomInput, [this](int) { zoomInput(); });
    on(cmd::FileExit, [this](int) { close(); });
    // The file commands may replace the document: the frame follows the new one.
    const auto fileCommand = [this](auto action) {
        return [this, action](int index) {
            if (!lifecycle_) return;
            const int kind = session_.document().PuzzleKind;
            action(index);
            if (session_.document().PuzzleKind != kind) workArea_->scrollToOrigin();
            afterDocumentChange();
        };
    };
    on(cmd::FileNew, fileCommand([this](int) { lifecycle_->NewDocument(); }));
    on(cmd::FileOPen, fileCommand([this](int) { lifecycle_->OpenFile({}); }));
    on(cmd::FileSave, fileCommand([this](int) { lifecycle_->Save(); }));
    on(cmd::FileSaveAs, fileCommand([this](int) { lifecycle_->SaveAs(); }));
    on(cmd::FileExportIpuz, fileCommand([this](int) { lifecycle_->ExportIpuz(); }));
    on(cmd::FileRecent, fileCommand([this](int index) {
           const std::u32string path = lifecycle_->recentFiles().slot(index);
           // Index 0 and empty slots open nothing.
           if (index >= 1 && !path.empty()) lifecycle_->OpenFile(path);
       }));
    on(cmd::CrossKarute, fileCommand([this](int) {
           // Runs the dialog between enterDialogState and leaveDialogState, so the input bar
           // closes and the blink stops while it is open.
           enterDialogState();
           frmProperty dialog(session_, *lifecycle_, this);
           dialog.exec();
           leaveDialogState();
       }));
}

void frmMain::unregisterCommands() {
    for (std::string_view name :
         {cmd::ViewZoomIn, cmd::ViewZoomOut, cmd::ViewZoomNormal, cmd::ViewZoomInput, cmd::FileExit, cmd::FileNew,
          cmd::FileOPen, cmd::FileSave, cmd::FileSaveAs, cmd::FileExportIpuz, cmd::FileRecent, cmd::CrossKarute})
        session_.commands().removeHandler(name);
}

void frmMain::afterCommand(const QString& name, int) {
    // What a command leaves to the frame: layout, highlights, the grid and the status.
    if (name == qn(cmd::FileExit)) return;
    if (documentShape() != shownShape_) {
        // The kind is read before afterDocumentChange overwrites shownShape_.
        const int kind = shownShape_.kind;
        afterDocumentChange();
        if (session_.document().PuzzleKind != kind) workArea_->scrollToOrigin();
    }
    if (name == qn(cmd::ViewToolBar) || name == qn(cmd::ViewStatusBar)) {
        LayoutFrame();
    } else if (name == qn(cmd::View1Only) || name == qn(cmd::ViewTheme)) {
        gridView()->update();
        if (!session_.PreviewMode) {
            // Redraws the cursor in the phase RedrawPhase picks for the current state, because the
            // theme or view change altered how cells are drawn.
            state_.blinkPhase = view::RedrawPhase(state_);
            redrawCursor();
        }
    }
    // Undo, redo and the transposition put the cursor where the change is: the view follows it.
    const bool movesCursor = name == qn(cmd::EditUndo) || name == qn(cmd::EditRedo) || name == qn(cmd::RightUndo) ||
                             name == qn(cmd::RightRedo) || name == qn(cmd::CrossTurn);
    // Scrolls only after commands that move the cursor, and never in preview.
    syncAfterInput(movesCursor && !session_.PreviewMode);
}

void frmMain::openDroppedFile(const QString& path) {
    // The first dropped file; a drop is ignored while the print preview is shown.
    if (!lifecycle_ || session_.PreviewMode) return;
    text1_->setFocus();
    std::u32string file = path.toStdU32String();
    const std::u32string extension = lowerExtension(file);
    // A dropped ".ans" file opens the ".crx" of the same name, so "a.ans" opens "a.crx". The
    // extension is compared in lower case.
    if (extension == U".ans") {
        file = file.substr(0, file.size() - extension.size()) + U".crx";
    } else if (extension != U".crp" && extension != U".crx" && extension != U".ipuz") {
        session_.ShowMessage(U"対応していないファイル形式です。", MessageButtons::OK, MessageIcon::Critical);
        return;
    }
    lifecycle_->OpenFile(file);
    afterDocumentChange();
}

// ---- Events ---------------------------------------------------------------------------

void frmMain::playSound(const char32_t* name) { session_.PlaySoundEvent(name); }

void frmMain::closeEvent(QCloseEvent* event) {
    // Once the close is under way, a repeated close request is accepted at once.
    if (closing_) {
        event->accept();
        return;
    }
    if (session_.PreviewMode) {
        // The first close request only leaves the print preview.
        session_.runCommand(cmd::PreviewClose);
        event->ignore();
        syncAfterInput(false);
        return;
    }
    // Closing is refused while a dictionary search runs.
    if (dictionary_ && dictionary_->busy()) {
        session_.ShowMessage(U"辞書検索中はアプリケーションを終了できません。", MessageButtons::OK,
                             MessageIcon::Exclamation);
        event->ignore();
        return;
    }
    // Unsaved changes: save, discard or stay.
    if (lifecycle_) {
        enterDialogState();
        // The confirmation runs in the dialog state, so the input bar closes and the blink stops
        // during it.
        const bool allowed = lifecycle_->ConfirmClose();
        leaveDialogState();
        if (!allowed) {
            event->ignore();
            syncAfterInput(false);
            return;
        }
    }
    // Set before saving, so leaveDialogState and the activation handler no longer restart the
    // blink.
    closing_ = true;
    commands_->setEnding();
    backupTimer_->stop();
    timer1_->stop();
    saveWindowPlacement();
    clues_->storeSettings();
    if (lifecycle_) lifecycle_->storeRecentInSettings();
    if (game_) game_->savePlaces();
    // Settings are written after the window places, the clue windows, the recent files and the
    // game places have been stored in them.
    SaveSettings(session_.settings(), appDir_.toStdString());
    if (lifecycle_) lifecycle_->closing();
    if (game_) game_->closeAll();
    clues_->closeAll();
    event->accept();
}

// Does nothing before load() or once closing has begun. It writes the backup and the settings
// without asking about changes, and sets closing_, so a later closeEvent is accepted at once. When
// displayAlive is false, the window and tool-window places are not read or stored.
void frmMain::keepWorkForNextStart(bool displayAlive) {
    if (!loaded_ || closing_) return;
    closing_ = true;
    backupTimer_->stop();
    timer1_->stop();
    if (lifecycle_) lifecycle_->writeBackup();
    if (displayAlive) {
        saveWindowPlacement();
        clues_->storeSettings();
        if (game_) game_->savePlaces();
    }
    if (lifecycle_) lifecycle_->storeRecentInSettings();
    SaveSettings(session_.settings(), appDir_.toStdString());
}

void frmMain::changeEvent(QEvent* event) {
    // Back from a result window or another program: the cursor blinks again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && loaded_ && !closing_ && dialogDepth_ == 0 &&
        !session_.InputBarOpen() && !session_.ZoomBoxFocused && !timer1_->isActive())
        StartBlink();
    if (event->type() == QEvent::WindowStateChange) {
        // 2 means maximized and 0 normal. A minimize keeps the previous value, so the state before
        // minimizing is the one remembered.
        if (!isMinimized()) lastWindowState_ = isMaximized() ? 2 : 0;
        if (loaded_) LayoutFrame();
    }
    QMainWindow::changeEvent(event);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (loaded_) LayoutFrame();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_ && event->type() == QEvent::Resize) {
        if (loaded_) LayoutFrame();
        // Returns false so the frame still handles its own resize.
        return false;
    }
    if (watched == label1_ && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            session_.inputBarAreaClicked();
            text1_->setFocus();
            syncAfterInput(true);
        }
        // Every press on the label is consumed; only the left button acts.
        return true;
    }
    if (combo1_ && (watched == combo1_ || watched == combo1_->lineEdit())) {
        if (event->type() == QEvent::FocusIn) {
            // The box reports the focus to the session once, on the first FocusIn.
            if (!session_.ZoomBoxFocused) zoomBoxFocusChanged(true);
        } else if (event->type() == QEvent::FocusOut) {
            // Moving the focus between the combo and its line edit, or opening its list, is not
            // treated as leaving the box.
            if (!combo1_->hasFocus() && !combo1_->lineEdit()->hasFocus() && !combo1_->view()->isVisible())
                zoomBoxFocusChanged(false);
        } else if (event->type() == QEvent::KeyPress) {
            auto* e = static_cast<QKeyEvent*>(event);
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                // Consumed so the combo does not also handle Enter; zoomBoxEnter deals with it.
                // Escape returns the focus to the input bar.
                zoomBoxEnter();
                return true;
            }
            if (e->key() == Qt::Key_Escape) {
                text1_->setFocus();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace kelvane::app
