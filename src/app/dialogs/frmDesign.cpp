/*
 * Edits the font, colour and edge settings in a copy held by the dialog and writes that copy back
 * to the session's settings only in apply(). The constructor loads the working fields from the
 * settings, and every edit goes through changed(), which repaints the DesignSample from those
 * fields and enables 適用; loading_ makes changed() do nothing while controls are set by code. OK
 * applies pending edits and closes, キャンセル closes without writing. The font and colour pickers are
 * reached through the chooseFont and chooseColor members that the constructor sets.
 */
#include "dialogs/frmDesign.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/FontDialog.h"
#include "session/Session.h"

namespace kelvane::app {

namespace {

QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }
std::u32string u32(const QString& s) { return s.toStdU32String(); }

// The five size steps as both size combos list them; rows and steps are converted only through
// rowOfStep and stepOfRow.
const QStringList StepNames = {QStringLiteral("最大"), QStringLiteral("大"), QStringLiteral("中"), QStringLiteral("小"),
                               QStringLiteral("最小")};
// Restored by resetFonts for both the letter and the number font.
const char32_t* const DefaultFontName = U"ＭＳ ゴシック";

// Maps a colour key to the matching member of c through a member-pointer table built once; an
// unknown key gives nullptr. Every key in colorKeys is in the table, which the constructor and
// resetColors rely on when they dereference the result, while apply checks for null.
int32_t* colorField(ColorSettings& c, const QString& key) {
    static const std::map<QString, int32_t ColorSettings::*> fields = {
        {QStringLiteral("Back"), &ColorSettings::Back},       {QStringLiteral("Work"), &ColorSettings::Work},
        {QStringLiteral("Grid"), &ColorSettings::Grid},       {QStringLiteral("Black"), &ColorSettings::Black},
        {QStringLiteral("Moji"), &ColorSettings::Moji},       {QStringLiteral("Number"), &ColorSettings::Number},
        {QStringLiteral("Cursor1"), &ColorSettings::Cursor1}, {QStringLiteral("Cursor2"), &ColorSettings::Cursor2},
        {QStringLiteral("Hilight"), &ColorSettings::Hilight}, {QStringLiteral("MarkUp"), &ColorSettings::MarkUp},
        {QStringLiteral("1Used"), &ColorSettings::Used1},     {QStringLiteral("Theme"), &ColorSettings::Theme}};
    auto it = fields.find(key);
    return it == fields.end() ? nullptr : &(c.*(it->second));
}

}  // namespace

