#pragma once
// The dictionary registration dialog: the ordered list of dictionary files with their
// check marks; add (file dialog or drop), remove, move, edit in a text editor. OK writes
// the list back and tells whether the word database must be rebuilt.

#include <QDialog>
#include <string>

#include "dictionary/DictionaryList.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelvane {
struct Settings;
class WordDatabase;
}  // namespace kelvane

namespace kelvane::app {

class QtHost;

class frmAddDic : public QDialog {
    Q_OBJECT
public:
    frmAddDic(kelvane::Settings& settings, const kelvane::WordDatabase& database, std::string appDir, QtHost& host,
              QWidget* owner);

    // The change mark: set by OK when the database must be rebuilt.
    bool changed() const { return changed_; }
    const kelvane::DictionaryListModel& model() const { return model_; }
    QListWidget* list() const { return list1_; }
    QLineEdit* location() const { return text1_; }
    QPushButton* button(const char* name) const;

    void addByDialog();                 // 追加
    bool addPath(const QString& path);  // the file dialog's or a drop's file
    void dropPath(const QString& path);
    void removeSelected();         // 削除
    void moveUp();                 // 上へ
    void moveDown();               // 下へ
    void edit(bool chooseEditor);  // 編集; Shift chooses the editor first
    void confirm();                // OK

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void refreshList();
    void refreshButtons();

    kelvane::Settings& settings_;
    const kelvane::WordDatabase& database_;
    std::string appDir_;
    QtHost& host_;
    kelvane::DictionaryListModel model_;
    bool changed_ = false;
    bool refreshing_ = false;
    QLabel* label1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* command7_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QLineEdit* text1_ = nullptr;
};

}  // namespace kelvane::app
