/*
 * Composes half-width letters into kana inside a QLineEdit, by filtering the key, focus, mouse and
 * input-method events of the edit and of an optional key source. The composer holds the letters
 * not yet turned into kana. These letters also sit in the box, and pendingStart_ and
 * pendingLength_ mark where. Each handled key rewrites that span through replacePending. Before
 * the span is trusted again, pendingIntact checks that the box still holds it. Finishing flushes
 * the span into kana. If the box was changed, finishing drops the composition instead.
 */
#include "RomajiInput.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "edit/KeyInput.h"

namespace kelvane::app {

// The same filter object watches both widgets, so a combo box's keys and its edit's own events
// share one composition.
RomajiInput* RomajiInput::attach(QLineEdit* edit, std::function<int()> mode, QWidget* keySource) {
    auto* input = new RomajiInput(edit, std::move(mode), keySource);
    edit->installEventFilter(input);
    if (keySource) keySource->installEventFilter(input);
    return input;
}

// The QObject parent is the edit, so the helper is deleted with it.
RomajiInput::RomajiInput(QLineEdit* edit, std::function<int()> mode, QWidget* keySource)
    : QObject(edit), edit_(edit), keySource_(keySource), mode_(std::move(mode)) {}

bool RomajiInput::pendingIntact() const {
    // The box may have been changed behind the composer's back (history choice, setText).
    const QString pending = QString::fromStdU32String(composer_.pending());
    // Both the length and the text at the recorded position must match. A setText that leaves a
    // same-length but different span still counts as changed.
    return pendingLength_ == pending.size() && edit_->text().mid(pendingStart_, pendingLength_) == pending;
}

// Selecting the old span first makes insert replace it. With nothing pending, insert replaces
// whatever the user had selected. The new span is taken to end at the cursor: inserting 3
// characters that end at cursor 10 with pendingLength 1 gives pendingStart_ 9.
void RomajiInput::replacePending(const QString& text, int pendingLength) {
    if (pendingLength_ > 0) edit_->setSelection(pendingStart_, pendingLength_);
    edit_->insert(text);  // replaces the pending letters, or the selection the user typed over
    pendingLength_ = pendingLength;
    pendingStart_ = edit_->cursorPosition() - pendingLength;
}

void RomajiInput::finish() {
    if (composer_.pending().empty()) return;
    // A changed box means the span can no longer be found, so the letters are discarded rather
    // than written over unrelated text.
    if (!pendingIntact()) {
        composer_.clear();
        pendingLength_ = 0;
        return;
    }
    replacePending(QString::fromStdU32String(composer_.flush()), 0);
}

bool RomajiInput::eventFilter(QObject* watched, QEvent* event) {
    // Events from any other object pass through untouched.
    if (watched != edit_ && (!keySource_ || watched != keySource_)) return false;
    switch (event->type()) {
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
        case QEvent::InputMethod:
            finish();
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // With no mode function, katakana is assumed.
    const int mode = mode_ ? mode_() : InputKatakana;
    const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // A stale composition is dropped before this key is handled, so replacePending never selects a
    // span that no longer holds the letters.
    if (!composer_.pending().empty() && !pendingIntact()) {
        composer_.clear();
        pendingLength_ = 0;
    }
    if (mode != InputAlphanumeric && !command) {
        if (key->key() == Qt::Key_Backspace && !composer_.pending().empty()) {
            // Backspace takes back the last letter still being composed.
            std::u32string rest = composer_.pending();
            // The composer is rebuilt by feeding the remaining letters again, so its internal
            // state matches what is left.
            rest.pop_back();
            composer_.clear();
            for (char32_t c : rest) composer_.feed(c);
            replacePending(QString::fromStdU32String(composer_.pending()),
                           static_cast<int>(composer_.pending().size()));
            return true;
        }
        const std::u32string typed = key->text().toStdU32String();
        // Only a single typed character that the composer accepts is consumed. Anything else, such
        // as pasted text or a key without text, ends the composition below.
        if (typed.size() == 1 && RomajiComposer::takes(typed[0])) {
            composer_.setKatakana(mode == InputKatakana);
            const std::u32string kana = composer_.feed(typed[0]);
            const std::u32string& pending = composer_.pending();
            replacePending(QString::fromStdU32String(kana + pending), static_cast<int>(pending.size()));
            return true;
        }
    }
    finish();  // any other key ends the composition and then does its own work
    return false;
}

}  // namespace kelvane::app
