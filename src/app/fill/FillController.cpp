/*
 * Links the fill command and the dead-end marks to the word database through a FillLexicon, cached
 * under a key made of the loaded dictionaries, their stamps, the line count and the maximum
 * length. lexicon() returns a current lexicon at once, building it on the calling thread or
 * joining a matching background build. readyLexicon() starts a worker thread instead and returns
 * null until the poll timer takes the result. refreshDeadEnds uses only the non-blocking path, so
 * marks appear once a build is finished. runFill uses the blocking path, then runs fillGrid on a
 * thread behind a progress dialog that has a cancel flag.
 */
#include "fill/FillController.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <thread>

#include "commands/CommandNames.h"
#include "commands/CommandRegistry.h"
#include "dictionary/DictionaryController.h"
#include "dictionary/SearchManager.h"
#include "fill/DeadEnds.h"
#include "fill/Filler.h"
#include "session/Session.h"

namespace kelvane::app {

namespace {

QString progressText(const FillProgress& p) {
    return QStringLiteral("自動で埋めています...\n%1 / %2 語 (最高 %3 語)  経過 %4 秒")
        .arg(p.slotsFixed)
        .arg(p.slotCount)
        .arg(p.bestDepth)
        .arg(p.seconds, 0, 'f', 1);
}

}  // namespace

// The dead-end check's word list, built on a worker thread from the loaded database, which
// stays as it is until the worker is done (finishBuilding runs before it changes).
struct FillController::Building {
    std::vector<std::string> key;
    // The worker resets this to null when the build throws, which leaves the key cached with no
    // lexicon.
    std::unique_ptr<FillLexicon> lexicon = std::make_unique<FillLexicon>();
    // Written by the worker and read by the poll timer on the GUI thread. The thread is still
    // joined before lexicon is moved out.
    std::atomic<bool> done{false};
    std::thread worker;
};

FillController::FillController(Session& session, DictionaryController& dictionaries, QWidget* mainWindow,
                               QObject* parent)
    : QObject(parent), session_(session), dictionaries_(dictionaries), main_(mainWindow) {
    session_.commands().setHandler(cmd::CrossFill, [this](int) { runFill(); });
    // The worker reads the database through a raw pointer, so any database change first waits for
    // it here.
    dictionaries_.beforeDatabaseChange = [this] { finishBuilding(); };
    buildPoll_ = new QTimer(this);
    buildPoll_->setInterval(50);
    // Every 50 ms while a build runs: once it is done, the result is taken, and the dead-end check
    // repeats now that the key matches.
    connect(buildPoll_, &QTimer::timeout, this, [this] {
        if (building_ && building_->done) {
            takeBuilt();
            refreshDeadEnds();
        }
    });
}

FillController::~FillController() {
    // Unhooked first, so nothing calls into this object while it is destroyed.
    dictionaries_.beforeDatabaseChange = nullptr;
    finishBuilding();
    session_.commands().removeHandler(cmd::CrossFill);
}

std::vector<std::string> FillController::lexiconKeyOf() const {
    const WordDatabase& db = dictionaries_.database();
    std::vector<std::string> key = db.LoadedDictionaries;
    key.insert(key.end(), db.DictionaryStamps.begin(), db.DictionaryStamps.end());
    // For example, 120000 lines with a longest word of 15 add "120000/15".
    key.push_back(std::to_string(db.lineCount()) + "/" + std::to_string(db.maxLen()));
    return key;
}

void FillController::finishBuilding() {
    if (!building_) return;
    // Blocks until the worker ends; its result is thrown away.
    if (building_->worker.joinable()) building_->worker.join();
    building_.reset();
    buildPoll_->stop();
}

void FillController::takeBuilt() {
    // done can be true before the thread has exited. When called from lexicon() with the build
    // unfinished, this join waits for all of it.
    if (building_->worker.joinable()) building_->worker.join();
    lexicon_ = std::move(building_->lexicon);
    lexiconKey_ = std::move(building_->key);
    ++lexiconBuilds_;
    building_.reset();
    buildPoll_->stop();
}

const FillLexicon* FillController::lexicon() {
    // With no database loaded, both the cached lexicon and any running build are dropped.
    if (!dictionaries_.database().IsLoaded()) {
        finishBuilding();
        lexicon_.reset();
        lexiconKey_.clear();
        return nullptr;
    }
    std::vector<std::string> key = lexiconKeyOf();
    if (lexicon_ && key == lexiconKey_) return lexicon_.get();
    if (building_ && building_->key == key) {
        takeBuilt();  // the fill needs the words now
        return lexicon_.get();
    }
    // A build for an outdated key is waited out and discarded before the new one is built on this
    // thread.
    finishBuilding();
    const WordDatabase& db = dictionaries_.database();
    lexicon_ = std::make_unique<FillLexicon>();
    lexicon_->build(db, dictionaryTierStarts(db));
    lexiconKey_ = std::move(key);
    ++lexiconBuilds_;
    return lexicon_.get();
}

const FillLexicon* FillController::readyLexicon() {
    if (!dictionaries_.database().IsLoaded()) return lexicon();
    std::vector<std::string> key = lexiconKeyOf();
    // A matching key with a null lexicon_ means the build failed; no new build is tried for the
    // same key.
    if (key == lexiconKey_) return lexicon_.get();  // none when its build ran out of memory
    // The matching build is still running; the poll timer refreshes the marks when it ends.
    if (building_ && building_->key == key) return nullptr;
    finishBuilding();
    auto job = std::make_unique<Building>();
    job->key = std::move(key);
    Building* b = job.get();
    const WordDatabase* db = &dictionaries_.database();
    try {
        job->worker = std::thread([b, db] {
            try {
                b->lexicon->build(*db, dictionaryTierStarts(*db));
            } catch (...) {
                b->lexicon.reset();  // memory ran out: no marks; the fill reports it when asked
            }
            b->done = true;
        });
    } catch (const std::system_error&) {
        // The worker never started, so job is simply destroyed.
        return lexicon();  // no thread to be had: built here, as before
    }
    building_ = std::move(job);
    buildPoll_->start();
    return nullptr;
}

void FillController::refreshDeadEnds() {
    std::vector<uint8_t> cells;
    const PuzzleDocument& doc = session_.document();
    // Marks are computed only when the option is on and the document is not in game mode. A null
    // from a build still in progress clears them below.
    const FillLexicon* lex = session_.settings().option.DeadEnds && !doc.GameMode ? readyLexicon() : nullptr;
    if (lex) {
        FillGrid grid = fillGridFrom(doc);
        // What the check depends on besides the cells: the size, the unusable letters and the
        // word list. Cursor moves and other commands leave it alone, so the check is skipped.
        std::u32string key(grid.cells.begin(), grid.cells.end());
        // The width is appended so that two shapes with the same cells, say 4x6 and 6x4, give
        // different keys.
        key += static_cast<char32_t>(grid.width);
        if (doc.PuzzleKind == NumCro) key += U'|' + doc.CantUseChar;
        // Each finished build bumps lexiconBuilds_, so a new word list forces a recheck even when
        // the board is unchanged.
        key += static_cast<char32_t>(lexiconBuilds_);
        if (key == checkedKey_) return;
        checkedKey_ = std::move(key);
        const std::u32string forbidden = doc.PuzzleKind == NumCro ? doc.CantUseChar : std::u32string();
        cells = kelvane::deadEndCells(grid, findDeadEnds(grid, *lex, forbidden));
        // A result with no dead cell becomes empty, the same as "no marks", so going between them
        // emits nothing.
        if (std::find(cells.begin(), cells.end(), 1) == cells.end()) cells.clear();
    } else {
        // Cleared so that the first check after a lexicon becomes ready is never skipped.
        checkedKey_.clear();
    }
    if (cells != deadCells_) {
        deadCells_ = std::move(cells);
        emit deadEndsChanged();
    }
}

QProgressDialog* FillController::createProgressDialog(QWidget* parent) {
    auto* dialog = new QProgressDialog(parent);
    dialog->setObjectName(QStringLiteral("frmFillProgress"));
    dialog->setWindowTitle(QStringLiteral("自動で埋める"));
    dialog->setWindowModality(Qt::WindowModal);
    // Shown at once, with no delay before it appears.
    dialog->setMinimumDuration(0);
    auto* stop = new QPushButton(QStringLiteral("中止(&S)"), dialog);
    stop->setObjectName(QStringLiteral("Command1"));
    dialog->setCancelButton(stop);
    // Each cancel button leaves an Escape shortcut of its own behind (the default one's and this
    // one's), so Escape was ambiguous and did nothing; and the dialog's shortcut only resets the
    // dialog, the fill went on. They are switched off for one that stops the fill like the button.
    for (QShortcut* left : dialog->findChildren<QShortcut*>()) left->setEnabled(false);
    auto* escape = new QShortcut(QKeySequence::Cancel, dialog);
    connect(escape, &QShortcut::activated, dialog, &QProgressDialog::canceled);
    // Neither closes nor resets when the value reaches the maximum; the dialog ends only with the
    // event loop below.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    FillProgress start;
    start.slotCount = 0;
    dialog->setLabelText(progressText(start));
    // A 0..0 range shows a busy indicator until the first progress report.
    dialog->setRange(0, 0);
    return dialog;
}

FillResult FillController::fillWithProgress(const FillGrid& grid, const FillOptions& given) {
    std::unique_ptr<QProgressDialog> owned(createProgressDialog(main_));
    QProgressDialog& dialog = *owned;

    std::atomic<bool> cancel{false};
    FillOptions options = given;
    options.cancel = &cancel;
    QPointer<QProgressDialog> guard(&dialog);
    // Called on the worker thread: the update is queued to the dialog's thread. The QPointer makes
    // a queued update a no-op if the dialog is gone.
    options.progress = [guard](const FillProgress& p) {
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, p] {
                if (!guard) return;
                // At least 1, so a report with zero slots does not fall back to the busy range;
                // the value is capped at the slot count.
                guard->setRange(0, std::max(1, p.slotCount));
                guard->setValue(std::min(p.bestDepth, p.slotCount));
                guard->setLabelText(progressText(p));
            },
            Qt::QueuedConnection);
    };
    // The cancel button and the Escape shortcut both raise the flag that fillGrid polls through
    // options.cancel.
    connect(&dialog, &QProgressDialog::canceled, &dialog, [&cancel] { cancel = true; });

    FillResult result;
    QEventLoop loop;
    // The worker captures locals by reference; they stay alive because loop.exec returns only on
    // its quit, and join follows.
    std::thread worker([&] {
        result = fillGrid(grid, *lexicon_, options);
        // Queued, so the quit waits for loop.exec even when the fill ends before the loop has
        // started.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    dialog.show();
    loop.exec();
    worker.join();
    return result;
}

void FillController::runFill() {
    PuzzleDocument& doc = session_.document();
    if (doc.GameMode) return;
    // When opening fails, a message is shown and registration is offered; lexicon() then returns
    // null while nothing is loaded.
    if (!dictionaries_.database().IsLoaded() && !dictionaries_.OpenDictionaries()) {
        session_.ShowMessage(NoDictionaryMessage, MessageButtons::OK, MessageIcon::Information);
        dictionaries_.registerDictionaries();
    }
    // May block until the word list is built; fillWithProgress relies on lexicon_ being set here.
    if (!lexicon()) return;

    const Selection& sel = session_.selection();
    const bool hasSelection = sel.runActive();
    FillRequest request;
    {
        // The options dialog is scoped so it is gone before the progress dialog and the fill
        // start.
        frmFill dialog(hasSelection, lastRequest, main_);
        if (dialog.exec() != QDialog::Accepted) return;
        request = dialog.request();
    }
    lastRequest = request;

    FillGrid grid = fillGridFrom(doc);
    // Only a selection still active now narrows the fill, even if the dialog asked for it.
    if (request.selectionOnly && hasSelection) grid.restrictTo(sel.AnchorX, sel.AnchorY, sel.EndX, sel.EndY);
    FillOptions options;
    options.seed = request.seed;
    options.timeLimitSeconds = request.timeLimitSeconds;
    if (doc.PuzzleKind == NumCro) options.forbiddenLetters = doc.CantUseChar;

    const FillResult result = fillWithProgress(grid, options);
    switch (result.status) {
        case FillStatus::Filled:
            session_.ApplyFill(result.grid);
            break;
        case FillStatus::Impossible: {
            std::u32string text = U"辞書の単語ではこの盤面を埋められません。";
            // Coordinates are shown from one: a slot at x 0, y 4 reads (1, 5).
            if (result.deadSlot >= 0)
                text += U"\n" + std::u32string(result.dead.dir == 0 ? U"ヨコ" : U"タテ") + U"の列 (" +
                        QString::number(result.dead.x + 1).toStdU32String() + U", " +
                        QString::number(result.dead.y + 1).toStdU32String() + U") に合う単語がありません。";
            session_.ShowMessage(text, MessageButtons::OK, MessageIcon::Information);
            break;
        }
        case FillStatus::TimedOut:
            session_.ShowMessage(
                U"制限時間内に埋められませんでした。\n制限時間を延ばすか、乱数の種を変えてお試しください。",
                MessageButtons::OK, MessageIcon::Information);
            break;
        case FillStatus::Cancelled:
            break;  // the board stays as it was
    }
    // Runs after every result, so marks follow an applied fill.
    refreshDeadEnds();
}

}  // namespace kelvane::app
