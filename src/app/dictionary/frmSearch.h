#pragma once
// The wildcard search window: a typed pattern ("？", "＊", bracket sets, digits standing
// for equal or different letters) searched over the whole word database, with a history
// of patterns, a progress bar and a stop button.

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QAction;

namespace kelvane::app {

class DictionaryController;
class RomajiInput;

class frmSearch : public QDialog {
    Q_OBJECT
public:
    frmSearch(DictionaryController& controller, QWidget* owner);

    enum class State { Idle, Running, StopRequested };
    State state() const { return state_; }

    QComboBox* combo() const { return combo1_; }
    QListWidget* results() const { return list1_; }
    QLabel* infoPanel() const { return info_; }
    QPushButton* searchButton() const { return command1_; }
    QPushButton* stopButton() const { return command4_; }
    QPushButton* closeButton() const { return command2_; }
    QMenu* contextMenu() const { return menu_; }

    // The search button: normalise, check, scan, show.
    void search();
    void requestStop();
    void copySelected();
    void copyAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refuse(const std::u32string& message);
    void updateSearchEnabled();
    void showMenu(const QPoint& globalPos);
    void setRunningLayout(bool running);
    void saveHistory();

    DictionaryController& controller_;
    State state_ = State::Idle;
    QLabel* label1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command2_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QStatusBar* statusBar1_ = nullptr;
    QLabel* info_ = nullptr;
    QLabel* progressPanel_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* mnuRightCopy_ = nullptr;
    QAction* mnuRightYahoo_ = nullptr;
    QAction* mnuRightCopyAll_ = nullptr;
    int captionHeight_ = 0;
    RomajiInput* romaji_ = nullptr;
};

}  // namespace kelvane::app
