#pragma once
// The automatic fill in the main window: the fill command (dialog, progress with Stop,
// the result as one undoable edit) and the live dead-end marks after every edit.

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "fill/FillLexicon.h"
#include "fill/frmFill.h"

class QProgressDialog;
class QTimer;
class QWidget;

namespace kelvane {
class Session;
struct FillResult;
struct FillGrid;
struct FillOptions;
}  // namespace kelvane

namespace kelvane::app {

class DictionaryController;

class FillController : public QObject {
    Q_OBJECT
public:
    FillController(kelvane::Session& session, DictionaryController& dictionaries, QWidget* mainWindow,
                   QObject* parent = nullptr);
    ~FillController() override;

    // mnuCrossFill.
    void runFill();
    // Re-runs the dead-end check on the current board (after an edit, a load, a setting
    // change). Does nothing until a dictionary is loaded.
    void refreshDeadEnds();
    // The cells to mark, row by row (empty: none).
    const std::vector<uint8_t>& deadEndCells() const { return deadCells_; }

    // The last request, remembered for the next time the dialog opens.
    FillRequest lastRequest;
    // The progress dialog of a running fill: 中止(S) or Escape cancels it.
    static QProgressDialog* createProgressDialog(QWidget* parent);
    // Runs a fill with the progress dialog; public for the tests.
    kelvane::FillResult fillWithProgress(const kelvane::FillGrid& grid, const kelvane::FillOptions& options);

signals:
    // The marks changed: the grid repaints.
    void deadEndsChanged();

public:
    // Waits for a word list still being built in the background and drops it (before the
    // database it reads changes or goes).
    void finishBuilding();
    // True while the dead-end check's word list is built in the background.
    bool building() const { return building_ != nullptr; }

private:
    struct Building;
    // The words of the loaded dictionaries, built now when needed; nullptr when none are loaded.
    const kelvane::FillLexicon* lexicon();
    // The same without waiting: nullptr while the words are still being built in the
    // background (a big dictionary takes seconds); the check runs again once they are ready.
    const kelvane::FillLexicon* readyLexicon();
    std::vector<std::string> lexiconKeyOf() const;
    void takeBuilt();

    kelvane::Session& session_;
    DictionaryController& dictionaries_;
    QPointer<QWidget> main_;
    std::unique_ptr<kelvane::FillLexicon> lexicon_;
    std::vector<std::string> lexiconKey_;
    std::vector<uint8_t> deadCells_;
    // What the last check saw, so that cursor moves do not repeat it.
    std::u32string checkedKey_;
    uint32_t lexiconBuilds_ = 0;
    std::unique_ptr<Building> building_;
    QTimer* buildPoll_ = nullptr;
};

}  // namespace kelvane::app
