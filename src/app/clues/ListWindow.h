#pragma once
// The word list (frmWord, ワードリスト) and the character list (frmMoji, 文字リスト): floating
// tool windows owned by the main window. They show the items the core derives from the
// grid, sorted by the core's rules, and send 選択 back to the session.

#include <QWidget>
#include <vector>

#include "clues/ListWindows.h"

class QMenu;
class QStatusBar;
class QLabel;
class QTableWidget;

namespace kelvane {
class Session;
}

namespace kelvane::app {

class ListWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Words, Letters };
    ListWindow(Kind kind, kelvane::Session& session, QWidget* owner);

    Kind kind() const { return kind_; }
    QTableWidget* list() const { return list_; }
    QMenu* contextMenu() const { return menu_; }
    QLabel* statusPanel() const { return status_; }
    // The items in the order shown.
    const std::vector<kelvane::ListItem>& items() const { return items_; }

    // Fills the list again from the session's grid (kept when nothing changed).
    void rebuild();
    void applyGridLines(bool on);
    // The saved place, size and column widths; and back into the settings.
    void placeFromSettings();
    void storeSettings() const;
    // The program ends: the window closes for good instead of hiding (its shown flag stays as
    // it is, so it comes back at the next start).
    void closeForReal();

    void headerClicked(int column);
    void sortMenu(int entry);
    // 選択 on the current item.
    void selectCurrent();
    void copyAll();
    void lookUpCurrent();

signals:
    void closedByUser();          // the close box hid the window
    void gridSelectionChanged();  // 選択 changed the main grid's selection
    void activated();             // the window became active
    void escapePressed();         // Esc: back to the main window's input bar
    void lookUpRequested(const QString& word);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void fillList();
    void showMenu(const QPoint& globalPos);
    int currentItem() const;

    Kind kind_;
    kelvane::Session& session_;
    QTableWidget* list_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* status_ = nullptr;
    QMenu* menu_ = nullptr;
    kelvane::ListSorting sorting_;
    std::vector<kelvane::ListItem> items_;
    bool closingForReal_ = false;
};

}  // namespace kelvane::app
