/*
 * Builds the publish wizard's five tab pages over a PublishWizard and keeps the widgets and the
 * wizard in step. Each widget's signal writes straight into the wizard, and the fill routines read
 * the wizard back into the widgets. The filling_ flag is raised while the code itself rewrites
 * check states or the current table row, so the handlers that would otherwise echo those changes
 * into the wizard return early. Navigation calls the wizard's next or back and then showPage,
 * which reads the step, title, captions and enabled states again. The check table is rebuilt on
 * entering page 3 and after every move, swap or input, and frmCheckGo and frmCheckInput are small
 * modal dialogs whose results the table's handlers pass on to the wizard.
 */
#include "dialogs/frmPublish.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "RomajiInput.h"
#include "dialogs/WizardParts.h"
#include "numcro/PublishWizard.h"

namespace kelvane::app {

using wizard::button;
using wizard::qs;

// Every page is built once here and the tab widget only switches between them; the wizard is held
// by reference, so it must outlive the dialog.
frmPublish::frmPublish(PublishWizard& wizard, std::function<int()> inputMode, QWidget* parent)
    : QDialog(parent), wizard_(wizard), inputMode_(std::move(inputMode)) {
    setObjectName("frmPublish");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(wizard::band(&heading_, &description_, this));
    tabs_ = wizard::pages(this);
    layout->addWidget(tabs_, 1);

    // Page 0: the diagnosis.
    auto* page0 = new QWidget;
    auto* l0 = new QVBoxLayout(page0);
    diagnosis_ = new QTreeWidget(page0);
    diagnosis_->setObjectName("ListView1");
    diagnosis_->setRootIsDecorated(false);
    diagnosis_->setHeaderLabels({QStringLiteral("チェック項目"), QStringLiteral("詳細")});
    diagnosis_->header()->resizeSection(0, 200);
    // The diagnosis rows are read once at construction: a Check row gets the apply icon and every
    // other status the warning icon, and the status's key goes into the first column's user data.
    for (const auto& row : wizard_.diagnosis()) {
        auto* item = new QTreeWidgetItem(diagnosis_, {qs(row.item), qs(row.details)});
        item->setIcon(0, style()->standardIcon(row.status == DiagnosisStatus::Check ? QStyle::SP_DialogApplyButton
                                                                                    : QStyle::SP_MessageBoxWarning));
        item->setData(0, Qt::UserRole, qs(statusKey(row.status)));
    }
    l0->addWidget(diagnosis_);
    auto* note = new QHBoxLayout;
    auto* icon = new QLabel(page0);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    auto* noteText = new QLabel(qs(PublishWizard::OverwriteNote), page0);
    noteText->setObjectName("Label3");
    note->addWidget(icon);
    note->addWidget(noteText, 1);
    l0->addLayout(note);
    tabs_->addTab(page0, qs(PublishWizard::Pages[0].tab));

    // Page 1: the numbering targets, eight to a row.
    auto* page1 = new QWidget;
    auto* l1 = new QVBoxLayout(page1);
    targetsLabel_ = new QLabel(page1);
    targetsLabel_->setObjectName("Label4");
    targets_ = new QListWidget(page1);
    targets_->setObjectName("List1");
    targets_->setViewMode(QListView::IconMode);
    targets_->setFlow(QListView::LeftToRight);
    targets_->setWrapping(true);
    targets_->setMovement(QListView::Static);
    targets_->setResizeMode(QListView::Adjust);
    targets_->setGridSize(QSize(56, 26));
    targetsLabel_->setBuddy(targets_);
    const std::u32string& candidates = wizard_.candidates();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // One checkable item per candidate letter, all ticked at first. These items exist before
        // the itemChanged connection below is made, so their initial check state is not written
        // back to the wizard.
        auto* item = new QListWidgetItem(qs(std::u32string(1, candidates[i])), targets_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // Starts on the first letter when there is one; an empty candidate list leaves no current row.
    if (targets_->count() > 0) targets_->setCurrentRow(0);
    connect(targets_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Ignored while refreshTicks rewrites the items from the wizard; otherwise the tick goes
        // to the wizard by row index and the label is read back from it.
        if (filling_) return;
        wizard_.setTicked(targets_->row(item), item->checkState() == Qt::Checked);
        targetsLabel_->setText(qs(wizard_.targetsLabel()));
    });
    auto* targetButtons = new QHBoxLayout;
    selectAll_ = button("Command4", QStringLiteral("すべて選択(&A)"), page1);
    katakanaOnly_ = button("Command5", QStringLiteral("カタカナのみ選択(&K)"), page1);
    // Copies the wizard's ticks back into every item after a bulk selection; filling_ keeps each
    // setCheckState from firing the itemChanged handler, which would otherwise send every item
    // back to the wizard one at a time.
    const auto refreshTicks = [this] {
        filling_ = true;
        for (int i = 0; i < targets_->count(); ++i)
            targets_->item(i)->setCheckState(wizard_.ticked(i) ? Qt::Checked : Qt::Unchecked);
        filling_ = false;
        if (targets_->count() > 0) targets_->setCurrentRow(0);
        targetsLabel_->setText(qs(wizard_.targetsLabel()));
    };
    connect(selectAll_, &QPushButton::clicked, this, [this, refreshTicks] {
        wizard_.selectAll();
        refreshTicks();
    });
    connect(katakanaOnly_, &QPushButton::clicked, this, [this, refreshTicks] {
        wizard_.selectKatakanaOnly();
        refreshTicks();
    });
    // The two bulk buttons are enabled once, from the wizard's state at construction.
    selectAll_->setEnabled(wizard_.selectAllEnabled());
    katakanaOnly_->setEnabled(wizard_.katakanaOnlyEnabled());
    targetButtons->addWidget(selectAll_);
    targetButtons->addWidget(katakanaOnly_);
    targetButtons->addStretch(1);
    l1->addWidget(targetsLabel_);
    l1->addWidget(targets_, 1);
    l1->addLayout(targetButtons);
    tabs_->addTab(page1, qs(PublishWizard::Pages[1].tab));

    // Page 2: the sort method.
    auto* page2 = new QWidget;
    auto* l2 = new QVBoxLayout(page2);
    for (int i = 0; i < 4; ++i) {
        sorts_[i] = new QRadioButton(qs(PublishWizard::SortCaptions[i]), page2);
        sorts_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        connect(sorts_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Only the button turning on records its index, so the one turning off in the same
            // exclusive group leaves SortMethod alone.
            if (on) wizard_.SortMethod = i;
        });
        l2->addWidget(sorts_[i]);
    }
    // Checking the wizard's current method fires the handler above, which writes the same index
    // back; SortMethod must be 0 to 3 to index sorts_.
    sorts_[wizard_.SortMethod]->setChecked(true);
    l2->addStretch(1);
    tabs_->addTab(page2, qs(PublishWizard::Pages[2].tab));

