#pragma once
// A search result window: one column a run with its pattern, its status caption and its
// candidate list. It shows a SearchRecord of the core; writing a candidate into the grid,
// taking it back and the look-up go through the DictionaryController.

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "dictionary/SearchManager.h"

class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QFrame;

namespace kelvane::app {

class DictionaryController;

class frmDic : public QWidget {
    Q_OBJECT
public:
    frmDic(DictionaryController& controller, int slot, QWidget* owner);

    int slot() const { return slot_; }
    QString tag() const { return objectName(); }
    QListWidget* list(int run) const { return lists_[static_cast<std::size_t>(run)]; }
    QLabel* patternLabel(int run) const { return label2_[static_cast<std::size_t>(run)]; }
    QLabel* statusLabel(int run) const { return label1_[static_cast<std::size_t>(run)]; }
    QFrame* shape() const { return shape1_; }
    QMenu* contextMenu() const { return menu_; }
    int SelectedList = 0;

    // Opening: everything shown from the record, placed in the cascade, focused.
    void OpenSearchWindow(int cascadeStep);
    // Width and columns from the record's patterns and the font size.
    void LayoutSearchWindow();
    void showSearching(int run);
    void showRun(int run);
    // Caption, every run and the layout again.
    void refreshAll();
    void applyFontSize();
    // Focus list j (wrapping).
    void focusList(int run);
    void updateContextMenu(int run);
    // Marks the pattern labels of the runs that hold the main window's cursor cell.
    void markCursorRuns(int cursorX, int cursorY);
    // Closed by the controller (close commands): no second notification.
    void closeQuietly();

    // The character width of one list column for a font size.
    static int characterWidth(int fontSize, bool wide);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const kelvane::SearchRecord& record() const;
    int runCount() const;
    void layoutHeights();
    bool listKey(int run, QKeyEvent* event);
    // The keys a result list handles itself, so that no shortcut of the main window runs.
    static bool listOwnsKey(const QKeyEvent* e);
    bool windowKey(QKeyEvent* event);
    void showMenuAt(int run, const QPoint& globalPos);
    void insertSelected(int run);
    void lookUpSelected(int run);

    DictionaryController& controller_;
    int slot_;
    std::array<QListWidget*, kelvane::MaxSearchRuns> lists_{};
    std::array<QLabel*, kelvane::MaxSearchRuns> label1_{};
    std::array<QLabel*, kelvane::MaxSearchRuns> label2_{};
    std::array<int, kelvane::MaxSearchRuns> rememberedRow_{};
    // What each list holds now, so a refresh that changes nothing keeps its selection and scroll.
    std::array<std::vector<std::u32string>, kelvane::MaxSearchRuns> shown_{};
    QFrame* shape1_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* mnuRightInput_ = nullptr;
    QAction* mnuRightWeb_ = nullptr;
    QAction* mnuRightDelete_ = nullptr;
    bool quiet_ = false;
};

}  // namespace kelvane::app
