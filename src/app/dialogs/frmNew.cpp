/*
 * Runs the New dialog, which collects a file name, puzzle kind, width, height and symmetry,
 * starting from a preset. Width and height are free-text fields that the spin buttons and the Up
 * and Down keys step through `sizeFieldValue` and `spinSize`. OK does not close at once:
 * `tryAccept` passes the raw texts to `checkNewPuzzle`, and either shows its message and focuses
 * the refused field, or copies the checked values into `result_` and accepts. Callers read
 * `result()` only after the dialog was accepted.
 */
#include "dialogs/frmNew.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/SpinButtons.h"
#include "model/PuzzleDocument.h"
#include "session/NewDocumentRules.h"
#include "text/Utf8.h"

namespace kelvane::app {

namespace {
QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }
}  // namespace

// Every field except symmetry starts from the preset. Any kind other than `NumCro` shows as the
// first entry, the crossword.
frmNew::frmNew(const NewPuzzleChoice& preset, QWidget* parent) : QDialog(parent) {
    setObjectName("frmNew");
    setWindowTitle(QStringLiteral("新規作成"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    name_ = new QLineEdit(qs(preset.name), this);
    name_->setObjectName("Text3");
    name_->setMaxLength(127);

    kind_ = new QComboBox(this);
    kind_->setObjectName("Combo1");
    kind_->addItems({QStringLiteral("クロスワード"), QStringLiteral("ナンクロ")});
    kind_->setCurrentIndex(preset.kind == NumCro ? 1 : 0);

    width_ = new QLineEdit(QString::number(preset.width), this);
    width_->setObjectName("Text1");
    height_ = new QLineEdit(QString::number(preset.height), this);
    height_->setObjectName("Text2");
    QToolButton *wUp, *wDown, *hUp, *hDown;
    QWidget* spinW = makeSpinButtons("UpDown1", &wUp, &wDown, this);
    QWidget* spinH = makeSpinButtons("UpDown2", &hUp, &hDown, this);
    // Both size fields take at most three characters. The dialog filters their events, so
    // `eventFilter` sees their key presses and focus changes before the line edits do.
    for (auto* field : {width_, height_}) {
        field->setMaxLength(3);
        field->setFixedWidth(48);
        field->installEventFilter(this);
    }
    // The spin buttons always step without the Shift variant. Only the keyboard path in
    // `eventFilter` can pass Shift.
    connect(wUp, &QToolButton::clicked, this, [this] { spin(width_, true, false); });
    connect(wDown, &QToolButton::clicked, this, [this] { spin(width_, false, false); });
    connect(hUp, &QToolButton::clicked, this, [this] { spin(height_, true, false); });
    connect(hDown, &QToolButton::clicked, this, [this] { spin(height_, false, false); });

    symmetry_ = new QComboBox(this);
    symmetry_->setObjectName("Combo2");
    for (const auto* caption : SymmetryCaptions) symmetry_->addItem(qs(caption));
    // Symmetry always opens on the first caption, whatever the preset holds.
    symmetry_->setCurrentIndex(0);

    auto* form = new QFormLayout;
    // Each label is the buddy of its field, so the `&` mnemonic in the caption moves focus to that
    // field.
    auto addRow = [&](const QString& label, QWidget* field) {
        auto* l = new QLabel(label, this);
        l->setBuddy(field);
        form->addRow(l, field);
    };
    addRow(QStringLiteral("ファイル名(&F):"), name_);
    addRow(QStringLiteral("パズルの種類(&P):"), kind_);
    // Puts a size field and its spin buttons in one row. The zero margins keep the row lined up
    // with the other form fields.
    auto sizeRow = [&](QLineEdit* field, QWidget* spinBox) {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(field);
        h->addWidget(spinBox);
        h->addStretch();
        return row;
    };
    auto* wLabel = new QLabel(QStringLiteral("ヨコ(&W):"), this);
    wLabel->setBuddy(width_);
    form->addRow(wLabel, sizeRow(width_, spinW));
    auto* hLabel = new QLabel(QStringLiteral("タテ(&H):"), this);
    hLabel->setBuddy(height_);
    form->addRow(hLabel, sizeRow(height_, spinH));
    addRow(QStringLiteral("シンメトリー(&S):"), symmetry_);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("Command4");
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("Command2");
    // OK goes to `tryAccept` rather than `accept`, so a refused entry leaves the dialog open.
    connect(ok, &QPushButton::clicked, this, &frmNew::tryAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog cannot be resized. It is at least 320 pixels wide and as tall as its contents
    // need.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

// The name is focused and fully selected each time the dialog is shown, so typing replaces the
// preset name.
void frmNew::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    name_->setFocus();
    name_->selectAll();
}

// Up and Down in a size field step its value, and Shift is passed on to `spinSize`. Other keys
// reach the line edit as usual.
bool frmNew::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && (field == width_ || field == height_)) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                spin(field, key->key() == Qt::Key_Up, key->modifiers() & Qt::ShiftModifier);
                return true;  // the key is consumed
            }
        } else if (event->type() == QEvent::FocusIn) {
            // The select-all is queued, so it runs after the line edit has finished its own focus
            // handling.
            QTimer::singleShot(0, field, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Text that is not a number is turned into a value by `sizeFieldValue` before stepping. The field
// is then focused and selected, so a further click or typed digits replace the new value.
void frmNew::spin(QLineEdit* field, bool up, bool shift) {
    const int value = sizeFieldValue(field->text().toStdU32String());
    field->setText(QString::number(spinSize(value, up, shift)));
    field->setFocus();
    field->selectAll();
}

// `checkNewPuzzle` decides on the raw field texts, and this method only acts on its verdict.
void frmNew::tryAccept() {
    NewPuzzleRequest request;
    request.name = name_->text().toStdU32String();
    request.kind = kind_->currentIndex();
    request.widthText = width_->text().toStdU32String();
    request.heightText = height_->text().toStdU32String();
    request.symmetry = symmetry_->currentIndex();
    const NewPuzzleCheck check = checkNewPuzzle(request);
    if (!check.accepted) {
        QMessageBox::warning(this, QString::fromStdU32String(AppTitle), qs(check.message));
        // The name field is the fallback focus for any refused field other than width, height or
        // symmetry. Only the line edits get their text selected, since symmetry is a combo box.
        QWidget* focus = name_;
        if (check.focus == NewPuzzleField::Width) focus = width_;
        if (check.focus == NewPuzzleField::Height) focus = height_;
        if (check.focus == NewPuzzleField::Symmetry) focus = symmetry_;
        focus->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->selectAll();
        return;
    }
    // The name and size come from the check's results, not from the typed texts, so `result_`
    // holds the final untitled name and the parsed numbers.
    result_.name = check.untitledName;
    result_.kind = request.kind;
    result_.width = check.width;
    result_.height = check.height;
    result_.symmetry = request.symmetry;
    accept();
}

}  // namespace kelvane::app
