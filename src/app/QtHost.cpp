/*
 * Implements the Qt host. Every modal prompt (message box, file dialog, new-puzzle, resize and
 * wizard dialogs) runs inside a DialogScope, so the window's dialogStarting and dialogFinished
 * callbacks bracket it. Sounds go through one owned QSoundEffect that each new play replaces. View
 * notifications are handed to std::function callbacks set by the main window and skipped while
 * unset. setBusy counts nested calls, so the wait cursor is pushed once and restored once.
 */
#include "QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "dialogs/frmNew.h"
#include "dialogs/frmPublish.h"
#include "dialogs/frmResize.h"
#include "dialogs/frmSelect.h"
#include "numcro/LetterSelection.h"
#include "numcro/PublishWizard.h"
#include "session/Session.h"

namespace kelvane::app {

namespace {

// qs takes UTF-32 text; qs8 reads the std::string as UTF-8.
QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }
QString qs8(const std::string& s) { return QString::fromStdString(s); }

// The standard buttons in display order, each paired with the answer it returns; showMessage
// indexes this order for the default button and uses the last entry as the fallback answer.
struct ButtonSet {
    std::vector<std::pair<QMessageBox::StandardButton, MessageAnswer>> buttons;
};

// For example, YesNoCancel gives three pairs, Yes, No, Cancel; a value matched by no case gives
// the single OK pair.
ButtonSet buttonSet(MessageButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
        case MessageButtons::OK:
            return {{{B::Ok, MessageAnswer::OK}}};
        case MessageButtons::OKCancel:
            return {{{B::Ok, MessageAnswer::OK}, {B::Cancel, MessageAnswer::Cancel}}};
        case MessageButtons::YesNo:
            return {{{B::Yes, MessageAnswer::Yes}, {B::No, MessageAnswer::No}}};
        case MessageButtons::YesNoCancel:
            return {{{B::Yes, MessageAnswer::Yes}, {B::No, MessageAnswer::No}, {B::Cancel, MessageAnswer::Cancel}}};
        case MessageButtons::RetryCancel:
            return {{{B::Retry, MessageAnswer::Retry}, {B::Cancel, MessageAnswer::Cancel}}};
        case MessageButtons::AbortRetryIgnore:
            return {{{B::Abort, MessageAnswer::Abort},
                     {B::Retry, MessageAnswer::Retry},
                     {B::Ignore, MessageAnswer::Ignore}}};
    }
    return {{{B::Ok, MessageAnswer::OK}}};
}

// None, and any value no case names, gives a box without an icon.
QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Japanese captions for the standard buttons, as the program's own texts are Japanese.
QString buttonText(QMessageBox::StandardButton b) {
    // Every button that buttonSet produces has a case here, so the empty default caption is not
    // reached from showMessage.
    switch (b) {
        case QMessageBox::Ok:
            return QStringLiteral("OK");
        case QMessageBox::Cancel:
            return QStringLiteral("キャンセル");
        case QMessageBox::Yes:
            return QStringLiteral("はい(&Y)");
        case QMessageBox::No:
            return QStringLiteral("いいえ(&N)");
        case QMessageBox::Retry:
            return QStringLiteral("再試行(&R)");
        case QMessageBox::Abort:
            return QStringLiteral("中止(&A)");
        case QMessageBox::Ignore:
            return QStringLiteral("無視(&I)");
        default:
            return {};
    }
}

}  // namespace

QtHost::QtHost() = default;
QtHost::~QtHost() = default;