QColor colorFromSetting(int32_t value) {
    // The workspace system colour and every other negative value show as the application palette's
    // window colour.
    if (value == SystemColorAppWorkspace) return QApplication::palette().color(QPalette::Window);
    if (value < 0) return QApplication::palette().color(QPalette::Window);  // other system colours
    // Non-negative values hold red in the low byte, then green, then blue: 0x123456 gives red
    // 0x56, green 0x34, blue 0x12.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The inverse of colorFromSetting for non-negative values, with alpha dropped: red 255, green 128,
// blue 0 gives 255 + 32768 = 33023.
int32_t settingFromColor(const QColor& color) { return color.red() + 256 * color.green() + 65536 * color.blue(); }

// The sample: two rows of six 30-pixel cells drawn with the dialog's current choices.
class DesignSample : public QWidget {
public:
    // Two rows of six cells with a 10-pixel margin on every side and one extra pixel: 201 by 81.
    DesignSample(frmDesign* dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
        setObjectName(QStringLiteral("Picture1"));
        setFixedSize(6 * Cell + 2 * Margin + 1, 2 * Cell + 2 * Margin + 1);
    }

protected:
    // Reads the dialog's working fields directly rather than the settings, so it shows edits not
    // yet applied; changed() triggers the redraw.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const auto color = [this](const char* key) {
            return colorFromSetting(dialog_->swatchValue(QLatin1String(key)));
        };
        p.fillRect(rect(), color("Work"));
        // currentIndex is -1 when no row is selected; clamping to row 0 keeps stepOfRow given a
        // real row.
        const int letterStep = frmDesign::stepOfRow(std::max(0, dialog_->combo4_->currentIndex()));
        // Taken from the stored text, which may be fractional, not from the combo.
        const double numberStep = dialog_->numberStepText_.toDouble();
        QFont letters(dialog_->fontName_);
        letters.setBold(dialog_->fontBold_);
        letters.setItalic(dialog_->fontItalic_);
        // Letter pixels are 30 × (step + 4) / 10: step 0 gives 12, step 2 gives 18, step 4 gives
        // 24.
        letters.setPixelSize(std::max(1, static_cast<int>(Cell * (letterStep + 4) / 10.0)));
        QFont numbers(dialog_->numberFontName_);
        numbers.setBold(dialog_->numberBold_);
        numbers.setItalic(dialog_->numberItalic_);
        // Number pixels are 30 × (step / 2 + 3) / 10 rounded: step 2 gives 12, and step 1.5 gives
        // 11.25, rounded to 11.
        numbers.setPixelSize(std::max(1, static_cast<int>(std::lround(Cell * (numberStep / 2 + 3) / 10.0))));

        const QString text = QStringLiteral("アイあい亜衣");
        // Top-row backgrounds: two plain cells, then the selection, markup, used-once and theme
        // colours.
        const char* backs[6] = {"Back", "Back", "Hilight", "MarkUp", "1Used", "Theme"};
        for (int i = 0; i < 6; ++i) {
            const QRect cell(Margin + i * Cell, Margin, Cell, Cell);
            p.fillRect(cell, color(backs[i]));
            p.setFont(letters);
            p.setPen(color("Moji"));
            // Each cell gets one character of the six-character sample text.
            p.drawText(cell, Qt::AlignCenter, text.mid(i, 1));
        }
        // The cursor bar at the left of the first cell.
        p.fillRect(QRect(Margin + 1, Margin + 1, 1, Cell - 1), color("Cursor1"));
        // The bottom row shows the numbers 1 to 5 in the top-left corners of five cells and a
        // black cell in the sixth.
        for (int i = 0; i < 6; ++i) {
            const QRect cell(Margin + i * Cell, Margin + Cell, Cell, Cell);
            p.fillRect(cell, color("Back"));
            if (i < 5) {
                p.setFont(numbers);
                p.setPen(color("Number"));
                p.drawText(cell.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(i + 1));
            } else {
                // With the edge option on, the 24-pixel square leaves about 3 pixels of cell
                // background on each side, against about 1 pixel for 28.
                const int side = dialog_->check2_->isChecked() ? 24 : 28;
                QRect black(0, 0, side, side);
                black.moveCenter(cell.center());
                p.fillRect(black, color("Black"));
            }
        }
        // The grid goes last so its lines sit over every fill: seven vertical and three horizontal
        // lines.
        p.setPen(color("Grid"));
        for (int i = 0; i <= 6; ++i) p.drawLine(Margin + i * Cell, Margin, Margin + i * Cell, Margin + 2 * Cell);
        for (int j = 0; j <= 2; ++j) p.drawLine(Margin, Margin + j * Cell, Margin + 6 * Cell, Margin + j * Cell);
    }

private:
    static constexpr int Cell = 30;
    static constexpr int Margin = 10;
    // The dialog that is also this widget's parent; not owned here.
    frmDesign* dialog_;
};

// Key and caption of each colour in swatch order: the constructor places entry i at row i % 6 and
// column pair (i / 6) × 2, so the first six fill the left pair and the rest the right. Captions
// are UTF-8.
const std::vector<std::pair<const char*, const char*>>& frmDesign::colorKeys() {
    static const std::vector<std::pair<const char*, const char*>> keys = {{"Back", "マスの背景"},
                                                                          {"Work", "作業域の背景"},
                                                                          {"Grid", "グリッド線"},
                                                                          {"Black", "黒マス"},
                                                                          {"Moji", "文字"},
                                                                          {"Number", "ナンバー"},
                                                                          {"Cursor1", "カーソル(1)"},
                                                                          {"Cursor2", "カーソル(2)"},
                                                                          {"Hilight", "選択範囲"},
                                                                          {"MarkUp", "マークアップ"},
                                                                          {"1Used", "1回使用文字 [ナンクロ]"},
                                                                          {"Theme", "テーマワード [ナンクロ]"}};
    return keys;
}

