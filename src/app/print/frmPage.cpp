/*
 * Builds the page-setup dialog as tabs over `edit_`, a copy of the settings. The paper tab is
 * built only when `startTab_` is below 1; the grid tab and two heading tabs are always built.
 * Number boxes carry a low/high range that the arrow keys and spin buttons step within. `store()`
 * checks the cell sizes and margins (margins against the printer's printable area) and copies
 * every widget into `edit_`. `accept()` writes `edit_` back to `settings_` only after `store()`
 * succeeds, and leaving the paper tab runs the same checks.
 */
#include "print/frmPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/FontDialog.h"
#include "dialogs/SpinButtons.h"
#include "host/Host.h"
#include "print/PageSetupRules.h"
#include "print/PrintJob.h"
#include "text/NumberFormat.h"

namespace kelvane::app {

namespace {

// Convert between Qt strings and the UTF-32 strings used by the settings and the print rules.
QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }
std::u32string u32(const QString& s) { return s.toStdU32String(); }

}  // namespace

// The page rectangle less the page layout's margins, in millimetres; `store()` checks the four
// margins against its width and height.
QSizeF frmPage::printableMm(const QPrinter& printer) {
    const QRectF r = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    return r.size();
}

// `edit_` starts as a copy of `settings`, so every edit goes to the copy and `settings_` stays as
// it was until `accept()`.
frmPage::frmPage(kelvane::Settings& settings, QPrinter& printer, int startTab, QWidget* parent)
    : QDialog(parent), settings_(settings), printer_(printer), startTab_(startTab), edit_(settings) {
    setObjectName("frmPage");
    setWindowTitle(QStringLiteral("ページ設定"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("TabStrip1");
    // Without the paper tab, `gridSize_` and the other paper widgets stay null and the grid tab
    // becomes index 0; `store()` and `showPrinterInfo()` test for those nulls.
    if (startTab_ < 1) tabs_->addTab(paperTab(), QStringLiteral("用紙"));
    tabs_->addTab(gridTab(), QStringLiteral("グリッド"));
    // The arguments are parallel lists: the labels with the member each combo is written to, the
    // preset choices for each combo, and the stored value for each.
    tabs_->addTab(headingTab({{QStringLiteral("タテのカギ(&D):"), &outputDown_},
                              {QStringLiteral("ヨコのカギ(&A):"), &outputAcross_}},
                             {{"タテのカギ", "タテのキー", "DOWN"}, {"ヨコのカギ", "ヨコのキー", "ACROSS"}},
                             {qs(edit_.exportOption.OutputDown), qs(edit_.exportOption.OutputAcross)}),
                  QStringLiteral("クロスワード"));
    tabs_->addTab(headingTab({{QStringLiteral("チェック表(&C):"), &outputCheck_},
                              {QStringLiteral("解答欄(&A):"), &outputAnswer_},
                              {QStringLiteral("質問文(&Q):"), &outputQuestion_}},
                             {{"チェック表", "対応表", "文字対応表", "数字→文字対応表", "メモ", "CHECK SHEET", "MEMO"},
                              {"解答欄", "答え", "ANSWER"},
                              {"質問文", "答え", "QUESTION"}},
                             {qs(edit_.exportOption.OutputCheck), qs(edit_.exportOption.OutputAnswer),
                              qs(edit_.exportOption.OutputQuestion)}),
                  QStringLiteral("ナンクロ"));
    // Leaving the paper tab checks its numbers first.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // This runs only when the paper tab exists and has been built. A failed `store()` moves
        // back to tab 0, and the blocker stops that move from running this handler again. A
        // successful `store()` has already written the values into `edit_`, though not into
        // `settings_`.
        if (startTab_ < 1 && index != 0 && gridSize_ && !store()) {
            QSignalBlocker block(tabs_);
            tabs_->setCurrentIndex(0);
        }
    });
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("cmdOK");
    auto* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("cmdCancel");
    // OK goes through the overridden `accept()`, which validates first; Cancel goes straight to
    // `QDialog::reject`, so `settings_` is never touched.
    connect(buttons, &QDialogButtonBox::accepted, this, &frmPage::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    // Paints the black-square sample once from the slider and edge box built by `gridTab()`,
    // because their signals fire only on later changes.
    drawSample();
}

// The `low`/`high` properties mark the box as a number box for `eventFilter` and give the range
// that `stepNumberText` keeps to.
QLineEdit* frmPage::numberBox(const QString& name, int value, int low, int high) {
    auto* box = new QLineEdit(QString::number(value), this);
    box->setObjectName(name);
    box->setMaximumWidth(56);
    box->setProperty("low", low);
    box->setProperty("high", high);
    box->installEventFilter(this);
    return box;
}

bool frmPage::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Only boxes made by `numberBox()` have a `low` property; the header and footer boxes pass
    // straight through.
    if (box && box->property("low").isValid()) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                // Up steps by +1 and Down by -1 within the box's range; returning true consumes
                // the key, so the line edit never handles it.
                box->setText(qs(print::stepNumberText(u32(box->text()), key->key() == Qt::Key_Up ? 1 : -1,
                                                      box->property("low").toInt(), box->property("high").toInt())));
                box->selectAll();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Queued to run once the focus event is finished, so the whole text ends up selected
            // when the box gains focus.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

QWidget* frmPage::paperTab() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);

    auto* info = new QGroupBox(QStringLiteral("プリンタの情報"), page);
    auto* infoLayout = new QGridLayout(info);
    printerName_ = new QLabel(info);
    orientation_ = new QLabel(info);
    paper_ = new QLabel(info);
    infoLayout->addWidget(new QLabel(QStringLiteral("現在のプリンタ :"), info), 0, 0);
    infoLayout->addWidget(printerName_, 0, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("印刷の向き :"), info), 1, 0);
    infoLayout->addWidget(orientation_, 1, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("用紙サイズ :"), info), 2, 0);
    infoLayout->addWidget(paper_, 2, 1);
    auto* setup = new QPushButton(QStringLiteral("プリンタ設定(&S)..."), info);
    setup->setObjectName("cmdPrinter");
    connect(setup, &QPushButton::clicked, this, &frmPage::printerSetup);
    infoLayout->addWidget(setup, 3, 1, Qt::AlignRight);
    // Must follow the creation of the three labels, since `showPrinterInfo()` fills them and
    // returns early while `printerName_` is null.
    showPrinterInfo();
    grid->addWidget(info, 0, 0, 1, 2);

    // Each number box gets a pair of spin buttons. A click steps the box text within the same
    // low/high range as the arrow keys, then gives the box the focus.
    auto spinRow = [this](QLineEdit* box, const QString& name) {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        QToolButton *up = nullptr, *down = nullptr;
        QWidget* spin = makeSpinButtons(name, &up, &down, row);
        auto step = [box](int delta) {
            box->setText(qs(print::stepNumberText(u32(box->text()), delta, box->property("low").toInt(),
                                                  box->property("high").toInt())));
            box->setFocus();
        };
        connect(up, &QToolButton::clicked, box, [step] { step(1); });
        connect(down, &QToolButton::clicked, box, [step] { step(-1); });
        h->addWidget(box);
        h->addWidget(spin);
        h->addStretch();
        return row;
    };

    auto* sizes = new QGroupBox(QStringLiteral("グリッドサイズ（ミリ）"), page);
    auto* sizesLayout = new QGridLayout(sizes);
    gridSize_ = numberBox("txtGridSize", edit_.page.GridSize, print::MinCellSize, print::MaxCellSize);
    // With the answer size off, the box shows the standard size, so `store()` then saves the
    // standard size as the answer size as well.
    answerSize_ = numberBox("txtAnswerGridSize",
                            edit_.page.AnswerGridSizeEnabled ? edit_.page.AnswerGridSize : edit_.page.GridSize,
                            print::MinCellSize, print::MaxCellSize);
    answerEnabled_ = new QCheckBox(QStringLiteral("解答ページ(&A)"), sizes);
    answerEnabled_->setObjectName("chkAnswerGridSize");
    answerEnabled_->setChecked(edit_.page.AnswerGridSizeEnabled);
    auto* standardLabel = new QLabel(QStringLiteral("標準(&D):"), sizes);
    standardLabel->setBuddy(gridSize_);
    sizesLayout->addWidget(standardLabel, 0, 0);
    sizesLayout->addWidget(spinRow(gridSize_, "udGridSize"), 0, 1);
    sizesLayout->addWidget(answerEnabled_, 1, 0);
    sizesLayout->addWidget(spinRow(answerSize_, "udAnswerGridSize"), 1, 1);
    connect(answerEnabled_, &QCheckBox::toggled, this, &frmPage::answerSizeToggled);
    // While the answer size is off, its box follows the standard size as it is typed, so both pass
    // the same range check in `store()`.
    connect(gridSize_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!answerEnabled_->isChecked()) answerSize_->setText(t);
    });
    // Sets the answer box's enabled state and text once, because `toggled` fires only when the
    // tick changes.
    answerSizeToggled();
    grid->addWidget(sizes, 1, 0);

    auto* margins = new QGroupBox(QStringLiteral("余白（ミリ）"), page);
    auto* marginsLayout = new QGridLayout(margins);
    // The range 0 to `MaxMarginStep` only bounds the stepping; `store()` checks the margins
    // against the printable area instead.
    marginLeft_ = numberBox("txtMarginLeft", edit_.page.MarginLeft, 0, print::MaxMarginStep);
    marginRight_ = numberBox("txtMarginRight", edit_.page.MarginRight, 0, print::MaxMarginStep);
    marginTop_ = numberBox("txtMarginTop", edit_.page.MarginTop, 0, print::MaxMarginStep);
    marginBottom_ = numberBox("txtMarginBottom", edit_.page.MarginBottom, 0, print::MaxMarginStep);
    const std::pair<QString, QLineEdit*> marginRows[] = {{QStringLiteral("左(&L):"), marginLeft_},
                                                         {QStringLiteral("右(&R):"), marginRight_},
                                                         {QStringLiteral("上(&T):"), marginTop_},
                                                         {QStringLiteral("下(&B):"), marginBottom_}};
    int i = 0;
    for (const auto& [caption, box] : marginRows) {
        auto* label = new QLabel(caption, margins);
        label->setBuddy(box);
        // Places two margins per row, with the label in an even column and the box in the next.
        // For example, i=0 (left) goes to row 0 col 0, i=1 (right) to row 0 col 2, i=2 (top) to
        // row 1 col 0, and i=3 (bottom) to row 1 col 2.
        marginsLayout->addWidget(label, i / 2, (i % 2) * 2);
        // `replace` acts on the returned copy of the object name, so `txtMarginLeft` yields
        // `udMarginLeft` while the box keeps its own name.
        marginsLayout->addWidget(spinRow(box, box->objectName().replace("txt", "ud")), i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    grid->addWidget(margins, 1, 1);

    auto* centre = new QGroupBox(QStringLiteral("中央揃え"), page);
    auto* centreLayout = new QHBoxLayout(centre);
    centerH_ = new QCheckBox(QStringLiteral("水平(&Z)"), centre);
    centerH_->setObjectName("chkCenterHorizontal");
    centerH_->setChecked(edit_.page.CenterHorizontal);
    centerV_ = new QCheckBox(QStringLiteral("垂直(&V)"), centre);
    centerV_->setObjectName("chkCenterVertical");
    centerV_->setChecked(edit_.page.CenterVertical);
    centreLayout->addWidget(centerH_);
    centreLayout->addWidget(centerV_);
    grid->addWidget(centre, 2, 0);

    auto* hf = new QGroupBox(QStringLiteral("ヘッダーとフッター"), page);
    auto* hfLayout = new QGridLayout(hf);
    headerVisible_ = new QCheckBox(QStringLiteral("ヘッダー(&H)"), hf);
    headerVisible_->setObjectName("chkHeader");
    footerVisible_ = new QCheckBox(QStringLiteral("フッター(&F)"), hf);
    footerVisible_->setObjectName("chkFooter");
    header_ = new QLineEdit(qs(edit_.page.Header), hf);
    header_->setObjectName("txtHeader");
    footer_ = new QLineEdit(qs(edit_.page.Footer), hf);
    footer_->setObjectName("txtFooter");
    headerVisible_->setChecked(edit_.page.HeaderVisible);
    footerVisible_->setChecked(edit_.page.FooterVisible);
    // The text boxes start enabled to match their tick boxes, and the `toggled` connections keep
    // them in step afterwards.
    header_->setEnabled(edit_.page.HeaderVisible);
    footer_->setEnabled(edit_.page.FooterVisible);
    connect(headerVisible_, &QCheckBox::toggled, header_, &QLineEdit::setEnabled);
    connect(footerVisible_, &QCheckBox::toggled, footer_, &QLineEdit::setEnabled);
    hfLayout->addWidget(headerVisible_, 0, 0);
    hfLayout->addWidget(header_, 0, 1);
    hfLayout->addWidget(footerVisible_, 1, 0);
    hfLayout->addWidget(footer_, 1, 1);
    // Tab goes row by row: each tick box, then its text.
    QWidget::setTabOrder(headerVisible_, header_);
    QWidget::setTabOrder(header_, footerVisible_);
    QWidget::setTabOrder(footerVisible_, footer_);
    grid->addWidget(hf, 2, 1);
    return page;
}

// With the answer size off, its box is disabled and reset to the standard size's text.
void frmPage::answerSizeToggled() {
    const bool on = answerEnabled_->isChecked();
    answerSize_->setEnabled(on);
    if (!on) answerSize_->setText(gridSize_->text());
}

// The labels exist only on the paper tab; without it there is nothing to show.
void frmPage::showPrinterInfo() {
    if (!printerName_) return;
    // PDF output is labelled as a PDF file in place of the printer name.
    const bool pdf = printer_.outputFormat() == QPrinter::PdfFormat;
    printerName_->setText(pdf ? QStringLiteral("PDF ファイル") : printer_.printerName());
    orientation_->setText(printer_.pageLayout().orientation() == QPageLayout::Portrait ? QStringLiteral("縦方向")
                                                                                       : QStringLiteral("横方向"));
    paper_->setText(qs(print::paperName(paperCodeOf(printer_.pageLayout().pageSize()))));
}

void frmPage::printerSetup() {
    QPageSetupDialog dialog(&printer_, this);
    // Qt's Japanese translation leaves this dialog's title in English ("Page Setup").
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    // The dialog edits `printer_` itself, so a new paper or orientation also changes
    // `printableMm()`, and with it the margin check in `store()`.
    if (dialog.exec() == QDialog::Accepted) showPrinterInfo();
}

QWidget* frmPage::gridTab() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    gridNumber_ = new QCheckBox(QStringLiteral("解答ページのグリッドにナンバーを表示する(&N)"), page);
    gridNumber_->setObjectName("chkGridNumber");
    gridNumber_->setChecked(edit_.exportOption.GridNumber);
    outlineBold_ = new QCheckBox(QStringLiteral("盤面の外枠を太線にする(&B)"), page);
    outlineBold_->setObjectName("chkOutlineBold");
    outlineBold_->setChecked(edit_.exportOption.OutlineBold);
    wideNumber_ = new QCheckBox(QStringLiteral("1 ～ 9 は全角にする(&W)"), page);
    wideNumber_->setObjectName("chkWideNumber");
    wideNumber_->setChecked(edit_.exportOption.WideNumber);
    v->addWidget(gridNumber_);
    v->addWidget(outlineBold_);
    v->addWidget(wideNumber_);

    auto* fonts = new QGroupBox(QStringLiteral("フォント"), page);
    auto* fontsLayout = new QGridLayout(fonts);
    letterFont_ = new QLabel(fonts);
    letterFont_->setObjectName("lblFont");
    numberFont_ = new QLabel(fonts);
    numberFont_->setObjectName("lblNumberFont");
    auto* changeLetter = new QPushButton(QStringLiteral("変更(&F)..."), fonts);
    changeLetter->setObjectName("cmdFont");
    auto* changeNumber = new QPushButton(QStringLiteral("変更(&O)..."), fonts);
    changeNumber->setObjectName("cmdNumberFont");
    connect(changeLetter, &QPushButton::clicked, this, [this] { chooseFont(false); });
    connect(changeNumber, &QPushButton::clicked, this, [this] { chooseFont(true); });
    fontsLayout->addWidget(new QLabel(QStringLiteral("文字フォント :"), fonts), 0, 0);
    fontsLayout->addWidget(letterFont_, 0, 1);
    fontsLayout->addWidget(changeLetter, 0, 2);
    fontsLayout->addWidget(new QLabel(QStringLiteral("ナンバーフォント :"), fonts), 1, 0);
    fontsLayout->addWidget(numberFont_, 1, 1);
    fontsLayout->addWidget(changeNumber, 1, 2);
    updateFontLabel(letterFont_, qs(edit_.exportOption.FontName), edit_.exportOption.FontBold,
                    edit_.exportOption.FontItalic);
    updateFontLabel(numberFont_, qs(edit_.exportOption.NumberFontName), edit_.exportOption.NumberFontBold,
                    edit_.exportOption.NumberFontItalic);
    v->addWidget(fonts);

    auto* black = new QGroupBox(QStringLiteral("黒マス"), page);
    auto* blackLayout = new QGridLayout(black);
    sample_ = new QLabel(black);
    sample_->setObjectName("picSample");
    sample_->setFixedSize(40, 40);
    slider_ = new QSlider(Qt::Horizontal, black);
    slider_->setObjectName("sldMonochrome");
    // The slider runs over 17 positions, 0 to 16. `greyForSlider` maps a position to a grey level,
    // and `sliderForGrey` maps the stored level back to a starting position.
    slider_->setRange(0, 16);
    slider_->setValue(print::sliderForGrey(edit_.exportOption.Monochrome));
    edge_ = new QCheckBox(QStringLiteral("四辺を縁取る(&E)"), black);
    edge_->setObjectName("chkEdge");
    edge_->setChecked(edit_.exportOption.Edge);
    connect(slider_, &QSlider::valueChanged, this, &frmPage::drawSample);
    connect(edge_, &QCheckBox::toggled, this, &frmPage::drawSample);
    blackLayout->addWidget(sample_, 0, 0, 2, 1);
    blackLayout->addWidget(new QLabel(QStringLiteral("<< 濃く"), black), 0, 1);
    blackLayout->addWidget(slider_, 0, 2);
    blackLayout->addWidget(new QLabel(QStringLiteral("薄く >>"), black), 0, 3);
    blackLayout->addWidget(edge_, 1, 1, 1, 3);
    v->addWidget(black);
    v->addStretch();
    return page;
}

