#pragma once
// The input bar's romaji composer for any line edit that takes letters of the grid (the
// wildcard pattern, letter and clue boxes): in the katakana and hiragana modes half-width
// letters are composed into kana as they are typed (a → ア, nn → ン), so a pattern can be
// typed on a machine without an input method. The letters still being composed stay in the
// box until the kana is complete; any other key, a click or leaving the box finishes them.

#include <QObject>
#include <QString>
#include <functional>

#include "edit/RomajiComposer.h"

class QLineEdit;
class QWidget;

namespace kelvane::app {

class RomajiInput : public QObject {
    Q_OBJECT
public:
    // mode gives the current input mode (InputKatakana, InputHiragana or InputAlphanumeric),
    // the same one the input bar uses. The helper is owned by the edit. keySource is the widget
    // that takes the keys for the edit when that is not the edit itself: an editable combo box
    // keeps the focus and hands the keys to its line edit past the edit's event filters.
    static RomajiInput* attach(QLineEdit* edit, std::function<int()> mode, QWidget* keySource = nullptr);

    // Ends the composition: pending letters become what the composer makes of them.
    void finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RomajiInput(QLineEdit* edit, std::function<int()> mode, QWidget* keySource);
    bool pendingIntact() const;
    void replacePending(const QString& text, int pendingLength);

    QLineEdit* edit_;
    QWidget* keySource_;
    std::function<int()> mode_;
    RomajiComposer composer_;
    int pendingStart_ = 0;
    int pendingLength_ = 0;
};

}  // namespace kelvane::app
