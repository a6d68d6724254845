#pragma once
// The clue editor window (カギエディタ): the rows of the core ClueEditor in a two-column
// list with the in-place editor Text1 over the selected row's clue, the move, edit and
// dictionary menus, OK and Cancel, the status panels, and a side list of the clues the
// library remembers for an empty row.

#include <QDialog>
#include <memory>

#include "clues/ClueEditor.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTreeWidget;

namespace kelvane {
class Session;
class ClueLibrary;
}  // namespace kelvane

namespace kelvane::app {

class QtHost;
class RomajiInput;

class frmClue : public QDialog {
    Q_OBJECT
public:
    // library may be null (nothing offered); projectName is remembered with the clues.
    frmClue(kelvane::Session& session, kelvane::ClueLibrary* library, const std::u32string& projectName,
            QWidget* parent = nullptr);
    ~frmClue() override;

    kelvane::ClueEditor& editor() { return *editor_; }
    QTreeWidget* list() const { return list_; }
    QLineEdit* textBox() const { return text1_; }
    QListWidget* libraryList() const { return library_; }

    // The commands of the window's own menu bar.
    enum class MenuAction {
        Next,
        NextBlank,
        Prev,
        PrevBlank,
        PageDown,
        PageUp,
        DownClues,
        AcrossClues,
        Undo,
        Circle,
        Line,
        SelectAll,
        LookUp
    };
    void runCommand(MenuAction action);

signals:
    // 国語辞典を引く on the selected word.
    void lookUpRequested(const QString& word);

protected:
    void reject() override;  // Cancel, Esc and the close box
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void fill();
    void afterMove();
    void refreshRows();
    void placeTextBox();
    void refreshStatus();
    void refreshLibrary();
    void acceptOk();
    void saveGeometry();
    void insertText(const std::u32string& text);
    kelvane::ClueListView listView() const;

    kelvane::Session& session_;
    std::unique_ptr<kelvane::ClueEditor> editor_;
    QMenuBar* menuBar_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLineEdit* text1_ = nullptr;
    RomajiInput* romaji_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* command3_ = nullptr;
    QListWidget* library_ = nullptr;
    QLabel* libraryLabel_ = nullptr;
    QLabel* modifiedPanel_ = nullptr;
    QLabel* infoPanel_ = nullptr;
    bool closing_ = false;
};

}  // namespace kelvane::app