// Builds the box from the button set, sets Japanese captions, the default and the escape button,
// runs it modally, then maps the clicked standard button back to its answer.
MessageAnswer QtHost::showMessage(const std::u32string& text, MessageButtons buttons, MessageIcon icon,
                                  const std::u32string& title, DefaultButton defaultButton) {
    DialogScope scope(*this);
    const ButtonSet set = buttonSet(buttons);
    QMessageBox box(qtIcon(icon), qs(title), qs(text), QMessageBox::NoButton, window_.data());
    for (const auto& [b, answer] : set.buttons) box.addButton(b)->setText(buttonText(b));
    // The numeric value of defaultButton indexes the set, clamped to its last entry; a value of 2
    // on OKCancel gives min(2, 1) = 1, so Cancel.
    const std::size_t which = std::min<std::size_t>(static_cast<std::size_t>(defaultButton), set.buttons.size() - 1);
    box.setDefaultButton(set.buttons[which].first);
    // Escape: Cancel or No when the set has one, else the only button.
    for (const auto& [b, answer] : set.buttons)
        if (b == QMessageBox::Cancel || (b == QMessageBox::No && buttons == MessageButtons::YesNo))
            box.setEscapeButton(b);
    box.exec();
    // A click on a button outside the set can match no entry, so the loop below only returns for
    // buttons from the set.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [b, answer] : set.buttons)
        if (b == clicked) return answer;
    // Closed without a button (Escape with no escape button): the cancelling answer.
    if (buttons == MessageButtons::OK) return MessageAnswer::OK;
    // The last button is the cancelling one: Cancel for OKCancel, YesNoCancel and RetryCancel, No
    // for YesNo, Ignore for AbortRetryIgnore.
    return set.buttons.back().second;
}

void QtHost::beep() { QApplication::beep(); }

// Returns null without touching effect_ when the path is empty or not an existing file; otherwise
// the new effect replaces and destroys the previous one, and the returned pointer stays owned by
// effect_.
QSoundEffect* QtHost::startEffect(const std::string& path) {
    const QString file = qs8(path);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return nullptr;  // nothing to play, nothing to say
    effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl::fromLocalFile(file));
    effect_->play();
    return effect_.get();
}

void QtHost::playSound(const std::string& path) {
    // Stopping first silences the old sound even when the new path turns out to be unplayable.
    if (effect_) effect_->stop();
    startEffect(path);
}

void QtHost::playSoundAndWait(const std::string& path) {
    if (effect_) effect_->stop();
    QSoundEffect* effect = startEffect(path);
    // Nothing was started, so there is nothing to wait for.
    if (!effect) return;
    // Without an audio device the effect never starts; give up after a few seconds at most.
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop ends when playback stops; the check skips the change that reports playback
    // starting.
    QObject::connect(effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect->isPlaying()) loop.quit();
    });
    QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect->status() == QSoundEffect::Error) loop.quit();
    });
    // The wait lasts at most 5000 ms, whatever the effect reports.
    guard.start(5000);
    // An effect already in Error has emitted its signal, so the loop is skipped; during the wait,
    // clicks and keys stay queued rather than reaching the window.
    if (effect->status() != QSoundEffect::Error) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtHost::stopSound() {
    if (effect_) effect_->stop();
}

std::u32string QtHost::clipboardText() { return QGuiApplication::clipboard()->text().toStdU32String(); }

void QtHost::setClipboardText(const std::u32string& text) { QGuiApplication::clipboard()->setText(qs(text)); }

