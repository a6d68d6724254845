/*
 * Shows and edits the list of dictionary files held by a DictionaryListModel, which is filled from
 * the dictionary settings on construction and holds the entries, check marks, selection and last
 * folder. Every action (buttons, keys, drops) calls the model and then rebuilds the whole
 * QListWidget from it with refreshList, so the widget keeps no state of its own; the refreshing_
 * flag keeps the rebuild's own signals from writing back into the model. Each add or drop copies
 * the model's folder into the settings at once. OK stores the model's verdict in changed_ and
 * accepts; any other close keeps only the folder.
 */
#include "dictionary/frmAddDic.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "QtHost.h"
#include "dictionary/WordDatabase.h"
#include "files/Settings.h"

namespace kelvane::app {

namespace {
// Converts the core's UTF-32 strings for Qt display.
QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }
}  // namespace

// The dialog keeps references to the settings, the database and the host, so all three must
// outlive it.
frmAddDic::frmAddDic(Settings& settings, const WordDatabase& database, std::string appDir, QtHost& host, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      settings_(settings),
      database_(database),
      appDir_(std::move(appDir)),
      host_(host) {
    setObjectName(QStringLiteral("frmAddDic"));
    setWindowTitle(QStringLiteral("辞書登録"));

    label1_ = new QLabel(QStringLiteral("利用可能な辞書ファイル(&A):"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(8, 8, 300, 18);
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setGeometry(8, 28, 300, 190);
    // Drops are taken on the viewport, where Qt delivers them; the filter installed here handles
    // them in eventFilter, and DropOnly keeps the list from starting drags of its own.
    list1_->setAcceptDrops(true);
    list1_->setDragDropMode(QAbstractItemView::DropOnly);
    list1_->viewport()->setAcceptDrops(true);
    list1_->viewport()->installEventFilter(this);
    label1_->setBuddy(list1_);

    // All buttons share one column at x 318; autoDefault is off so that only OK, made the default
    // below, reacts to Enter.
    auto makeButton = [this](const char* name, const QString& text, int y) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(318, y, 96, 26);
        b->setAutoDefault(false);
        return b;
    };
    command3_ = makeButton("Command3", QStringLiteral("追加(&I)..."), 28);
    command7_ = makeButton("Command7", QStringLiteral("編集(&E)"), 60);
    command4_ = makeButton("Command4", QStringLiteral("削除(&R)"), 92);
    command5_ = makeButton("Command5", QStringLiteral("上へ(&U)"), 134);
    command6_ = makeButton("Command6", QStringLiteral("下へ(&D)"), 166);
    command1_ = makeButton("Command1", QStringLiteral("OK"), 236);
    command2_ = makeButton("Command2", QStringLiteral("キャンセル"), 268);
    command1_->setDefault(true);

    frame1_ = new QGroupBox(QStringLiteral("場所"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(8, 226, 300, 68);
    text1_ = new QLineEdit(frame1_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    auto* frameLayout = new QVBoxLayout(frame1_);
    frameLayout->addWidget(text1_);
    setFixedSize(424, 304);

    connect(command3_, &QPushButton::clicked, this, &frmAddDic::addByDialog);
    // Shift held at the moment of the click chooses the editor first, the same as Shift+F2 in
    // keyPressEvent.
    connect(command7_, &QPushButton::clicked, this,
            [this] { edit(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)); });
    connect(command4_, &QPushButton::clicked, this, &frmAddDic::removeSelected);
    connect(command5_, &QPushButton::clicked, this, &frmAddDic::moveUp);
    connect(command6_, &QPushButton::clicked, this, &frmAddDic::moveDown);
    connect(command1_, &QPushButton::clicked, this, &frmAddDic::confirm);
    connect(command2_, &QPushButton::clicked, this, &frmAddDic::reject);
    // Selection and check changes reach the model only when the user makes them; during
    // refreshList they are ignored because the model is their source.
    connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (refreshing_) return;
        model_.select(row);
        refreshButtons();
    });
    connect(list1_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (refreshing_) return;
        model_.setChecked(list1_->row(item), item->checkState() == Qt::Checked);
    });

    // The model is filled from the stored settings and the application folder before the first
    // rebuild.
    model_.open(settings_.dictionary, appDir_);
    refreshList();

    // Centred over the main window, inside the screen.
    if (owner) {
        // Example: a 424×304 dialog over an owner centred at (960, 540) starts at (748, 388); the
        // clamp then keeps it inside the available area, and std::max keeps the upper bound no
        // smaller than the lower one when the dialog is larger than the screen, so the left or top
        // edge wins.
        QPoint p = owner->geometry().center() - QPoint(width() / 2, height() / 2);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect r = screen->availableGeometry();
            p.setX(std::clamp(p.x(), r.left(), std::max(r.left(), r.right() - width())));
            p.setY(std::clamp(p.y(), r.top(), std::max(r.top(), r.bottom() - height())));
        }
        move(p);
    }
}