    // Page 3: the check table.
    auto* page3 = new QWidget;
    auto* l3 = new QGridLayout(page3);
    auto* tableLabel = new QLabel(QStringLiteral("チェック表(&C):"), page3);
    tableLabel->setObjectName("Label5");
    table_ = new QTreeWidget(page3);
    table_->setObjectName("ListView2");
    table_->setRootIsDecorated(false);
    table_->setHeaderLabels({QStringLiteral("ナンバー"), QStringLiteral("文字")});
    // Key presses on the table go through eventFilter for F2 and Alt+Up/Down.
    table_->installEventFilter(this);
    tableLabel->setBuddy(table_);
    fairness_ = new QLabel(page3);
    fairness_->setObjectName("LabelCheck");
    fairness_->setWordWrap(true);
    fairness_->setStyleSheet(QStringLiteral("color: #a05000;"));
    const char* names[4] = {"Command6", "Command7", "Command8", "Command9"};
    const QString captions[4] = {QStringLiteral("入力指定(&I)..."), QStringLiteral("上へ(&U)"),
                                 QStringLiteral("下へ(&D)"), QStringLiteral("入れ替え(&X)...")};
    auto* tableButtons = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        tableButtons_[i] = button(names[i], captions[i], page3);
        tableButtons->addWidget(tableButtons_[i]);
    }
    tableButtons->addStretch(1);
    connect(tableButtons_[0], &QPushButton::clicked, this, &frmPublish::inputSpecification);
    connect(tableButtons_[1], &QPushButton::clicked, this, [this] {
        // Up and Down change the order in the wizard and then rebuild the whole table from it.
        wizard_.moveUp();
        fillCheckTable();
    });
    connect(tableButtons_[2], &QPushButton::clicked, this, [this] {
        wizard_.moveDown();
        fillCheckTable();
    });
    connect(tableButtons_[3], &QPushButton::clicked, this, &frmPublish::swapRows);
    connect(table_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // selectedRow is 1-based: the first top-level item gives 1. Changes made by fillCheckTable
        // and selectRow are skipped through filling_, and the null item reported while the table
        // is cleared is skipped as well.
        if (!filling_ && item) wizard_.selectedRow = table_->indexOfTopLevelItem(item) + 1;
    });
    l3->addWidget(tableLabel, 0, 0);
    l3->addWidget(table_, 1, 0);
    l3->addLayout(tableButtons, 1, 1);
    l3->addWidget(fairness_, 2, 0, 1, 2);
    tabs_->addTab(page3, qs(PublishWizard::Pages[3].tab));

    // Page 4: the crossword's option.
    auto* page4 = new QWidget;
    auto* l4 = new QVBoxLayout(page4);
    nikoli_ = new QCheckBox(qs(PublishWizard::NikoliCaption), page4);
    nikoli_->setObjectName("Check1");
    // Each toggle writes the box's state straight into nikoliStyle.
    connect(nikoli_, &QCheckBox::toggled, this, [this](bool on) { wizard_.nikoliStyle = on; });
    l4->addWidget(nikoli_);
    l4->addStretch(1);
    tabs_->addTab(page4, qs(PublishWizard::Pages[4].tab));

    // The buttons.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    quick_ = button("Command3", QStringLiteral("クイック発行(&Q)"), this);
    buttons->addWidget(quick_);
    const wizard::Navigation nav = wizard::navigation(buttons, "Command10", this);
    back_ = nav.back;
    next_ = nav.next;
    auto* cancel = nav.cancel;
    layout->addLayout(buttons);
    connect(quick_, &QPushButton::clicked, this, [this] {
        // Quick publish hands the whole job to the wizard and closes with Accepted, whatever page
        // is showing.
        wizard_.quickPublish();
        accept();
    });
    connect(back_, &QPushButton::clicked, this, &frmPublish::back);
    connect(next_, &QPushButton::clicked, this, &frmPublish::forward);
    connect(cancel, &QPushButton::clicked, this, &frmPublish::reject);

    // The label is filled once before the first page so it is right before any tick changes.
    targetsLabel_->setText(qs(wizard_.targetsLabel()));
    resize(560, 440);
    // showPage sets the title, tab and captions for the wizard's starting step; whatever focus it
    // chose, the forward button ends with it.
    showPage();
    next_->setFocus();
}

