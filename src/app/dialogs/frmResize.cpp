/*
 * Builds the resize dialog and keeps its total line in step with the two size boxes. The boxes
 * hold text, and every reading goes through resizeBoxValue, so the spin buttons, arrow keys, total
 * and OK all work from the same parsed value. OK passes the two numbers to the session, which
 * decides whether the dialog may close and supplies the result; a refusal leaves the dialog open
 * with the offending box focused. result_ starts as the current size, so any other way of closing
 * returns that size unchanged.
 */
#include "dialogs/frmResize.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/SpinButtons.h"
#include "session/NewDocumentRules.h"
#include "session/Session.h"

namespace kelvane::app {

namespace {
// Converts the session's UTF-32 strings for Qt labels.
QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }
}  // namespace

frmResize::frmResize(Session& session, const ResizeDialogState& state, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("frmResize");
    setWindowTitle(QStringLiteral("サイズ変更"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    result_ = {state.currentWidth, state.currentHeight};

    // The current size.
    auto* current = new QGroupBox(QStringLiteral("現在"), this);
    current->setObjectName("Frame1");
    auto* currentGrid = new QGridLayout(current);
    auto* currentWidth = new QLabel(QString::number(state.currentWidth), current);
    currentWidth->setObjectName("Label3");
    auto* currentHeight = new QLabel(QString::number(state.currentHeight), current);
    currentHeight->setObjectName("Label4");
    auto* wCaption = new QLabel(QStringLiteral("ヨコ :"), current);
    wCaption->setObjectName("Label1");
    auto* hCaption = new QLabel(QStringLiteral("タテ :"), current);
    hCaption->setObjectName("Label2");
    currentGrid->addWidget(wCaption, 0, 0);
    currentGrid->addWidget(currentWidth, 0, 1);
    currentGrid->addWidget(hCaption, 1, 0);
    currentGrid->addWidget(currentHeight, 1, 1);
    currentGrid->setColumnStretch(2, 1);

    // The size after the change.
    auto* after = new QGroupBox(QStringLiteral("変更後"), this);
    after->setObjectName("Frame2");
    width_ = new QLineEdit(QString::number(state.currentWidth), after);
    width_->setObjectName("Text1");
    height_ = new QLineEdit(QString::number(state.currentHeight), after);
    height_->setObjectName("Text2");
    QToolButton *wUp, *wDown, *hUp, *hDown;
    QWidget* spinW = makeSpinButtons("UpDown1", &wUp, &wDown, after);
    QWidget* spinH = makeSpinButtons("UpDown2", &hUp, &hDown, after);
    // Both boxes take at most three characters, send arrow keys and focus through eventFilter, and
    // recount the total on every text change, including the changes spin makes.
    for (auto* box : {width_, height_}) {
        box->setMaxLength(3);
        box->setFixedWidth(48);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &frmResize::updateTotal);
    }
    // The spin buttons always pass false for Shift; only the arrow keys pass the Shift state on to
    // resizeSpin.
    connect(wUp, &QToolButton::clicked, this, [this] { spin(width_, true, false); });
    connect(wDown, &QToolButton::clicked, this, [this] { spin(width_, false, false); });
    connect(hUp, &QToolButton::clicked, this, [this] { spin(height_, true, false); });
    connect(hDown, &QToolButton::clicked, this, [this] { spin(height_, false, false); });

    auto* newWidthLabel = new QLabel(QStringLiteral("ヨコ(&W):"), after);
    newWidthLabel->setObjectName("Label5");
    newWidthLabel->setBuddy(width_);
    auto* newHeightLabel = new QLabel(QStringLiteral("タテ(&H):"), after);
    newHeightLabel->setObjectName("Label6");
    newHeightLabel->setBuddy(height_);
    auto* totalCaption = new QLabel(QStringLiteral("マスの合計 :"), after);
    totalCaption->setObjectName("Label7");
    total_ = new QLabel(after);
    total_->setObjectName("Label8");

    auto sizeRow = [&](QLineEdit* box, QWidget* spinBox) {
        auto* row = new QWidget(after);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(1);
        h->addWidget(box);
        h->addWidget(spinBox);
        h->addStretch();
        return row;
    };
    auto* afterGrid = new QGridLayout(after);
    afterGrid->addWidget(newWidthLabel, 0, 0);
    afterGrid->addWidget(sizeRow(width_, spinW), 0, 1);
    afterGrid->addWidget(newHeightLabel, 1, 0);
    afterGrid->addWidget(sizeRow(height_, spinH), 1, 1);
    afterGrid->addWidget(totalCaption, 2, 0);
    afterGrid->addWidget(total_, 2, 1);
    afterGrid->setColumnStretch(1, 1);

    auto* frames = new QHBoxLayout;
    frames->addWidget(current);
    frames->addWidget(after);

    // The warning line.
    auto* icon = new QLabel(this);
    icon->setObjectName("Image1");
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    auto* warning = new QLabel(QStringLiteral("実行すると、今までの変更は元に戻せなくなります。"), this);
    warning->setObjectName("Label9");
    auto* warningRow = new QHBoxLayout;
    warningRow->addWidget(icon);
    warningRow->addWidget(warning, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("Command1");
    // OK is the default button and Cancel is kept from becoming one, so Enter in either box runs
    // tryAccept.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("Command2");
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &frmResize::tryAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(warningRow);
    layout->addWidget(buttons);

    // The total is set before sizing so the fixed size includes its text; the dialog is then fixed
    // at its size hint, at least 340 pixels wide.
    updateTotal();
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

// Without a main window nothing moves. The screen's available area gives the right and bottom
// limits placeDialog keeps the dialog within; with no screen the limits are 65536 on each axis.
// The dialog's own size is read, so it is placed after the constructor has fixed that size.
void frmResize::placeOver(const QWidget* mainWindow) {
    if (!mainWindow) return;
    const QRect main = mainWindow->frameGeometry();
    const QScreen* screen = mainWindow->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const DialogPlace place = placeDialog(main.x(), main.y(), main.width(), main.height(), width(), height(),
                                          area.x() + area.width(), area.y() + area.height());
    move(place.left, place.top);
}

// Focus and selection are set after the base show so the width box opens with its whole text
// selected, ready to be typed over.
void frmResize::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    width_->setFocus();
    width_->selectAll();
}

// Up and Down in either box spin its value with the Shift state passed along, and are consumed so
// the caret does not move. Focus entering a box queues a select-all for the next event-loop turn.
bool frmResize::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == width_ || box == height_)) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                spin(box, key->key() == Qt::Key_Up, key->modifiers() & Qt::ShiftModifier);
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Selected after the click that focused the box has placed its caret.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The text is read as a number by resizeBoxValue, stepped by resizeSpin and written back; the
// write fires textChanged and so updateTotal. Focus and selection then return to the box, so a
// spin-button click leaves the box ready for typing.
void frmResize::spin(QLineEdit* box, bool up, bool shift) {
    const int value = resizeBoxValue(box->text().toStdU32String());
    box->setText(QString::number(resizeSpin(value, up, shift)));
    box->setFocus();
    box->selectAll();
}

