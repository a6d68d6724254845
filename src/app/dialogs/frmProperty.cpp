/*
 * Runs the information dialog for the open document. It shows the file name, folder, modification
 * time, size, completion and black-square ratio as read-only fields, plus the puzzle kind as the
 * only editable choice. The diagnosis button hides itself and reveals a list of check results from
 * `Diagnose`, and the fixed-size layout grows the dialog to fit. OK changes the session's puzzle
 * kind only when the choice differs, marking the document modified and remembering the kind as the
 * default.
 */
#include "dialogs/frmProperty.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Translations.h"
#include "numcro/BoardDiagnosis.h"
#include "session/DocumentLifecycle.h"
#include "session/NewDocumentRules.h"

namespace kelvane::app {

namespace {
// Turns a UTF-32 settings string into a `QString`.
QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }

// Read-only fields select all their text when they get the focus.
class SelectingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The select-all is queued until the base handler has finished, so it is not undone by the
    // focus change itself.
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};
}  // namespace

// Paints a 16-pixel icon on a transparent background, with antialiasing: a caution triangle when
// `caution` is set, else a tick.
QIcon frmProperty::statusIcon(bool caution) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (caution) {
        // A yellow triangle with an exclamation mark.
        QPolygonF tri({QPointF(8, 1), QPointF(15, 14.5), QPointF(1, 14.5)});
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(255, 200, 0));
        p.drawPolygon(tri);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(8, 5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.5));
    } else {
        // A green tick.
        p.setPen(QPen(QColor(0, 140, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    }
    return QIcon(pm);
}

frmProperty::frmProperty(Session& session, DocumentLifecycle& files, QWidget* parent)
    : QDialog(parent), session_(session), files_(files) {
    setObjectName("frmProperty");
    setWindowTitle(QStringLiteral("情報"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const PuzzleDocument& doc = session.document();
    const auto& state = files.state();
    const auto info = documentInformation(doc);
    QString modified;
    const std::u32string folder = folderOf(state.CurrentPath);
    // The modification time is filled only when the path has a folder and the file exists on disk.
    // Otherwise that field stays empty.
    if (!folder.empty()) {
        QFileInfo fi(qs(state.CurrentPath));
        if (fi.exists()) modified = japaneseDateTime(fi.lastModified());
    }
    const QString labels[6] = {QStringLiteral("ファイル名 :"), QStringLiteral("場所 :"),
                               QStringLiteral("更新日時 :"),   QStringLiteral("サイズ :"),
                               QStringLiteral("完成度 :"),     QStringLiteral("黒マス率 :")};
    // These entries pair with `labels` by index. The loop gives their fields the object names
    // `Text1_0` to `Text1_5` in this order.
    const QString values[6] = {qs(fileNameOf(state.CurrentPath)),
                               qs(folder),
                               modified,
                               qs(info.size),
                               qs(info.completion),
                               qs(info.blackRatio)};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto* field = new SelectingLineEdit(values[i], this);
        field->setObjectName(QStringLiteral("Text1_%1").arg(i));
        field->setReadOnly(true);
        field->setMinimumWidth(260);
        fields_[i] = field;
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(field, i, 1);
    }
    kind_ = new QComboBox(this);
    kind_->setObjectName("Combo1");
    kind_->addItems({QStringLiteral("クロスワード"), QStringLiteral("ナンクロ")});
    // Any kind other than `NumCro` shows as the crossword entry.
    kind_->setCurrentIndex(doc.PuzzleKind == NumCro ? 1 : 0);
    grid->addWidget(new QLabel(QStringLiteral("パズルの種類 :"), this), 6, 0);
    grid->addWidget(kind_, 6, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName("Command3");
    diagnose_ = new QPushButton(QStringLiteral("診断(&M) >>"), this);
    diagnose_->setObjectName("Command2");
    connect(ok, &QPushButton::clicked, this, &frmProperty::applyAndClose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(diagnose_, &QPushButton::clicked, this, &frmProperty::showDiagnosis);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(diagnose_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    list_ = new QTreeWidget(this);
    list_->setObjectName("ListView1");
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("チェック項目"), QStringLiteral("詳細")});
    list_->setRootIsDecorated(false);
    list_->header()->resizeSection(0, 200);
    list_->setFixedHeight(150);
    // The list stays hidden until `showDiagnosis`, and has a fixed height once shown.
    list_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(list_);
    // The dialog cannot be resized by hand. Its size follows the layout, so showing the list makes
    // the dialog taller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmProperty::showDiagnosis() {
    // Focus moves to the first field before the button hides, so it does not stay on a widget that
    // is no longer visible.
    fields_[0]->setFocus();
    diagnose_->hide();
    // The information dialog always lists the five checks of a crossword.
    std::vector<DiagnosisRow> rows;
    Diagnose(rows, session_.document(), Crossword);
    list_->clear();
    for (const auto& row : rows) {
        auto* item = new QTreeWidgetItem(list_, {qs(row.item), qs(row.details)});
        item->setIcon(0, statusIcon(row.status == DiagnosisStatus::Caution));
        // Each row's icon reflects its status. The status key is kept under `Qt::UserRole` beside
        // the visible text.
        item->setData(0, Qt::UserRole, QString::fromStdU32String(statusKey(row.status)));
    }
    list_->show();
}

void frmProperty::applyAndClose() {
    const int kind = kind_->currentIndex() == 1 ? NumCro : Crossword;
    // An unchanged kind closes without touching the document or the settings. A change is wrapped
    // in the host's busy state, marks the file modified, becomes the default puzzle kind for the
    // settings, and repaints the whole view.
    if (kind != session_.document().PuzzleKind) {
        session_.host().setBusy(true);
        session_.SetPuzzleKind(kind);
        files_.MarkModified();
        session_.settings().settings.DefaultPuzzle = static_cast<int16_t>(kind);
        session_.host().repaintAll();
        session_.host().setBusy(false);
    }
    accept();
}

}  // namespace kelvane::app