// Reads everything that depends on the step back from the wizard: title, heading and description
// of Pages[step], the back button's state, the forward caption and the table buttons' state. The
// step must be 0 to 4 to index Pages.
void frmPublish::showPage() {
    const int step = wizard_.Step();
    setWindowTitle(qs(wizard_.title()));
    wizard::showStep(tabs_, heading_, description_, step, PublishWizard::Pages[step].heading,
                     PublishWizard::Pages[step].description);
    back_->setEnabled(wizard_.backEnabled());
    next_->setText(qs(wizard_.forwardCaption()));
    for (auto* b : tableButtons_) b->setEnabled(wizard_.tableButtonsEnabled());
    switch (step) {
        case 0:
            next_->setFocus();
            break;
        case 1:
            targets_->setFocus();
            break;
        case 2:
            sorts_[wizard_.SortMethod]->setFocus();
            break;
        case 3:
            // The check table is rebuilt each time page 3 is entered, so it shows the wizard's
            // current NumberingTable.
            fillCheckTable();
            table_->setFocus();
            break;
        case 4:
            nikoli_->setFocus();
            break;
    }
}

// Rebuilds the table from the wizard: row n shows rowNumberText(n) and letter n-1 of
// NumberingTable, so that string must hold at least rowCount letters. With rowCount 3 the rows are
// 1, 2 and 3 with letters[0], letters[1] and letters[2]. The rows are added under filling_ so the
// current-item handler does not overwrite selectedRow during the rebuild.
void frmPublish::fillCheckTable() {
    filling_ = true;
    table_->clear();
    const std::u32string& letters = wizard_.NumberingTable();
    for (int n = 1; n <= wizard_.rowCount(); ++n) {
        auto* item = new QTreeWidgetItem(
            table_, {qs(wizard_.rowNumberText(n)), qs(std::u32string(1, letters[static_cast<std::size_t>(n) - 1]))});
        item->setTextAlignment(0, Qt::AlignRight);
    }
    filling_ = false;
    // The wizard's selected row is made current again after the fill, and the fairness line is
    // shown only when the wizard returns warning text.
    selectRow(wizard_.selectedRow);
    const std::u32string warning = wizard_.fairnessWarning();
    fairness_->setText(warning.empty() ? QString() : QStringLiteral("⚠ ") + qs(warning));
    fairness_->setVisible(!warning.empty());
}