// For each index i, one editable combo is filled with `choices[i]` and shows `values[i]`. Because
// the combo is editable, `values[i]` can be text outside the list. The combo is written through
// `boxes[i].second` into the member that `store()` reads.
QWidget* frmPage::headingTab(const QList<std::pair<QString, QComboBox**>>& boxes, const QList<QStringList>& choices,
                             const QList<QString>& values) {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("文字表記"), page);
    auto* layout = new QGridLayout(group);
    for (int i = 0; i < boxes.size(); ++i) {
        auto* combo = new QComboBox(group);
        combo->setEditable(true);
        combo->addItems(choices[i]);
        combo->setCurrentText(values[i]);
        *boxes[i].second = combo;
        auto* label = new QLabel(boxes[i].first, group);
        label->setBuddy(combo);
        layout->addWidget(label, i, 0);
        layout->addWidget(combo, i, 1);
    }
    v->addWidget(group);
    v->addStretch();
    return page;
}

// Draws the font name in that font at 11 points, with its bold and italic, so the label previews
// the choice.
void frmPage::updateFontLabel(QLabel* label, const QString& name, bool bold, bool italic) {
    QFont font(name);
    font.setPointSize(11);
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    label->setText(name);
}

// Writes family, bold and italic straight into `edit_.exportOption`; the point size is not kept.
// These changes bypass `store()` and reach `settings_` only when OK succeeds.
void frmPage::chooseFont(bool numberFont) {
    auto& o = edit_.exportOption;
    QFont current(qs(numberFont ? o.NumberFontName : o.FontName));
    current.setPointSize(12);
    current.setBold(numberFont ? o.NumberFontBold : o.FontBold);
    current.setItalic(numberFont ? o.NumberFontItalic : o.FontItalic);
    // The shared font dialog: it starts at the font the setting's name is drawn with and keeps
    // that name when the choice is left alone.
    QFont chosen = current;
    // Qualified so that it calls the shared free function rather than this member of the same
    // name; a cancelled dialog changes nothing.
    if (!kelvane::app::chooseFont(chosen, this)) return;
    if (numberFont) {
        o.NumberFontName = u32(chosen.family());
        o.NumberFontBold = chosen.bold();
        o.NumberFontItalic = chosen.italic();
        updateFontLabel(numberFont_, chosen.family(), chosen.bold(), chosen.italic());
    } else {
        o.FontName = u32(chosen.family());
        o.FontBold = chosen.bold();
        o.FontItalic = chosen.italic();
        updateFontLabel(letterFont_, chosen.family(), chosen.bold(), chosen.italic());
    }
}