frmDesign::frmDesign(kelvane::Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmDesign"));
    setWindowTitle(QStringLiteral("フォントと色"));
    // The qualified name is needed because the member chooseFont hides the free function inside
    // this class.
    chooseFont = [this](QFont& font) { return app::chooseFont(font, this); };
    chooseColor = [this](QColor& color) {
        // getColor returns an invalid colour on cancel, which leaves color unchanged and answers
        // false.
        const QColor chosen = QColorDialog::getColor(color, this);
        if (!chosen.isValid()) return false;
        color = chosen;
        return true;
    };

    sample_ = new DesignSample(this, this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));

    // フォント
    auto* fontTab = new QWidget(tabs_);
    auto* fontLayout = new QGridLayout(fontTab);
    label20_ = new QLabel(fontTab);
    label20_->setObjectName(QStringLiteral("Label20"));
    label21_ = new QLabel(fontTab);
    label21_->setObjectName(QStringLiteral("Label21"));
    auto* command4 = new QPushButton(QStringLiteral("変更(&M)..."), fontTab);
    command4->setObjectName(QStringLiteral("Command4"));
    auto* command5 = new QPushButton(QStringLiteral("変更(&N)..."), fontTab);
    command5->setObjectName(QStringLiteral("Command5"));
    combo4_ = new QComboBox(fontTab);
    combo4_->setObjectName(QStringLiteral("Combo4"));
    combo4_->addItems(StepNames);
    combo5_ = new QComboBox(fontTab);
    combo5_->setObjectName(QStringLiteral("Combo5"));
    combo5_->addItems(StepNames);
    auto* command6 = new QPushButton(QStringLiteral("リセット(&R)"), fontTab);
    command6->setObjectName(QStringLiteral("Command6"));
    fontLayout->addWidget(new QLabel(QStringLiteral("文字フォント"), fontTab), 0, 0);
    fontLayout->addWidget(label20_, 0, 1);
    fontLayout->addWidget(command4, 0, 2);
    fontLayout->addWidget(new QLabel(QStringLiteral("サイズ"), fontTab), 1, 0);
    fontLayout->addWidget(combo4_, 1, 1);
    fontLayout->addWidget(new QLabel(QStringLiteral("ナンバーフォント"), fontTab), 2, 0);
    fontLayout->addWidget(label21_, 2, 1);
    fontLayout->addWidget(command5, 2, 2);
    fontLayout->addWidget(new QLabel(QStringLiteral("サイズ"), fontTab), 3, 0);
    fontLayout->addWidget(combo5_, 3, 1);
    fontLayout->addWidget(command6, 4, 2);
    fontLayout->setColumnStretch(1, 1);
    // Tab goes row by row, as the controls stand (they were made buttons first).
    setTabOrder(command4, combo4_);
    setTabOrder(combo4_, command5);
    setTabOrder(command5, combo5_);
    setTabOrder(combo5_, command6);
    tabs_->addTab(fontTab, QStringLiteral("フォント"));

    // 色
    auto* colorTab = new QWidget(tabs_);
    auto* colorLayout = new QGridLayout(colorTab);
    int i = 0;
    for (const auto& [key, caption] : colorKeys()) {
        const QString k = QLatin1String(key);
        auto* swatch = new QPushButton(colorTab);
        swatch->setObjectName(QStringLiteral("Color") + k);
        swatch->setFixedSize(32, 18);
        swatch->setFlat(true);
        swatch->setAutoFillBackground(true);
        connect(swatch, &QPushButton::clicked, this, [this, k] { clickSwatch(k); });
        swatches_[k] = swatch;
        // Entry 7, Cursor2, lands at row 1 in columns 2 and 3.
        colorLayout->addWidget(swatch, i % 6, (i / 6) * 2);
        colorLayout->addWidget(new QLabel(QString::fromUtf8(caption), colorTab), i % 6, (i / 6) * 2 + 1);
        ++i;
    }
    auto* command8 = new QPushButton(QStringLiteral("リセット(&R)"), colorTab);
    command8->setObjectName(QStringLiteral("Command8"));
    colorLayout->addWidget(command8, 6, 3, Qt::AlignRight);
    tabs_->addTab(colorTab, QStringLiteral("色"));

    // その他
    auto* otherTab = new QWidget(tabs_);
    auto* otherLayout = new QVBoxLayout(otherTab);
    check2_ = new QCheckBox(QStringLiteral("黒マスの四辺を縁取る(&E)"), otherTab);
    check2_->setObjectName(QStringLiteral("Check2"));
    otherLayout->addWidget(check2_);
    otherLayout->addStretch();
    tabs_->addTab(otherTab, QStringLiteral("その他"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    apply_ = new QPushButton(QStringLiteral("適用(&A)"), this);
    apply_->setObjectName(QStringLiteral("Command7"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sample_, 0, Qt::AlignHCenter);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    // Load the current settings.
    loading_ = true;
    // Every working field is copied here; the settings are not touched again until apply().
    const Settings& settings = session_.settings();
    fontName_ = qs(settings.font.FontName);
    fontBold_ = settings.font.FontBold;
    fontItalic_ = settings.font.FontItalic;
    numberFontName_ = qs(settings.font.NumberFontName);
    numberBold_ = settings.font.NumberFontBold;
    numberItalic_ = settings.font.NumberFontItalic;
    showFont(label20_, fontName_, fontBold_, fontItalic_);
    showFont(label21_, numberFontName_, numberBold_, numberItalic_);
    // An out-of-range letter step, say 7, falls back to step 2.
    const int letterStep = settings.font.FontSize >= 0 && settings.font.FontSize <= 4 ? settings.font.FontSize : 2;
    combo4_->setCurrentIndex(rowOfStep(letterStep));
    bool numeric = false;
    const double numberStep = qs(settings.font.NumberFontSize).toDouble(&numeric);
    // The number size is stored as text: text that is not a number or lies outside 0 to 4 becomes
    // "2", and valid text such as "1.5" is kept whole, so applying without touching the combo
    // writes it back unchanged.
    numberStepText_ =
        numeric && numberStep >= 0 && numberStep <= 4 ? qs(settings.font.NumberFontSize) : QStringLiteral("2");
    // The combo only shows whole steps, so 1.5 is rounded to 2 for display.
    combo5_->setCurrentIndex(rowOfStep(static_cast<int>(std::lround(numberStepText_.toDouble()))));
    for (const auto& [key, caption] : colorKeys()) {
        // A copy, because colorField takes a non-const ColorSettings while settings is const here.
        ColorSettings c = settings.color;
        colors_[QLatin1String(key)] = *colorField(c, QLatin1String(key));
        paintSwatch(QLatin1String(key));
    }
    check2_->setChecked(settings.color.Edge);
    loading_ = false;
    // The connections are made only after the load, so filling the controls raised no change
    // signal; 適用 stays disabled until the first edit.
    apply_->setEnabled(false);

    connect(command4, &QPushButton::clicked, this, [this] { changeFont(false); });
    connect(command5, &QPushButton::clicked, this, [this] { changeFont(true); });
    connect(combo4_, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    connect(combo5_, &QComboBox::currentIndexChanged, this, [this](int row) {
        // A row picked by the user replaces the stored text with its whole step, dropping any
        // fraction; while resetFonts moves the combo under loading_, the text is left for it to
        // set.
        if (!loading_) numberStepText_ = QString::number(stepOfRow(row));
        changed();
    });
    connect(check2_, &QCheckBox::toggled, this, [this] { changed(); });
    connect(command6, &QPushButton::clicked, this, &frmDesign::resetFonts);
    connect(command8, &QPushButton::clicked, this, &frmDesign::resetColors);
    connect(apply_, &QPushButton::clicked, this, &frmDesign::apply);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Pending edits are written before closing; with none, OK just closes.
        if (apply_->isEnabled()) apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    tabs_->setCurrentIndex(0);
    command4->setFocus();
}

void frmDesign::showFont(QLabel* label, const QString& name, bool bold, bool italic) {
    // The label shows the font's name written in that font, bold and italic included.
    QFont font(name);
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    label->setText(name);
}

void frmDesign::paintSwatch(const QString& key) {
    QPushButton* swatch = swatches_[key];
    const QColor c = colorFromSetting(colors_[key]);
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c.name()));
    // The raw setting, negative system values included, is kept on the button as a property.
    swatch->setProperty("colorValue", colors_[key]);
}

int32_t frmDesign::swatchValue(const QString& key) const {
    auto it = colors_.find(key);
    // An unknown key reads as 0, which colorFromSetting draws as black.
    return it == colors_.end() ? 0 : it->second;
}

void frmDesign::setSwatchValue(const QString& key, int32_t value) {
    // Keys without a swatch are ignored and raise no change.
    if (!swatches_.count(key)) return;
    colors_[key] = value;
    paintSwatch(key);
    changed();
}

void frmDesign::changed() {
    // While controls are set by code nothing is repainted and 適用 keeps its state.
    if (loading_) return;
    sample_->update();
    apply_->setEnabled(true);
}

void frmDesign::changeFont(bool numbers) {
    // Starts the picker at the working font, not at the saved one.
    QFont font(numbers ? numberFontName_ : fontName_);
    font.setBold(numbers ? numberBold_ : fontBold_);
    font.setItalic(numbers ? numberItalic_ : fontItalic_);
    font.setPointSize(12);  // the size step sets the size, not this dialog
    // On cancel the working font stays as it was and no change is raised; on OK only family, bold
    // and italic are kept.
    if (!chooseFont(font)) return;
    if (numbers) {
        numberFontName_ = font.family();
        numberBold_ = font.bold();
        numberItalic_ = font.italic();
        showFont(label21_, numberFontName_, numberBold_, numberItalic_);
    } else {
        fontName_ = font.family();
        fontBold_ = font.bold();
        fontItalic_ = font.italic();
        showFont(label20_, fontName_, fontBold_, fontItalic_);
    }
    changed();
}

void frmDesign::clickSwatch(const QString& key) {
    // A system colour starts the picker at the palette colour, and any colour picked is stored as
    // plain RGB, replacing the system setting.
    QColor color = colorFromSetting(swatchValue(key));
    if (!chooseColor(color)) return;
    setSwatchValue(key, settingFromColor(color));
}

void frmDesign::resetFonts() {
    // Anything but Yes leaves the fonts as they are.
    if (session_.ShowMessage(U"設定を初期化します。よろしいですか？", MessageButtons::YesNo, MessageIcon::Question) !=
        MessageAnswer::Yes)
        return;
    fontName_ = numberFontName_ = qs(DefaultFontName);
    fontBold_ = fontItalic_ = numberBold_ = numberItalic_ = false;
    showFont(label20_, fontName_, false, false);
    showFont(label21_, numberFontName_, false, false);
    // Under loading_ the combo handlers neither rewrite numberStepText_ nor raise a change, so a
    // single changed() follows the whole reset.
    loading_ = true;
    combo4_->setCurrentIndex(rowOfStep(2));
    combo5_->setCurrentIndex(rowOfStep(2));
    loading_ = false;
    numberStepText_ = QStringLiteral("2");
    changed();
}

void frmDesign::resetColors() {
    if (session_.ShowMessage(U"設定を初期化します。よろしいですか？", MessageButtons::YesNo, MessageIcon::Question) !=
        MessageAnswer::Yes)
        return;
    // A default-constructed ColorSettings supplies the default of every colour.
    ColorSettings defaults;
    for (const auto& [key, caption] : colorKeys()) {
        colors_[QLatin1String(key)] = *colorField(defaults, QLatin1String(key));
        paintSwatch(QLatin1String(key));
    }
    changed();  // the edge setting stays as it is
}

void frmDesign::apply() {
    // Writes every working field into the session's settings, which are edited in place.
    Settings& settings = session_.settings();
    settings.font.FontName = u32(fontName_);
    settings.font.FontBold = fontBold_;
    settings.font.FontItalic = fontItalic_;
    // The letter size comes from the combo row, the number size from the stored text.
    settings.font.FontSize = static_cast<int16_t>(stepOfRow(combo4_->currentIndex()));
    settings.font.NumberFontName = u32(numberFontName_);
    settings.font.NumberFontBold = numberBold_;
    settings.font.NumberFontItalic = numberItalic_;
    settings.font.NumberFontSize = u32(numberStepText_);
    for (const auto& [key, value] : colors_)
        if (int32_t* field = colorField(settings.color, key)) *field = value;
    settings.color.Edge = check2_->isChecked();
    apply_->setEnabled(false);
    // Emitted once the settings already hold the new values and 適用 is disabled again.
    emit applied();
}

}  // namespace kelvane::app