// Finds a button by its object name (Command1 to Command7); nullptr for any other name.
QPushButton* frmAddDic::button(const char* name) const { return findChild<QPushButton*>(QLatin1String(name)); }

void frmAddDic::refreshList() {
    // Set before clear so the currentRowChanged and itemChanged signals raised while items are
    // removed, added and checked do not reach the model.
    refreshing_ = true;
    list1_->clear();
    const auto& items = model_.items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // The list shows the model's display name and keeps the stored name in the tooltip; items
        // are checkable but not editable.
        auto* item = new QListWidgetItem(qs(model_.displayName(i)), list1_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(items[static_cast<std::size_t>(i)].checked ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(qs(items[static_cast<std::size_t>(i)].name));
    }
    // The selection is restored from the model after the rebuild, since clear dropped it.
    if (model_.selected() >= 0) list1_->setCurrentRow(model_.selected());
    refreshing_ = false;
    refreshButtons();
}

void frmAddDic::refreshButtons() {
    // Edit needs any entry; remove and both moves also need the model's consent. The location box
    // shows the selected entry's location, or stays empty with no selection.
    const bool any = model_.hasItems();
    command7_->setEnabled(any);
    command4_->setEnabled(any && model_.canRemove());
    command5_->setEnabled(any && model_.canMove());
    command6_->setEnabled(any && model_.canMove());
    text1_->setText(model_.selected() >= 0 ? qs(model_.location()) : QString());
}

bool frmAddDic::addPath(const QString& path) {
    // The folder is copied into the settings even when the model refused the file, so the next
    // file dialog opens where the user last looked.
    const bool added = model_.addFile(path.toStdString(), host_);
    settings_.dictionary.Dir = model_.dir();
    refreshList();
    return added;
}

void frmAddDic::addByDialog() {
    // At the limit no file dialog opens.
    if (static_cast<int>(model_.items().size()) >= MaxDictionaries) {
        // The model shows the limit message.
        model_.addFile(std::string(), host_);
        return;
    }
    FileDialogRequest request;
    request.title = U"辞書の追加";
    request.filters = {{U"辞書ファイル (*.dic;*.txt)", U"*.dic;*.txt"}, {U"すべてのファイル (*.*)", U"*"}};
    // The dialog opens in the last used folder, or in the application folder when none is stored.
    request.folder =
        settings_.dictionary.Dir.empty() ? QString::fromStdString(appDir_).toStdU32String() : settings_.dictionary.Dir;
    const auto path = host_.askFilePath(request);
    // A cancelled file dialog changes nothing.
    if (!path) return;
    addPath(QString::fromStdString(*path));
}

void frmAddDic::dropPath(const QString& path) {
    // Like addPath, but the model's drop rules apply and the result is not reported.
    model_.dropFile(path.toStdString(), host_);
    settings_.dictionary.Dir = model_.dir();
    refreshList();
}

void frmAddDic::removeSelected() {
    // Each of these checks its button's enabled state first, so the keyboard shortcuts in
    // keyPressEvent obey the same rules as the buttons.
    if (!command4_->isEnabled()) return;
    // The list is rebuilt only when the model reports that an entry was removed.
    if (model_.removeSelected(host_)) refreshList();
}

void frmAddDic::moveUp() {
    if (!command5_->isEnabled()) return;
    model_.moveUp();
    refreshList();
}

void frmAddDic::moveDown() {
    if (!command6_->isEnabled()) return;
    model_.moveDown();
    refreshList();
}

void frmAddDic::edit(bool chooseEditor) {
    if (!command7_->isEnabled() || model_.selected() < 0) return;
    // The stored name, not the display name, is what the path helpers resolve.
    const std::u32string name = model_.items()[static_cast<std::size_t>(model_.selected())].name;
    if (!chooseEditor) {
        EditDictionary(name, appDir_, settings_.dictionary, host_);
        return;
    }
    // With Shift: the file is checked and the default dictionary asked about before the
    // editor is chosen, then the file opens in the chosen editor.
    const QString path = QString::fromStdString(ResolveDictionaryPath(name, appDir_));
    if (!QFileInfo(path).isFile()) {
        EditDictionary(name, appDir_, settings_.dictionary, host_);  // reports the missing file
        return;
    }
    const QString defaultPath = QString::fromStdString(ResolveDictionaryPath(DefaultDictionaryName, appDir_));
    // Paths are compared after resolving links and relative parts. The selected file exists here,
    // so its canonical path is not empty and cannot match the empty result of a missing default
    // file.
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(defaultPath).canonicalFilePath()) {
        // With the second button as default, Enter answers No, and any answer but Yes ends the
        // edit.
        const MessageAnswer answer =
            host_.showMessage(U"デフォルトの辞書ファイルを編集します。よろしいですか？", MessageButtons::YesNo,
                              MessageIcon::Exclamation, AppTitle, DefaultButton::Second);
        if (answer != MessageAnswer::Yes) return;
    }
    FileDialogRequest request;
    request.title = U"テキストエディタの選択";
    request.filters = {{U"すべてのファイル (*)", U"*"}};
    const QFileInfo current(qs(settings_.dictionary.Editor));
    // The file dialog is preset with the current editor's name and folder, or the application
    // folder when no editor is stored.
    request.presetName = current.completeBaseName().toStdU32String();
    request.folder = settings_.dictionary.Editor.empty() ? QString::fromStdString(appDir_).toStdU32String()
                                                         : current.absolutePath().toStdU32String();
    const auto editor = host_.askFilePath(request);
    if (!editor) return;
    // A false result from ChooseEditor ends the edit.
    if (!ChooseEditor(*editor, QCoreApplication::applicationFilePath().toStdString(), settings_.dictionary, host_))
        return;
    const QFileInfo chosen(qs(settings_.dictionary.Editor));
    // The editor is read back from the settings after ChooseEditor; an existing executable is
    // started with the dictionary path as its only argument.
    if (chosen.isFile() && chosen.isExecutable()) {
        host_.startProgram(chosen.absoluteFilePath().toStdString(), {path.toStdString()});
    } else {
        // Not a program after all: the desktop opens the file.
        host_.openFile(path.toStdString());
    }
}

