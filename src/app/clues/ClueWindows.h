#pragma once
// The clue side of the main window: the clue editor (カギエディタ) and カギの削除 (their handlers
// are registered with the session's commands while this object lives), the word and character
// lists with their toggles, and the clue library in the settings folder. The shown lists
// follow the session's notices: the word state after an edit, the document's settings and a
// replaced document.

#include <QObject>
#include <QPointer>
#include <memory>

namespace kelvane {
class ClueLibrary;
class Session;
}  // namespace kelvane

namespace kelvane::app {

class CommandSet;
class ListWindow;
class QtHost;
class frmClue;
class frmMain;

class ClueWindows : public QObject {
    Q_OBJECT
public:
    ClueWindows(kelvane::Session& session, QtHost& host, frmMain* main, CommandSet* commands);
    ~ClueWindows() override;

    // The lists' places, sizes and column widths go into the settings (the program ends).
    void storeSettings();
    // The program ends: the lists close for good (a refused close would stop the program's end).
    void closeAll();

    ListWindow* wordWindow() const;
    ListWindow* charWindow() const;
    // The editor while it is open (for tests), else null.
    frmClue* editorWindow() const;
    kelvane::ClueLibrary& library();

signals:
    // The main grid's selection or cursor changed from a clue window.
    void mainViewChanged(bool scroll);
    // The clue editor is about to be shown (modal); tests use it to drive the editor.
    void editorOpened(frmClue* editor);

private:
    // The shown lists read the grid again (a hidden one does when it is shown).
    void refresh();
    void openEditor();
    ListWindow* ensure(bool words);
    void setListVisible(bool words, bool visible);
    void applyGridLines();
    void lookUp(const QString& word);

    kelvane::Session& session_;
    QtHost& host_;
    frmMain* main_;
    CommandSet* commands_;
    QPointer<ListWindow> word_;
    QPointer<ListWindow> moji_;
    QPointer<frmClue> editor_;
    std::unique_ptr<kelvane::ClueLibrary> library_;
};

}  // namespace kelvane::app
