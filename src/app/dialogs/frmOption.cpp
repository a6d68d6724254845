/*
 * Runs the options dialog over the session's settings. The constructor copies the sound table into
 * `sounds_`, fills the widgets from the settings, and only then connects their signals. On OK,
 * `store` writes every widget and `sounds_` back into the settings; Cancel writes nothing. The one
 * exception is the sound folder, which `chooseSound` saves at once. `filling_` tells the sound
 * handlers that the list or the file box is being changed by code, so they do not copy values
 * between the two. `chooseFile` stands in front of every file picker.
 */
#include "dialogs/frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "files/DataFolder.h"
#include "session/Session.h"
#include "view/Sounds.h"

namespace kelvane::app {

namespace {

// These convert between the settings' UTF-32 strings and `QString`, in both directions.
QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }
std::u32string u32(const QString& s) { return s.toStdU32String(); }

// Disabled text fields take the button-face colour, enabled ones are white.
void setFieldEnabled(QWidget* w, bool on) { w->setEnabled(on); }

// Makes a narrow "..." browse button of fixed 32-pixel width. The object name is given so each
// button can be found.
QPushButton* browseButton(QWidget* parent, const char* name) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedWidth(32);
    return b;
}

}  // namespace

// `appDir_` starts as `DataFolder` applied to the executable's folder. `setAppDir` can replace it
// later.
frmOption::frmOption(kelvane::Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      appDir_(QString::fromStdString(DataFolder(QCoreApplication::applicationDirPath().toStdString()))) {
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    chooseFile = [this](const QString& title, const QString& filter, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, folder, filter);
    };
    const Settings& settings = session_.settings();
    // The dialog edits its own copy of each sound entry. The settings' table only changes in
    // `store`.
    for (size_t i = 0; i < sounds_.size(); ++i) sounds_[i] = settings.sound.Events[i];

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));

    // 基本
    auto* basic = new QWidget(tabs_);
    auto* basicLayout = new QVBoxLayout(basic);
    check5_ = new QCheckBox(QStringLiteral("カーソルを点滅させる(&B)"), basic);
    check5_->setObjectName(QStringLiteral("Check5"));
    check10_ = new QCheckBox(QStringLiteral("右クリックを Excel 風にする(&E)"), basic);
    check10_->setObjectName(QStringLiteral("Check10"));
    check9_ = new QCheckBox(QStringLiteral("起動時に前回使ったファイルを開く(&V)"), basic);
    check9_->setObjectName(QStringLiteral("Check9"));
    basicLayout->addWidget(check5_);
    basicLayout->addWidget(check10_);
    basicLayout->addWidget(check9_);
    basicLayout->addStretch();
    tabs_->addTab(basic, QStringLiteral("基本"));

    // 国語辞典
    auto* dictionary = new QWidget(tabs_);
    auto* dicLayout = new QGridLayout(dictionary);
    check7_ = new QCheckBox(QStringLiteral("ブラウザを指定する(&B)"), dictionary);
    check7_->setObjectName(QStringLiteral("Check7"));
    text5_ = new QLineEdit(dictionary);
    text5_->setObjectName(QStringLiteral("Text5"));
    command11_ = browseButton(dictionary, "Command11");
    label1_ = new QLabel(QStringLiteral("※ 空の場合は既定のブラウザで開きます。"), dictionary);
    label1_->setObjectName(QStringLiteral("Label1"));
    dicLayout->addWidget(check7_, 0, 0, 1, 2);
    dicLayout->addWidget(text5_, 1, 0);
    dicLayout->addWidget(command11_, 1, 1);
    dicLayout->addWidget(label1_, 2, 0, 1, 2);
    dicLayout->setRowStretch(3, 1);
    tabs_->addTab(dictionary, QStringLiteral("国語辞典"));

    // 検索: the longest word the searches look at, taken at the next dictionary load
    auto* search = new QWidget(tabs_);
    auto* searchLayout = new QGridLayout(search);
    maxLen_ = new QSpinBox(search);
    maxLen_->setObjectName(QStringLiteral("MaxLen"));
    // `setValue` below clamps a stored `MaxLen` into this range, so an out-of-range setting shows
    // as the nearest limit.
    maxLen_->setRange(MinSearchLength, MaxSearchLength);
    auto* maxLenLabel = new QLabel(QStringLiteral("検索する単語の最大文字数(&L):"), search);
    maxLenLabel->setBuddy(maxLen_);
    // The first `arg` fills both `%1` places, so the note shows the minimum both as the lower
    // bound and as the default.
    auto* maxLenNote = new QLabel(QStringLiteral("※ 次に辞書を読み込むときから有効になります（%1～%2、既定値 %1）。")
                                      .arg(MinSearchLength)
                                      .arg(MaxSearchLength),
                                  search);
    maxLenNote->setWordWrap(true);
    searchLayout->addWidget(maxLenLabel, 0, 0);
    searchLayout->addWidget(maxLen_, 0, 1);
    searchLayout->addWidget(maxLenNote, 1, 0, 1, 2);
    searchLayout->setColumnStretch(2, 1);
    searchLayout->setRowStretch(2, 1);
    tabs_->addTab(search, QStringLiteral("検索"));

    // サウンド
    auto* sound = new QWidget(tabs_);
    auto* soundLayout = new QGridLayout(sound);
    list_ = new QTreeWidget(sound);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("アクション"), QStringLiteral("ファイル名")});
    list_->setRootIsDecorated(false);
    list_->setColumnWidth(0, 150);
    auto* label4 = new QLabel(QStringLiteral("サウンドファイル名(&F):"), sound);
    label4->setObjectName(QStringLiteral("Label4"));
    combo1_ = new QComboBox(sound);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // Names typed into the box are not added to its list of bundled files.
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    label4->setBuddy(combo1_);
    command6_ = browseButton(sound, "Command6");
    command3_ = new QPushButton(QStringLiteral("♪"), sound);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setToolTip(QStringLiteral("テスト"));
    command3_->setFixedWidth(32);
    soundLayout->addWidget(list_, 0, 0, 1, 3);
    soundLayout->addWidget(label4, 1, 0, 1, 3);
    soundLayout->addWidget(combo1_, 2, 0);
    soundLayout->addWidget(command6_, 2, 1);
    soundLayout->addWidget(command3_, 2, 2);
    tabs_->addTab(sound, QStringLiteral("サウンド"));

    // 外部ツール
    auto* tools = new QWidget(tabs_);
    auto* toolsLayout = new QGridLayout(tools);
    check3_ = new QCheckBox(QStringLiteral("ファイルをエクスポートしたら外部ツールで編集する(&E)"), tools);
    check3_->setObjectName(QStringLiteral("Check3"));
    toolsLayout->addWidget(check3_, 0, 0, 1, 2);
    struct ToolRow {
        QLineEdit** field;
        const char* fieldName;
        const char* buttonName;
        const char* label;
        const char* kind;
    };
    // Each row builds a label, a path field and a browse button. It writes the field back through
    // the member pointer and adds all three to `toolWidgets_`, so the external-tools check box
    // enables them together.
    const ToolRow rows[] = {
        {&text1_, "Text1", "Command5", "使用するグラフィックエディタ (&BMP):", "グラフィックエディタ"},
        {&text2_, "Text2", "Command7", "使用する CSV エディタ (&CSV):", "CSV エディタ"},
        {&text4_, "Text4", "Command8", "使用するテキストエディタ (&TXT):", "テキストエディタ"},
    };
    // Each tool takes two grid rows: the label spans a row, then the field and button share the
    // next. The three tools fill rows 1 to 6, the note goes to row 7 and row 8 stretches.
    int row = 1;
    for (const ToolRow& r : rows) {
        auto* label = new QLabel(QString::fromUtf8(r.label), tools);
        auto* field = new QLineEdit(tools);
        field->setObjectName(QLatin1String(r.fieldName));
        label->setBuddy(field);
        QPushButton* button = browseButton(tools, r.buttonName);
        const QString kind = QString::fromUtf8(r.kind);
        // The field and kind are captured by value, so each button keeps its own target after the
        // loop ends.
        connect(button, &QPushButton::clicked, this, [this, field, kind] { chooseProgram(field, kind); });
        toolsLayout->addWidget(label, row++, 0, 1, 2);
        toolsLayout->addWidget(field, row, 0);
        toolsLayout->addWidget(button, row++, 1);
        *r.field = field;
        toolWidgets_ << label << field << button;
    }
    auto* label10 = new QLabel(QStringLiteral("※ 空の場合は関連付けで開きます。"), tools);
    label10->setObjectName(QStringLiteral("Label10"));
    toolsLayout->addWidget(label10, row++, 0, 1, 2);
    toolsLayout->setRowStretch(row, 1);
    toolWidgets_ << label10;
    tabs_->addTab(tools, QStringLiteral("外部ツール"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    resize(460, 380);

    // Fill from the settings.
    filling_ = true;
    check5_->setChecked(settings.option.BlinkCursor);
    // The box is ticked when `EditorLike` is false. `store` inverts it back.
    check10_->setChecked(!settings.option.EditorLike);
    check9_->setChecked(settings.option.Recovery);
    check7_->setChecked(settings.searchOption.SelectBrowser);
    maxLen_->setValue(settings.searchOption.MaxLen);
    text5_->setText(qs(settings.searchOption.Browser));
    check3_->setChecked(settings.tools.UseTools);
    text1_->setText(qs(settings.tools.GraphicEditor));
    text2_->setText(qs(settings.tools.CSVEditor));
    text4_->setText(qs(settings.tools.TextEditor));
    filling_ = false;
    // Fills the file box and the sound list. It sets and clears `filling_` itself, which is why it
    // runs after the flag is cleared here.
    setAppDir(appDir_);

    // The signals are connected only after filling, so the initial `setChecked` calls trigger no
    // handlers. `updateEnabling` is then run once by hand.
    connect(check3_, &QCheckBox::toggled, this, &frmOption::updateEnabling);
    connect(check7_, &QCheckBox::toggled, this, &frmOption::updateEnabling);
    connect(command11_, &QPushButton::clicked, this, [this] { chooseProgram(text5_, QStringLiteral("ブラウザ")); });
    connect(list_, &QTreeWidget::currentItemChanged, this, &frmOption::soundRowChanged);
    connect(combo1_, &QComboBox::editTextChanged, this, &frmOption::soundBoxEdited);
    connect(command6_, &QPushButton::clicked, this, &frmOption::chooseSound);
    connect(command3_, &QPushButton::clicked, this, &frmOption::testSound);
    connect(ok, &QPushButton::clicked, this, [this] {
        store();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    updateEnabling();

    // Always opens on the first tab with the first check box focused.
    tabs_->setCurrentIndex(0);
    check5_->setFocus();
}

// Runs on OK and Cancel alike.
frmOption::~frmOption() {
    // Closing either way silences a test sound.
    view::StopSound(session_.host());
}

// The edit text is saved before `clear` and put back afterwards, so changing the folder does not
// lose a typed file name. The box lists the `.wav` and `.WAV` files of the folder's
// `SoundFolderName` subfolder, sorted by name. The sound list is then rebuilt.
void frmOption::setAppDir(const QString& dir) {
    appDir_ = dir;
    // The file box lists the bundled wave files, sorted.
    filling_ = true;
    const QString current = combo1_->currentText();
    combo1_->clear();
    QStringList waves = QDir(QDir(appDir_).filePath(QString::fromLatin1(view::SoundFolderName)))
                            .entryList({QStringLiteral("*.wav"), QStringLiteral("*.WAV")}, QDir::Files, QDir::Name);
    combo1_->addItems(waves);
    combo1_->setEditText(current);
    filling_ = false;
    fillSoundList();
}

// Shortens a path in the middle to fit the file column, with 12 pixels of room and at least 24
// pixels. For example, a 200-pixel column allows 188 pixels of text.
QString frmOption::compacted(const QString& file) const {
    const int width = std::max(24, list_->columnWidth(1) - 12);
    return QFontMetrics(list_->font()).elidedText(file, Qt::ElideMiddle, width);
}

// Builds one row per sound entry: the description from `SoundEventTable`, the shortened file with
// the full path as tooltip, and a check box for `Play`. The check states are read back only in
// `store`.
void frmOption::fillSoundList() {
    filling_ = true;
    list_->clear();
    for (size_t i = 0; i < sounds_.size(); ++i) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, qs(view::SoundEventTable[i].description));
        item->setText(1, compacted(qs(sounds_[i].File)));
        item->setToolTip(1, qs(sounds_[i].File));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, sounds_[i].Play ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    // `soundRowChanged` is also called explicitly. During the constructor, `currentItemChanged` is
    // not yet connected, so this call alone puts row 0's file in the box.
    list_->setCurrentItem(list_->topLevelItem(0));
    soundRowChanged();
}

// Shows the current row's file in the box. `filling_` stops `soundBoxEdited` from writing that
// same text back into the row. The test button is enabled only when there is a file name.
void frmOption::soundRowChanged() {
    if (filling_) return;
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0) return;
    filling_ = true;
    combo1_->setEditText(qs(sounds_[static_cast<size_t>(row)].File));
    filling_ = false;
    command3_->setEnabled(!combo1_->currentText().isEmpty());
}

// The test button follows the text even while filling. Only user edits are copied into the current
// row's entry and its shortened list text.
void frmOption::soundBoxEdited(const QString& text) {
    command3_->setEnabled(!text.isEmpty());
    if (filling_) return;
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0) return;
    sounds_[static_cast<size_t>(row)].File = u32(text);
    list_->currentItem()->setText(1, compacted(text));
    list_->currentItem()->setToolTip(1, text);
}