void frmAddDic::confirm() {
    // Calls QDialog::done directly, skipping the override below, so the folder is not copied here;
    // the model's confirm writes the settings and returns whether the database must be rebuilt.
    changed_ = model_.confirm(settings_.dictionary, database_, appDir_);
    QDialog::done(QDialog::Accepted);
}

void frmAddDic::done(int result) {
    // Cancel keeps the list; a folder chosen meanwhile stays remembered.
    if (result != QDialog::Accepted) settings_.dictionary.Dir = model_.dir();
    QDialog::done(result);
}

void frmAddDic::keyPressEvent(QKeyEvent* event) {
    // Insert, Delete and F2 mirror the add, remove and edit buttons; Alt+Up and Alt+Down move the
    // entry while plain arrows go on to the base class. Enter confirms directly, whatever button
    // has the focus.
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
        case Qt::Key_Insert:
            addByDialog();
            return;
        case Qt::Key_Delete:
            removeSelected();
            return;
        case Qt::Key_F2:
            edit(event->modifiers() & Qt::ShiftModifier);
            return;
        case Qt::Key_Up:
            if (alt) {
                moveUp();
                return;
            }
            break;
        case Qt::Key_Down:
            if (alt) {
                moveDown();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            confirm();
            return;
        default:
            break;
    }
    // Everything else, Esc included, goes to QDialog, which rejects on Esc.
    QDialog::keyPressEvent(event);
}

bool frmAddDic::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list1_->viewport()) {
        // Only drags carrying URLs are accepted here; others go on to the list's own handling.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* e = static_cast<QDropEvent*>(event);
            if (e->mimeData()->hasUrls()) {
                e->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            const QList<QUrl> urls = e->mimeData()->urls();
            // Only the first URL of a drop is used, and only when it is a local file.
            if (!urls.isEmpty() && urls.first().isLocalFile()) {
                e->acceptProposedAction();
                dropPath(urls.first().toLocalFile());
            }
            // The drop is consumed even when refused, so the list never inserts dropped data
            // itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvane::app