bool QtHost::openUrl(const std::string& url) {
    // Strict parsing, plus the scheme check, turns a bare host name or malformed text into false
    // before the desktop service is asked.
    const QUrl u(qs8(url), QUrl::StrictMode);
    if (!u.isValid() || u.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(u);
}

// An empty path gives false; any other path is opened as a local file URL with its associated
// program.
bool QtHost::openFile(const std::string& path) {
    if (path.empty()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(qs8(path)));
}

// The program runs detached from this process; the result only tells whether it could be started.
bool QtHost::startProgram(const std::string& program, const std::vector<std::string>& args) {
    if (program.empty()) return false;
    QStringList list;
    for (const auto& a : args) list << qs8(a);
    return QProcess::startDetached(qs8(program), list);
}

std::optional<std::string> QtHost::askFilePath(const FileDialogRequest& request) {
    DialogScope scope(*this);
    QStringList filters;
    for (const auto& [caption, patterns] : request.filters) {
        QString p = qs(patterns);
        // Patterns given as a semicolon list become the space list Qt expects: "*.txt;*.csv"
        // becomes "*.txt *.csv".
        p.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The caption may already show its patterns; Qt reads them from the parentheses.
        filters << QStringLiteral("%1 (%2)").arg(qs(caption).section(QStringLiteral(" ("), 0, 0), p);
    }
    QFileDialog dialog(window_.data(), qs(request.title), qs(request.folder));
    dialog.setNameFilters(filters);
    // An out-of-range filter index leaves the dialog's own choice.
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters[request.selectedFilter]);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.save && request.selectedFilter >= 0 &&
        request.selectedFilter < static_cast<int>(request.filters.size())) {
        // The extension of the chosen type is added when the name has none.
        const QString first = qs(request.filters[request.selectedFilter].second).section(QLatin1Char(';'), 0, 0);
        // Only a plain "*.ext" pattern gives a suffix: "*.txt;*.csv" gives "txt"; "*.*" and "*"
        // give none.
        if (first.startsWith(QLatin1String("*.")) && first.size() > 2 && !first.mid(2).contains(QLatin1Char('*')))
            dialog.setDefaultSuffix(first.mid(2));
    }
    if (!request.presetName.empty()) dialog.selectFile(qs(request.presetName));
    // Cancelling, or accepting with nothing selected, gives no path; otherwise the first selected
    // file, as UTF-8.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<NewPuzzleChoice> QtHost::askNewPuzzle(const NewPuzzleChoice& preset) {
    DialogScope scope(*this);
    frmNew dialog(preset, window_.data());
    // A rejected dialog gives no choice; an accepted one gives the dialog's fields.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.result();
}

void QtHost::runPublishWizard(PublishWizard& wizard) {
    DialogScope scope(*this);
    // The dialog asks for the input mode through this callback and gets InputKatakana while no
    // session is set.
    frmPublish dialog(
        wizard, [this] { return session_ ? session_->InputMode() : int(InputKatakana); }, window_.data());
    dialog.exec();
}

void QtHost::runLetterSelectionWizard(LetterSelectionWizard& wizard) {
    DialogScope scope(*this);
    frmSelect dialog(
        wizard, *this, [this] { return session_ ? session_->InputMode() : int(InputKatakana); }, window_.data());
    dialog.exec();
}

// Asks for the keyboard state at the moment of the call, not the state of the last event handled.
bool QtHost::shiftHeld() { return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier; }

// Each notification is handed to its callback and does nothing while the window has not set one.
void QtHost::cellChanged(int x, int y) {
    if (onCellChanged) onCellChanged(x, y);
}
void QtHost::repaintAll() {
    if (onRepaintAll) onRepaintAll();
}
void QtHost::paletteButtonChanged(int letterIndex) {
    if (onPaletteButtonChanged) onPaletteButtonChanged(letterIndex);
}
void QtHost::gameBoxesChanged() {
    if (onGameBoxesChanged) onGameBoxesChanged();
}

// Without a callback the result counts as not shown.
bool QtHost::showGameResult(const kelvane::GameResult& result) {
    return onShowGameResult ? onShowGameResult(result) : false;
}

void QtHost::enablingChanged() {
    if (onEnablingChanged) onEnablingChanged();
}
void QtHost::captionChanged() {
    if (onCaptionChanged) onCaptionChanged();
}

void QtHost::setBusy(bool busy) {
    if (busy) {
        // Nested calls count: two setBusy(true) set the cursor once (depth 2); the second
        // setBusy(false) restores it; a further false at depth 0 is ignored.
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
    }
}

// Handles pending events for at most 50 ms, so long work can keep the window responsive.
void QtHost::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

ResizeResult QtHost::askResize(const ResizeDialogState& state) {
    // Without a session the dialog cannot check its fields, so the base Host's answer is used;
    // otherwise the dialog runs in the dialog state, placed over the window when one is set.
    if (!session_) return Host::askResize(state);
    return inDialogState([&] {
        frmResize dialog(*session_, state, window_);
        if (window_) dialog.placeOver(window_);
        dialog.exec();
        return dialog.result();
    });
}

}  // namespace kelvane::app