void frmOption::updateEnabling() {
    const bool tools = check3_->isChecked();
    for (QWidget* w : toolWidgets_) setFieldEnabled(w, tools);
    const bool browser = check7_->isChecked();
    setFieldEnabled(text5_, browser);
    command11_->setEnabled(browser);
    label1_->setEnabled(browser);
}

// The picker starts in the folder of the current path if that folder exists, else in `appDir_`. A
// cancelled pick or a path that no longer exists leaves the field unchanged.
void frmOption::chooseProgram(QLineEdit* field, const QString& kind) {
    QString folder = field->text().isEmpty() ? QString() : QFileInfo(field->text()).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = appDir_;
    const QString chosen = chooseFile(kind + QStringLiteral("の選択"),
                                      QStringLiteral("実行可能ファイル (*);;すべてのファイル (*)"), folder);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen)) return;
    // The program cannot be its own helper.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (!self.isEmpty() && QFileInfo(chosen).canonicalFilePath() == self) {
        session_.ShowMessage(kelvane::AppTitle + std::u32string(U" は、") + u32(kind) + U"じゃないです。",
                             MessageButtons::OK, MessageIcon::Exclamation);
        return;
    }
    field->setText(QDir::toNativeSeparators(chosen));
}

// The picker starts in the remembered sound folder if it exists, else in `appDir_`. Setting the
// box text fires `soundBoxEdited`, which stores the path in the current row.
void frmOption::chooseSound() {
    Settings& settings = session_.settings();
    QString folder = qs(settings.sound.Dir);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = appDir_;
    const QString chosen = chooseFile(QStringLiteral("サウンドの選択"),
                                      QStringLiteral("サウンドファイル (*.wav *.WAV);;すべてのファイル (*)"), folder);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen)) return;
    combo1_->setEditText(QDir::toNativeSeparators(chosen));
    // The folder is remembered at once, even when the dialog is cancelled later.
    settings.sound.Dir = u32(QDir::toNativeSeparators(QFileInfo(chosen).absolutePath()));
}