// Makes 1-based row n current without writing it back to the wizard; numbers outside 1 to the row
// count are ignored.
void frmPublish::selectRow(int n) {
    if (n < 1 || n > table_->topLevelItemCount()) return;
    QTreeWidgetItem* item = table_->topLevelItem(n - 1);
    filling_ = true;
    table_->setCurrentItem(item);
    filling_ = false;
    table_->scrollToItem(item);
}

void frmPublish::forward() {
    // When next closes the wizard the dialog ends with Accepted; otherwise the new page is shown.
    wizard_.next();
    if (wizard_.closed()) {
        accept();
        return;
    }
    showPage();
}

void frmPublish::back() {
    wizard_.back();
    showPage();
}

// Opens 入れ替え for the selected row, whose letter is read from NumberingTable at selectedRow - 1.
// After キャンセル number() still holds the selected row, so swapWith is called with the row's own
// number; the table is rebuilt either way.
void frmPublish::swapRows() {
    if (!wizard_.tableButtonsEnabled()) return;
    const int n = wizard_.selectedRow;
    const QString letter = qs(std::u32string(1, wizard_.NumberingTable()[static_cast<std::size_t>(n) - 1]));
    frmCheckGo dialog(letter, n, wizard_.rowCount(), this);
    dialog.exec();
    wizard_.swapWith(dialog.number());
    fillCheckTable();
}

// After キャンセル text() is empty, and that empty string is still passed to the wizard before the
// table is rebuilt.
void frmPublish::inputSpecification() {
    if (!wizard_.tableButtonsEnabled()) return;
    frmCheckInput dialog(wizard_.selectedRow, inputMode_, this);
    dialog.exec();
    wizard_.inputSpecification(dialog.text().toStdU32String());
    fillCheckTable();
}

// F2 opens 入力指定 and Alt+Up or Alt+Down moves the selected row; these keys are consumed so the tree
// does not also move its current item. Every other event goes to the base filter.
bool frmPublish::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        if (key->key() == Qt::Key_F2) {
            inputSpecification();
            return true;
        }
        if (alt && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            key->key() == Qt::Key_Up ? wizard_.moveUp() : wizard_.moveDown();
            fillCheckTable();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Cancelling closes with Rejected and leaves the wizard as the pages left it.
void frmPublish::reject() { QDialog::reject(); }

// ---------------------------------------------------------------------------------------------

frmCheckGo::frmCheckGo(const QString& letter, int selected, int count, QWidget* parent)
    : QDialog(parent), number_(selected) {
    // number_ starts at the selected row and only the OK handler changes it, so closing the window
    // in any other way also returns the selected number.
    setObjectName("frmCheckGo");
    setWindowTitle(QStringLiteral("入れ替え - 「") + letter + QStringLiteral("」"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("ナンバー(&N):"), this);
    combo_ = new QComboBox(this);
    combo_->setObjectName("Combo1");
    combo_->setEditable(true);
    // The list offers 1 to count, but the box is editable, so any typed text reaches checkGoNumber
    // on OK.
    for (int i = 1; i <= count; ++i) combo_->addItem(QString::number(i));
    combo_->setEditText(QString::number(selected));
    combo_->lineEdit()->selectAll();
    label->setBuddy(combo_);
    layout->addWidget(label);
    layout->addWidget(combo_);
    auto* box = wizard::okCancel(this, layout);
    connect(box, &QDialogButtonBox::accepted, this, [this] {
        // On OK the combo's current text, typed or chosen, is turned into the number by
        // checkGoNumber.
        number_ = checkGoNumber(combo_->currentText().toStdU32String());
        accept();
    });
}

// The title carries the selected row number, for example 入力指定 - 5... for row 5; text_ stays empty
// unless OK is pressed.
frmCheckInput::frmCheckInput(int selected, std::function<int()> inputMode, QWidget* parent) : QDialog(parent) {
    setObjectName("frmCheckInput");
    setWindowTitle(QStringLiteral("入力指定 - %1...").arg(selected));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("文字列を入力(&M):"), this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("Text1");
    romaji_ = RomajiInput::attach(edit_, std::move(inputMode));
    label->setBuddy(edit_);
    layout->addWidget(label);
    layout->addWidget(edit_);
    auto* box = wizard::okCancel(this, layout);
    connect(box, &QDialogButtonBox::accepted, this, [this] {
        romaji_->finish();  // a pending n is ン
        text_ = edit_->text();
        accept();
    });
}

}  // namespace kelvane::app
