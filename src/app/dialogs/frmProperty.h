#pragma once
// The information dialog: the document's file, size and fill, its kind, and the
// board diagnosis on request.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kelvane {
class DocumentLifecycle;
class Session;
}  // namespace kelvane

namespace kelvane::app {

class frmProperty : public QDialog {
    Q_OBJECT
public:
    frmProperty(kelvane::Session& session, kelvane::DocumentLifecycle& files, QWidget* parent = nullptr);

    // "診断(&M) >>": shows and fills the diagnosis list; the dialog grows by its height.
    void showDiagnosis();
    // OK: a changed kind is applied (document marked modified, new default kind).
    void applyAndClose();
    QComboBox* kindBox() const { return kind_; }
    QTreeWidget* diagnosisList() const { return list_; }

    // Icons of the two statuses, shared with the publish wizard's list.
    static QIcon statusIcon(bool caution);

private:
    kelvane::Session& session_;
    kelvane::DocumentLifecycle& files_;
    QLineEdit* fields_[6] = {};
    QComboBox* kind_ = nullptr;
    QPushButton* diagnose_ = nullptr;
    QTreeWidget* list_ = nullptr;
};

}  // namespace kelvane::app