// The total's text and colour both come from the two parsed values: red when resizeTotalInvalid
// says so, black otherwise.
void frmResize::updateTotal() {
    const int w = resizeBoxValue(width_->text().toStdU32String());
    const int h = resizeBoxValue(height_->text().toStdU32String());
    total_->setText(qs(resizeTotalText(w, h)));
    QPalette p = total_->palette();
    p.setColor(QPalette::WindowText, resizeTotalInvalid(w, h) ? QColor(255, 0, 0) : QColor(0, 0, 0));
    total_->setPalette(p);
}

void frmResize::tryAccept() {
    const int w = resizeBoxValue(width_->text().toStdU32String());
    const int h = resizeBoxValue(height_->text().toStdU32String());
    // Only a returned result closes the dialog, and that result is what result() then gives.
    if (const std::optional<ResizeResult> closing = session_.resizeDialogOk(w, h)) {
        result_ = *closing;
        accept();
        return;
    }
    // Refused: the box the check names is focused with its text selected. A cancelled loss
    // question leaves the boxes as they are.
    const ResizeField field = checkResize(w, h).focus;
    QLineEdit* box = field == ResizeField::Width ? width_ : field == ResizeField::Height ? height_ : nullptr;
    if (box) {
        box->setFocus();
        box->selectAll();
    }
}

}  // namespace kelvane::app
