/*
 * Builds the letter-selection wizard's three pages over a LetterSelectionWizard and mirrors its
 * state both ways. Edits in the hint and answer boxes and ticks in the theme list and the kana
 * boxes go straight into the wizard, which is then asked for the status line and list label.
 * fillList and refreshBoxes rebuild the widgets from the wizard under the filling_ flag, so their
 * own signals do not echo back. Theme-list actions are given the Host, and the romaji helpers
 * attached to the text boxes are finished before their text is taken, so a letter still being
 * composed is not lost.
 */
#include "dialogs/frmSelect.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "RomajiInput.h"
#include "dialogs/WizardParts.h"
#include "numcro/LetterSelection.h"
#include "session/Host.h"

namespace kelvane::app {

using wizard::button;
using wizard::qs;

namespace {
// Where letter p of the katakana block sits in the gojūon grid: rows of five from the
// top, ア行 in the rightmost column as on paper; ラ行 and ワ行 follow, then the voiced rows.
QPoint gridPlace(int p) {
    // Letter p goes to kana row p / 5 and vowel p % 5; x is the column, counted down from 15, and
    // y the vowel. p = 7 gives row 1, vowel 2, so column 14, grid row 2. From row 10 on one more
    // column is skipped, so row 9 lands in column 6 and row 10 in column 4, leaving column 5 empty
    // between them.
    const int row = p / 5, vowel = p % 5;
    return {15 - row - (row >= 10 ? 1 : 0), vowel};
}
}  // namespace

// Both romaji helpers use the same input-mode function, which is also handed to every frmTheme
// opened from this dialog.
frmSelect::frmSelect(LetterSelectionWizard& wizard, Host& host, std::function<int()> inputMode, QWidget* parent)
    : QDialog(parent), wizard_(wizard), host_(host), inputMode_(std::move(inputMode)) {
    setObjectName("frmSelect");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);

    layout->addWidget(wizard::band(&heading_, &description_, this));
    tabs_ = wizard::pages(this);
    layout->addWidget(tabs_, 1);