// Returns early until `sample_` exists. Otherwise it fills the pixmap white and paints the grey
// square over it.
void frmPage::drawSample() {
    if (!sample_) return;
    QPixmap pixmap(sample_->size());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const int g = print::greyForSlider(slider_->value());
    // With the edge on, a 40×40 sample is filled from (2,2) to (37,37), leaving a white frame 2
    // pixels wide.
    const int inset = edge_->isChecked() ? 2 : 0;
    painter.fillRect(pixmap.rect().adjusted(inset, inset, -inset, -inset), QColor(g, g, g));
    painter.end();
    sample_->setPixmap(pixmap);
}

// Always returns false, so callers can write `return refuse(...)`. The blocker keeps the tab
// switch from rerunning the `currentChanged` check and so re-entering `store()`.
bool frmPage::refuse(const std::u32string& message, QLineEdit* box) {
    QMessageBox::warning(this, qs(AppTitle), qs(message));
    if (startTab_ < 1) {
        QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(0);
    }
    box->setFocus();
    box->selectAll();
    return false;
}

bool frmPage::store() {
    // The paper fields are checked and stored only when the paper tab was built; otherwise the
    // page settings in `edit_` are left as copied.
    if (gridSize_) {
        // The answer box is checked even when it is off, since it then mirrors the standard size.
        for (QLineEdit* box : {gridSize_, answerSize_}) {
            if (!print::cellSizeValid(u32(box->text()))) return refuse(print::CellSizeRangeMessage, box);
        }
        const QSizeF printable = printableMm(printer_);
        // Yields an empty result when every margin fits; otherwise it gives an index in the same
        // left, right, top, bottom order as `boxes` below.
        const auto bad = print::invalidMargin(
            {u32(marginLeft_->text()), u32(marginRight_->text()), u32(marginTop_->text()), u32(marginBottom_->text())},
            printable.width(), printable.height());
        if (bad) {
            QLineEdit* boxes[] = {marginLeft_, marginRight_, marginTop_, marginBottom_};
            return refuse(print::MarginTooLargeMessage, boxes[*bad]);
        }
        // Rounds the text's leading number to the nearest whole number, with halves going away
        // from zero; for example, 12.5 becomes 13 and 12.4 becomes 12.
        auto whole = [](QLineEdit* box) { return static_cast<int16_t>(std::lround(leadingNumber(u32(box->text())))); };
        edit_.page.GridSize = whole(gridSize_);
        edit_.page.AnswerGridSizeEnabled = answerEnabled_->isChecked();
        edit_.page.AnswerGridSize = whole(answerSize_);
        edit_.page.MarginLeft = whole(marginLeft_);
        edit_.page.MarginRight = whole(marginRight_);
        edit_.page.MarginTop = whole(marginTop_);
        edit_.page.MarginBottom = whole(marginBottom_);
        edit_.page.CenterHorizontal = centerH_->isChecked();
        edit_.page.CenterVertical = centerV_->isChecked();
        edit_.page.HeaderVisible = headerVisible_->isChecked();
        edit_.page.FooterVisible = footerVisible_->isChecked();
        edit_.page.Header = u32(header_->text());
        edit_.page.Footer = u32(footer_->text());
    }
    // The grid and heading tabs are always built, so these fields are stored on every call.
    auto& o = edit_.exportOption;
    o.GridNumber = gridNumber_->isChecked();
    o.OutlineBold = outlineBold_->isChecked();
    o.WideNumber = wideNumber_->isChecked();
    // Stores the grey level that the slider position maps to, not the position itself.
    o.Monochrome = static_cast<int16_t>(print::greyForSlider(slider_->value()));
    o.Edge = edge_->isChecked();
    o.OutputDown = u32(outputDown_->currentText());
    o.OutputAcross = u32(outputAcross_->currentText());
    o.OutputCheck = u32(outputCheck_->currentText());
    o.OutputAnswer = u32(outputAnswer_->currentText());
    o.OutputQuestion = u32(outputQuestion_->currentText());
    return true;
}

// Only `page` and `exportOption` are copied back; a failed check leaves the dialog open with
// `settings_` unchanged.
void frmPage::accept() {
    if (!store()) return;
    settings_.page = edit_.page;
    settings_.exportOption = edit_.exportOption;
    QDialog::accept();
}

}  // namespace kelvane::app
