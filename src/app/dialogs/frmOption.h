#pragma once
// The options dialog: behaviour, the web dictionary's browser, sounds and external tools.
// It edits the session's in-memory settings; OK stores, Cancel leaves them as they were.

#include <QDialog>
#include <array>
#include <functional>

#include "files/Settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

namespace kelvane {
class Session;
}

namespace kelvane::app {

class frmOption : public QDialog {
    Q_OBJECT
public:
    frmOption(kelvane::Session& session, QWidget* parent = nullptr);
    ~frmOption() override;

    // The file picker (title, filter, start folder) → chosen path, empty when cancelled.
    // Replaceable so tests need no real file dialog.
    std::function<QString(const QString& title, const QString& filter, const QString& folder)> chooseFile;

    // The program folder: bundled sounds live in its "sounds" folder.
    QString appDir() const { return appDir_; }
    void setAppDir(const QString& dir);

    // The "..." buttons of the program fields and of the sound file, as a click runs them.
    void chooseProgram(QLineEdit* field, const QString& kind);
    void chooseSound();
    void testSound();
    // OK: stores every field and closes.
    void store();

private:
    void fillSoundList();
    void soundRowChanged();
    void soundBoxEdited(const QString& text);
    void updateEnabling();
    QString compacted(const QString& file) const;

    kelvane::Session& session_;
    QString appDir_;
    std::array<kelvane::SoundEvent, 13> sounds_{};  // the dialog's copy of the sound table

    QTabWidget* tabs_ = nullptr;
    QCheckBox* check5_ = nullptr;   // BlinkCursor
    QCheckBox* check10_ = nullptr;  // not EditorLike
    QCheckBox* check9_ = nullptr;   // Recovery
    QCheckBox* check7_ = nullptr;   // SelectBrowser
    QSpinBox* maxLen_ = nullptr;    // MaxLen, the longest searchable word
    QLineEdit* text5_ = nullptr;    // Browser
    QPushButton* command11_ = nullptr;
    QLabel* label1_ = nullptr;
    QTreeWidget* list_ = nullptr;  // ListView1
    QComboBox* combo1_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* command3_ = nullptr;
    QCheckBox* check3_ = nullptr;  // UseTools
    QLineEdit* text1_ = nullptr;   // GraphicEditor
    QLineEdit* text2_ = nullptr;   // CSVEditor
    QLineEdit* text4_ = nullptr;   // TextEditor
    QList<QWidget*> toolWidgets_;
    bool filling_ = false;
};

}  // namespace kelvane::app