    // Page 0: hint and answer.
    auto* page0 = new QWidget;
    auto* l0 = new QGridLayout(page0);
    hint_ = new QLineEdit(qs(wizard_.hintText), page0);
    hint_->setObjectName("Text1");
    answer_ = new QLineEdit(qs(wizard_.answerText), page0);
    answer_->setObjectName("Text2");
    romaji_[0] = RomajiInput::attach(hint_, inputMode_);
    romaji_[1] = RomajiInput::attach(answer_, inputMode_);
    auto* hintLabel = new QLabel(QStringLiteral("ヒント(&H):"), page0);
    hintLabel->setBuddy(hint_);
    auto* answerLabel = new QLabel(QStringLiteral("こたえ(&A):"), page0);
    answerLabel->setBuddy(answer_);
    l0->addWidget(hintLabel, 0, 0);
    l0->addWidget(hint_, 0, 1);
    l0->addWidget(new QLabel(QStringLiteral("※ 半角セミコロン ( ; ) で区切って複数指定できます。"), page0), 1, 1);
    l0->addWidget(answerLabel, 2, 0);
    l0->addWidget(answer_, 2, 1);
    l0->addWidget(new QLabel(QStringLiteral("※ 語尾を 「？」 にすると質問文になります。"), page0), 3, 1);
    l0->setRowStretch(4, 1);
    connect(hint_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Each keystroke copies the whole text into the wizard and asks it to refresh, so the
        // status line follows the boxes.
        wizard_.hintText = t.toStdU32String();
        wizard_.refresh();
        refreshStatus();
    });
    connect(answer_, &QLineEdit::textChanged, this, [this](const QString& t) {
        wizard_.answerText = t.toStdU32String();
        wizard_.refresh();
        refreshStatus();
    });
    tabs_->addTab(page0, qs(LetterSelectionWizard::Pages[0].tab));

    // Page 1: the theme words.
    auto* page1 = new QWidget;
    auto* l1 = new QGridLayout(page1);
    listLabel_ = new QLabel(page1);
    list_ = new QListWidget(page1);
    list_->setObjectName("List1");
    // Drops are enabled on both the list and its viewport, and both carry the event filter, since
    // drag and drop events reach the viewport while key presses reach the list.
    list_->setAcceptDrops(true);
    list_->viewport()->setAcceptDrops(true);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    listLabel_->setBuddy(list_);
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Ticks are sent by row index; while fillList rebuilds the items, filling_ keeps both
        // handlers from writing back, including the -1 row reported while the list is cleared.
        if (filling_) return;
        wizard_.setThemeTicked(list_->row(item), item->checkState() == Qt::Checked);
        refreshStatus();
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_) wizard_.selectedTheme = row;
    });
    auto* listButtons = new QVBoxLayout;
    auto* import = button("Command3", QStringLiteral("インポート(&I)..."), page1);
    auto* addButton = button("Command4", QStringLiteral("追加(&A)..."), page1);
    // listButtons_ is indexed 0 change, 1 delete, 2 up, 3 down, 4 delete all; these five are
    // enabled together by fillList, while import and add stay enabled. The change button is
    // hidden, so change is reached through F2.
    listButtons_[1] = button("Command5", QStringLiteral("削除(&C)"), page1);
    listButtons_[4] = button("Command6", QStringLiteral("すべて削除(&R)"), page1);
    listButtons_[0] = button("Command7", QStringLiteral("変更(&M)..."), page1);
    listButtons_[0]->hide();
    listButtons_[2] = button("Command8", QStringLiteral("上へ(&U)"), page1);
    listButtons_[3] = button("Command9", QStringLiteral("下へ(&D)"), page1);
    for (auto* b :
         {import, addButton, listButtons_[1], listButtons_[4], listButtons_[0], listButtons_[2], listButtons_[3]})
        listButtons->addWidget(b);
    listButtons->addStretch(1);
    const auto afterListChange = [this] {
        fillList();
        refreshStatus();
    };
    connect(import, &QPushButton::clicked, this, [this, afterListChange] {
        // An empty path is passed here, while a dropped file passes its own path; the list and
        // status are then rebuilt from the wizard.
        wizard_.importFile({}, wizard_.dictionaryFolder, host_);
        afterListChange();
    });
    connect(addButton, &QPushButton::clicked, this, &frmSelect::add);
    connect(listButtons_[0], &QPushButton::clicked, this, &frmSelect::change);
    connect(listButtons_[1], &QPushButton::clicked, this, [this, afterListChange] {
        wizard_.removeSelected(host_);
        afterListChange();
    });
    connect(listButtons_[4], &QPushButton::clicked, this, [this, afterListChange] {
        wizard_.removeAll(host_);
        afterListChange();
    });
    connect(listButtons_[2], &QPushButton::clicked, this, [this, afterListChange] {
        wizard_.moveSelected(true);
        afterListChange();
    });
    connect(listButtons_[3], &QPushButton::clicked, this, [this, afterListChange] {
        wizard_.moveSelected(false);
        afterListChange();
    });
    l1->addWidget(listLabel_, 0, 0);
    l1->addWidget(list_, 1, 0);
    l1->addLayout(listButtons, 1, 1);
    tabs_->addTab(page1, qs(LetterSelectionWizard::Pages[1].tab));

    // Page 2: the katakana boxes in the gojūon grid.
    auto* page2 = new QWidget;
    auto* l2 = new QVBoxLayout(page2);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    // A box is made only where hasBox(p) allows; refreshBoxes skips positions without one.
    for (int p = 0; p < KanaBlockSize; ++p) {
        if (!LetterSelectionWizard::hasBox(p)) continue;
        auto* box = new QCheckBox(qs(std::u32string(1, LetterTable[static_cast<std::size_t>(p)])), page2);
        box->setObjectName(QStringLiteral("Check1_%1").arg(p));
        boxes_[p] = box;
        const QPoint place = gridPlace(p);
        grid->addWidget(box, place.y(), place.x());
        connect(box, &QCheckBox::toggled, this, [this, p](bool on) {
            // Toggles made by refreshBoxes are ignored through filling_; user toggles set the
            // wizard's box and refresh the status.
            if (filling_) return;
            wizard_.setBox(p, on);
            refreshStatus();
        });
    }
    l2->addLayout(grid);
    auto* kanaButtons = new QHBoxLayout;
    const QString captions[3] = {QStringLiteral("すべて選択(&A)"), QStringLiteral("すべて解除(&R)"),
                                 QStringLiteral("直前の設定(&H)")};
    const char* names[3] = {"Command10", "Command11", "Command12"};
    for (int i = 0; i < 3; ++i) {
        auto* b = button(names[i], captions[i], page2);
        kanaButtons->addWidget(b);
        // The three buttons are select all, clear all and the previous setting; each changes the
        // wizard and then redraws every box from it.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i == 0) wizard_.selectAllBoxes();
            if (i == 1) wizard_.clearAllBoxes();
            if (i == 2) wizard_.previousSetting();
            refreshBoxes();
        });
    }
    kanaButtons->addStretch(1);
    l2->addLayout(kanaButtons);
    tabs_->addTab(page2, qs(LetterSelectionWizard::Pages[2].tab));

    auto* frame = new QGroupBox(QStringLiteral("使用するカタカナ"), this);
    frame->setObjectName("Frame1");
    auto* frameLayout = new QVBoxLayout(frame);
    status_ = new QLineEdit(frame);
    status_->setObjectName("Text3");
    status_->setReadOnly(true);
    frameLayout->addWidget(status_);
    auto* frameRow = new QHBoxLayout;
    frameRow->setContentsMargins(8, 0, 8, 0);
    frameRow->addWidget(frame);
    layout->addLayout(frameRow);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    const wizard::Navigation nav = wizard::navigation(buttons, "Command13", this);
    back_ = nav.back;
    next_ = nav.next;
    auto* cancel = nav.cancel;
    layout->addLayout(buttons);
    // The back button's visibility is set once here; showPage only changes whether it is enabled.
    back_->setVisible(wizard_.backVisible());
    connect(back_, &QPushButton::clicked, this, [this] {
        wizard_.back();
        showPage();
    });
    connect(next_, &QPushButton::clicked, this, &frmSelect::forward);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The list and boxes are filled before showPage, which redraws the boxes once more.
    fillList();
    refreshBoxes();
    resize(620, 470);
    showPage();
}

void frmSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // In direct mode the forward button takes the focus once the dialog is shown, over the focus
    // showPage set for the step.
    if (wizard_.direct()) next_->setFocus();
}

// Redraws the boxes on every page change so they match the wizard whichever page is entered; the
// step must be 0 to 2 to index Pages.
void frmSelect::showPage() {
    const int step = wizard_.Step();
    setWindowTitle(qs(wizard_.title()));
    wizard::showStep(tabs_, heading_, description_, step, LetterSelectionWizard::Pages[step].heading,
                     LetterSelectionWizard::Pages[step].description);
    back_->setEnabled(wizard_.backEnabled());
    next_->setText(qs(wizard_.forwardCaption()));
    refreshBoxes();
    if (step == 0) hint_->setFocus();
    if (step == 1) list_->setFocus();
    if (step == 2) next_->setFocus();
}

// Rebuilds the theme list from themeList(), one checkable item per entry, and restores
// selectedTheme as the current row; a negative selectedTheme leaves no current row.
void frmSelect::fillList() {
    filling_ = true;
    list_->clear();
    for (const auto& entry : wizard_.themeList()) {
        auto* item = new QListWidgetItem(qs(entry.text), list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
    }
    if (wizard_.selectedTheme >= 0) list_->setCurrentRow(wizard_.selectedTheme);
    filling_ = false;
    for (auto* b : listButtons_) b->setEnabled(wizard_.listButtonsEnabled());
    refreshStatus();
}

void frmSelect::refreshBoxes() {
    filling_ = true;
    for (int p = 0; p < KanaBlockSize; ++p) {
        if (!boxes_[p]) continue;
        boxes_[p]->setChecked(wizard_.boxTicked(p));
        boxes_[p]->setEnabled(wizard_.boxEnabled(p));
    }
    filling_ = false;
    refreshStatus();
}

void frmSelect::refreshStatus() {
    status_->setText(qs(wizard_.statusLine()));
    // The count leads the line: show its start, not its end, when the letters do not fit.
    status_->setCursorPosition(0);
    listLabel_->setText(qs(wizard_.themeLabel()));
}

void frmSelect::forward() {
    for (RomajiInput* r : romaji_) r->finish();  // pending letters reach the wizard before it moves on
    // next returning true means the wizard is finished, so the dialog closes with Accepted.
    if (wizard_.next()) {
        accept();
        return;
    }
    showPage();
}

void frmSelect::add() {
    // beginAdd may refuse, and then nothing opens. The list is refilled before the dialog and
    // again after endAdd, which receives the typed text on OK and nullopt on キャンセル.
    if (!wizard_.beginAdd(host_)) return;
    fillList();
    frmTheme dialog(QString(), inputMode_, this);
    const bool ok = dialog.exec() == QDialog::Accepted;
    wizard_.endAdd(ok ? std::optional<std::u32string>(dialog.text().toStdU32String()) : std::nullopt);
    fillList();
}

void frmSelect::change() {
    // With no theme selected nothing opens; selectedTheme must index themeList, and the list is
    // refilled even after キャンセル.
    if (wizard_.selectedTheme < 0) return;
    frmTheme dialog(qs(wizard_.themeList()[static_cast<std::size_t>(wizard_.selectedTheme)].text), inputMode_, this);
    if (dialog.exec() == QDialog::Accepted) wizard_.change(dialog.text().toStdU32String());
    fillList();
}

// Insert needs no modifiers; F2 and Delete act only when the list buttons are enabled; Alt+Up/Down
// move the selection; Ctrl+C and Ctrl+D pass it to the wizard's copy and look-up. Each handled key
// is consumed.
bool frmSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto mods = key->modifiers();
        if (key->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
            add();
            return true;
        }
        if (key->key() == Qt::Key_F2 && wizard_.listButtonsEnabled()) {
            change();
            return true;
        }
        if (key->key() == Qt::Key_Delete && wizard_.listButtonsEnabled()) {
            wizard_.removeSelected(host_);
            fillList();
            return true;
        }
        if ((mods & Qt::AltModifier) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            wizard_.moveSelected(key->key() == Qt::Key_Up);
            fillList();
            return true;
        }
        if ((mods & Qt::ControlModifier) && key->key() == Qt::Key_C) {
            wizard_.copySelected(host_);
            return true;
        }
        if ((mods & Qt::ControlModifier) && key->key() == Qt::Key_D) {
            wizard_.lookUpSelected(host_);
            return true;
        }
    }
    // A drag is accepted only when it carries URLs; anything else falls through to the base
    // filter.
    if ((watched == list_ || watched == list_->viewport()) &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if ((watched == list_ || watched == list_->viewport()) && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const auto urls = drop->mimeData()->urls();
        // Only the first file counts; an object without a file name is ignored.
        if (!urls.isEmpty() && urls.first().isLocalFile()) {
            wizard_.importFile(urls.first().toLocalFile().toStdU32String(), wizard_.dictionaryFolder, host_);
            fillList();
        }
        // The drop is accepted and consumed even when nothing was imported.
        drop->acceptProposedAction();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

frmTheme::frmTheme(const QString& text, std::function<int()> inputMode, QWidget* parent) : QDialog(parent) {
    setObjectName("frmTheme");
    // An empty starting text marks an addition, any other a change.
    setWindowTitle(text.isEmpty() ? QStringLiteral("追加") : QStringLiteral("変更"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("テーマワードを入力(&T):"), this);
    edit_ = new QLineEdit(text, this);
    edit_->setObjectName("Text1");
    edit_->selectAll();
    romaji_ = RomajiInput::attach(edit_, std::move(inputMode));
    label->setBuddy(edit_);
    layout->addWidget(label);
    layout->addWidget(edit_);
    connect(wizard::okCancel(this, layout), &QDialogButtonBox::accepted, this, &QDialog::accept);
    resize(320, sizeHint().height());
}

QString frmTheme::text() const {
    // finish runs before the text is read, so romaji still being composed is part of the result.
    romaji_->finish();
    return edit_->text();
}

}  // namespace kelvane::app