// The box text is first pushed into the current row, then resolved by `SoundPath` against
// `appDir_`. It plays only if the result is an existing file. Otherwise the message shows the
// resolved path, or the typed text when nothing resolved.
void frmOption::testSound() {
    const QString text = combo1_->currentText();
    soundBoxEdited(text);
    const std::string path = view::SoundPath(u32(text), appDir_.toStdString());
    if (!path.empty() && QFileInfo(QString::fromStdString(path)).isFile()) {
        session_.host().playSound(path);
        return;
    }
    const QString shown = path.empty() ? text : QString::fromStdString(path);
    session_.ShowMessage(U"このサウンドファイルは見つかりませんでした。\n\n" + u32(shown), MessageButtons::OK,
                         MessageIcon::Critical);
}

void frmOption::store() {
    Settings& settings = session_.settings();
    settings.option.EditorLike = !check10_->isChecked();
    settings.option.Recovery = check9_->isChecked();
    // The loop is bounded by both the row count and the table size. Each Play flag is taken from
    // its row's check box here, since ticking does not update `sounds_` directly.
    for (int i = 0; i < list_->topLevelItemCount() && i < static_cast<int>(sounds_.size()); ++i)
        sounds_[static_cast<size_t>(i)].Play = list_->topLevelItem(i)->checkState(0) == Qt::Checked;
    settings.sound.Events = sounds_;
    settings.option.BlinkCursor = check5_->isChecked();
    settings.searchOption.SelectBrowser = check7_->isChecked();
    settings.searchOption.Browser = u32(text5_->text());
    // The spin box range keeps the value within `int16_t`.
    settings.searchOption.MaxLen = static_cast<int16_t>(maxLen_->value());
    settings.tools.UseTools = check3_->isChecked();
    settings.tools.GraphicEditor = u32(text1_->text());
    settings.tools.CSVEditor = u32(text2_->text());
    settings.tools.TextEditor = u32(text4_->text());
}

}  // namespace kelvane::app
