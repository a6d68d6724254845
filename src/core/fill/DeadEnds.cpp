/*
 * Finds the runs holding an empty cell that no dictionary word can fill, by arc consistency
 * between crossing runs. Each such run gets a Run holding either an explicit list of candidate
 * word indices or only per-position letter sets taken from the lexicon's posting lists. The
 * explicit list is made when the run has a fixed letter or is narrowed far enough. Crossings are
 * linked through per-direction cell-to-run tables, and the lettered runs seed a work stack. Each
 * pop narrows the crossing runs' sets and words and requeues any that change, until the stack
 * empties or a word-visit budget runs out; deadEndCells then turns the dead runs into a cell mask.
 */
#include "fill/DeadEnds.h"

#include <algorithm>
#include <bitset>

#include "fill/FillLexicon.h"
#include "text/Fold.h"

namespace kelvane {

namespace {

using Letters = std::bitset<FillLexicon::MaxCodes>;

// Candidate lists are made for runs without letters only when the crossing letters
// narrow them to this many words.
constexpr std::size_t MaterialiseLimit = 3000;

// With explicitList, words holds every remaining candidate word index of the bucket; otherwise
// words is empty and only sets constrain the run. bucket stays null for runs dead for lack of
// words of their length. crossRun and crossPos give, per position, the crossing run's index and
// the position inside it, or -1.
struct Run {
    FillSlot slot;
    const FillLexicon::Bucket* bucket = nullptr;
    bool explicitList = false;
    std::vector<uint32_t> words;
    std::vector<Letters> sets;  // per position
    std::vector<int> crossRun, crossPos;
    bool dead = false;
};

// Rebuilds each position's letter set as the union over the current words; an empty word list
// marks the run dead.
void recomputeSets(Run& r) {
    for (auto& s : r.sets) s.reset();
    for (uint32_t w : r.words) {
        const uint8_t* row = r.bucket->row(w);
        for (int i = 0; i < r.slot.length; ++i) r.sets[static_cast<std::size_t>(i)].set(row[i]);
    }
    if (r.words.empty()) r.dead = true;
}

}  // namespace

std::vector<FillSlot> findDeadEnds(const FillGrid& grid, const FillLexicon& lexicon,
                                   const std::u32string& forbiddenLetters) {
    const std::vector<FillSlot> slots = findSlots(grid);
    const std::size_t cellCount = static_cast<std::size_t>(grid.width) * grid.height;
    const int alphabet = lexicon.alphabetSize();
    Letters allowedLetters;
    // Every code of the lexicon starts allowed; forbidden letters are folded like the lexicon's
    // words before their codes are removed, and letters the lexicon lacks are ignored.
    for (int c = 0; c < alphabet; ++c) allowedLetters.set(static_cast<std::size_t>(c));
    for (char32_t c : forbiddenLetters) {
        const uint8_t code = lexicon.codeOf(foldChar(c));
        if (code != FillLexicon::NoCode) allowedLetters.reset(code);
    }
    auto wordAllowed = [&](const FillLexicon::Bucket& b, uint32_t w) {
        const uint8_t* row = b.row(w);
        for (int i = 0; i < b.length; ++i)
            if (!allowedLetters.test(row[i])) return false;
        return true;
    };

    std::vector<Run> runs;
    // Per direction, each cell maps to the run through it and its position there, or -1; only runs
    // holding an empty cell are entered, so runs already full of letters never take part in the
    // check.
    std::vector<int> runAt[2] = {std::vector<int>(cellCount, -1), std::vector<int>(cellCount, -1)};
    std::vector<int> posAt[2] = {std::vector<int>(cellCount, -1), std::vector<int>(cellCount, -1)};
    for (const FillSlot& s : slots) {
        bool hasEmpty = false;
        for (int i = 0; i < s.length; ++i) hasEmpty |= grid.at(s.cellX(i), s.cellY(i)) == EmptyCell;
        if (!hasEmpty) continue;
        const int ri = static_cast<int>(runs.size());
        Run r;
        r.slot = s;
        r.sets.assign(static_cast<std::size_t>(s.length), Letters{});
        for (int i = 0; i < s.length; ++i) {
            const std::size_t cell = static_cast<std::size_t>(s.cellY(i)) * grid.width + s.cellX(i);
            runAt[s.dir][cell] = ri;
            posAt[s.dir][cell] = i;
        }
        runs.push_back(std::move(r));
    }

    for (Run& r : runs) {
        const int L = r.slot.length;
        r.crossRun.assign(static_cast<std::size_t>(L), -1);
        r.crossPos.assign(static_cast<std::size_t>(L), -1);
        // A run longer than any word the lexicon can hold, or with no word of its length, is dead
        // from the start.
        if (L > FillLexicon::MaxLength || lexicon.bucket(L).count == 0) {
            r.dead = true;
            continue;
        }
        const FillLexicon::Bucket& b = lexicon.bucket(L);
        r.bucket = &b;
        std::vector<uint8_t> fixed(static_cast<std::size_t>(L), FillLexicon::NoCode);
        bool anyFixed = false;
        for (int i = 0; i < L; ++i) {
            const int x = r.slot.cellX(i), y = r.slot.cellY(i);
            const char32_t c = grid.at(x, y);
            const std::size_t cell = static_cast<std::size_t>(y) * grid.width + x;
            if (c == EmptyCell) {
                // Empty cells link to the crossing run; a crossing line of one cell has no run, so
                // the link stays -1.
                r.crossRun[static_cast<std::size_t>(i)] = runAt[1 - r.slot.dir][cell];
                r.crossPos[static_cast<std::size_t>(i)] = posAt[1 - r.slot.dir][cell];
                continue;
            }
            anyFixed = true;
            fixed[static_cast<std::size_t>(i)] = lexicon.codeOf(c);
            // A fixed letter the lexicon has no code for matches no word.
            if (fixed[static_cast<std::size_t>(i)] == FillLexicon::NoCode) r.dead = true;
        }
        if (r.dead) continue;
        // Runs without letters keep no word list: a letter goes into a position's set when it is
        // allowed and its posting list there is non-empty.
        if (!anyFixed) {
            // Every word of the length: the letters each position can take.
            for (int i = 0; i < L; ++i)
                for (int c = 0; c < alphabet; ++c)
                    if (allowedLetters.test(static_cast<std::size_t>(c)) &&
                        lexicon.postingBegin(b, i, static_cast<uint8_t>(c)) !=
                            lexicon.postingEnd(b, i, static_cast<uint8_t>(c)))
                        r.sets[static_cast<std::size_t>(i)].set(static_cast<std::size_t>(c));
            continue;
        }
        const uint32_t* first = nullptr;
        const uint32_t* last = nullptr;
        for (int i = 0; i < L; ++i) {
            if (fixed[static_cast<std::size_t>(i)] == FillLexicon::NoCode) continue;
            const uint32_t* a = lexicon.postingBegin(b, i, fixed[static_cast<std::size_t>(i)]);
            const uint32_t* e = lexicon.postingEnd(b, i, fixed[static_cast<std::size_t>(i)]);
            // Filtering starts from the shortest posting list among the fixed positions, e.g.
            // lists of 900 and 40 words mean only the 40 are scanned.
            if (!first || e - a < last - first) first = a, last = e;
        }
        r.explicitList = true;
        for (const uint32_t* p = first; p != last; ++p) {
            const uint8_t* row = b.row(*p);
            bool ok = true;
            for (int i = 0; i < L && ok; ++i)
                ok = fixed[static_cast<std::size_t>(i)] == FillLexicon::NoCode ||
                     row[i] == fixed[static_cast<std::size_t>(i)];
            if (ok && wordAllowed(b, *p)) r.words.push_back(*p);
        }
        recomputeSets(r);
    }

    // Arc consistency over the crossings, the runs with letters first.
    std::vector<int> work;
    std::vector<uint8_t> queued(runs.size(), 0);
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].explicitList && !runs[i].dead) work.push_back(static_cast<int>(i)), queued[i] = 1;
    // When the budget runs out the loop stops early, and only the runs found dead by then are
    // reported.
    std::size_t budget = 4'000'000;  // word visits; keeps the check bounded on any board
    while (!work.empty() && budget > 0) {
        const int si = work.back();
        work.pop_back();
        queued[static_cast<std::size_t>(si)] = 0;
        Run& s = runs[static_cast<std::size_t>(si)];
        if (s.dead) continue;
        for (int p = 0; p < s.slot.length; ++p) {
            const int ti = s.crossRun[static_cast<std::size_t>(p)];
            if (ti < 0) continue;
            Run& t = runs[static_cast<std::size_t>(ti)];
            if (t.dead) continue;
            const int q = t.slot.dir == s.slot.dir ? -1 : s.crossPos[static_cast<std::size_t>(p)];
            if (q < 0) continue;
            // The letters the shared cell can still hold: t's set there cut down by s's; if
            // nothing changes there is nothing to propagate.
            const Letters allowed = t.sets[static_cast<std::size_t>(q)] & s.sets[static_cast<std::size_t>(p)];
            if (allowed == t.sets[static_cast<std::size_t>(q)]) continue;
            // No letter fits the shared cell, so neither run can be filled and both are reported
            // dead.
            if (allowed.none()) {
                t.dead = true;
                s.dead = true;
                break;
            }
            if (!t.explicitList) {
                std::size_t total = 0;
                for (int c = 0; c < alphabet; ++c)
                    if (allowed.test(static_cast<std::size_t>(c)))
                        total += static_cast<std::size_t>(lexicon.postingEnd(*t.bucket, q, static_cast<uint8_t>(c)) -
                                                          lexicon.postingBegin(*t.bucket, q, static_cast<uint8_t>(c)));
                // Too many words to list: only the set at q is narrowed, which drops no word that
                // could still fit, and t is requeued so the narrowing spreads.
                if (total > MaterialiseLimit) {
                    t.sets[static_cast<std::size_t>(q)] = allowed;  // narrower, still sound
                    if (!queued[static_cast<std::size_t>(ti)]) {
                        queued[static_cast<std::size_t>(ti)] = 1;
                        work.push_back(ti);
                    }
                    continue;
                }
                // The list gets the words with an allowed letter at q whose every letter lies in
                // t's current sets and is not forbidden.
                for (int c = 0; c < alphabet; ++c) {
                    if (!allowed.test(static_cast<std::size_t>(c))) continue;
                    for (const uint32_t* a = lexicon.postingBegin(*t.bucket, q, static_cast<uint8_t>(c));
                         a != lexicon.postingEnd(*t.bucket, q, static_cast<uint8_t>(c)); ++a) {
                        // Keep what the other positions' narrowed sets still allow.
                        const uint8_t* row = t.bucket->row(*a);
                        bool ok = true;
                        for (int i = 0; i < t.slot.length && ok; ++i)
                            ok = t.sets[static_cast<std::size_t>(i)].test(row[i]);
                        if (ok && wordAllowed(*t.bucket, *a)) t.words.push_back(*a);
                    }
                }
                // Each letter's posting list is in word order, but their concatenation is not,
                // e.g. {3, 9} then {5}; sorting gives {3, 5, 9}.
                std::sort(t.words.begin(), t.words.end());
                budget -= std::min(budget, total);
                t.explicitList = true;
            } else {
                const std::size_t before = t.words.size();
                // A run that already has a list just drops the words whose letter at q is no
                // longer allowed.
                std::erase_if(t.words, [&](uint32_t w) { return !allowed.test(t.bucket->code(w, q)); });
                budget -= std::min(budget, before);
            }
            recomputeSets(t);
            // A run emptied by this step is already marked dead and has nothing left to spread.
            if (t.dead) continue;
            if (!queued[static_cast<std::size_t>(ti)]) {
                queued[static_cast<std::size_t>(ti)] = 1;
                work.push_back(ti);
            }
        }
    }
    std::vector<FillSlot> dead;
    for (const Run& r : runs)
        if (r.dead) dead.push_back(r.slot);
    return dead;
}

std::vector<uint8_t> deadEndCells(const FillGrid& grid, const std::vector<FillSlot>& dead) {
    std::vector<uint8_t> cells(static_cast<std::size_t>(grid.width) * grid.height, 0);
    for (const FillSlot& s : dead)
        for (int i = 0; i < s.length; ++i) cells[static_cast<std::size_t>(s.cellY(i)) * grid.width + s.cellX(i)] = 1;
    return cells;
}

}  // namespace kelvane
