/*
 * Fills every run that has a writable cell with a lexicon word, using a backtracking search over a
 * shared trail. setUp makes one Var per such run and keeps only the words that fit its fixed
 * letters, hold no forbidden letter and are not already complete elsewhere on the board. It links
 * each empty cell to its crossing run and propagates. dfs picks a run, orders its words and tries
 * each inside a level opened by pushLevel, while assign and removeWord shrink candidate sets and
 * queue letter removals for propagate, and popLevel undoes a level from the trail. run repeats dfs
 * under Luby restart limits, keeps the run weights, and writes the solution into the writable
 * cells.
 */
#include "fill/Filler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "fill/FillLexicon.h"
#include "text/Fold.h"

namespace kelvane {

namespace {

using Clock = std::chrono::steady_clock;
// Marks a word that was never a candidate of a run; being the largest value, it fails every pos[w]
// < size test, just as a removed word does.
constexpr uint32_t Absent = std::numeric_limits<uint32_t>::max();

// Mixes a 64-bit value into a well-spread one; the same input always gives the same output, so a
// search with the same seed orders its candidates the same way.
uint64_t splitmix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, …
uint64_t luby(uint64_t i) {
    // i counts from 1, and run passes restarts_ + 1. For each k the first 2^k - 1 terms end in
    // 2^(k-1), and a smaller i repeats an earlier block. Example: i = 6 passes k = 1 and 2, stops
    // at k = 3 with top 7 and recurses on 6 - 3 = 3, where k = 2 gives top 3 and the answer 2.
    for (uint64_t k = 1;; ++k) {
        const uint64_t top = (uint64_t{1} << k) - 1;
        if (i == top) return uint64_t{1} << (k - 1);
        if (i < top) return luby(i - ((uint64_t{1} << (k - 1)) - 1));
    }
}

// Counts below this read log2 from the table; larger ones call std::log2.
constexpr uint32_t LogTableSize = 1 << 16;

// Built once on first use. Entry 0 stays 0 instead of log2(0), so a crossing with no candidates
// for the letter adds nothing to a score.
const std::vector<float>& logTable() {
    static const std::vector<float> table = [] {
        std::vector<float> t(LogTableSize, 0.0f);
        for (uint32_t i = 1; i < LogTableSize; ++i) t[i] = std::log2(static_cast<float>(i));
        return t;
    }();
    return table;
}

// Stopped covers cancellation, the time limit and a restart request; run tells them apart through
// restartNow_ and stopStatus_.
enum class Outcome { Solved, Failed, Stopped };

class Solver {
public:
    // Holds references only, so the grid, lexicon and options must outlive the solver, as they do
    // inside fillGrid.
    Solver(const FillGrid& grid, const FillLexicon& lexicon, const FillOptions& options)
        : grid_(grid), lex_(lexicon), opt_(options), alphabet_(static_cast<std::size_t>(lexicon.alphabetSize())) {}

    FillResult run();

private:
    // One run to fill. dense and pos form a sparse set: dense[0, size) are live, and removed words
    // sit just past size in reverse order of removal, so raising size brings them back. counts
    // stays in step with the live words.
    struct Var {
        FillSlot slot;
        const FillLexicon::Bucket* bucket = nullptr;
        int length = 0;
        std::vector<uint32_t> dense;
        std::vector<uint32_t> pos;     // place in dense, Absent when never a candidate
        uint32_t size = 0;             // dense[0, size) are the candidates
        std::vector<uint32_t> counts;  // length x alphabet: candidates with the letter at the position
        // For each position, the crossing run and its position there; -1 where the cell already
        // holds a letter or no crossing run is being filled.
        std::vector<int> crossVar, crossPos;
        // The chosen word's number in the bucket, or -1 while unassigned.
        int64_t assigned = -1;
        // Raised by failed each time this run empties and kept across restarts, so select favours
        // runs that keep failing.
        double weight = 1;
        // The level stamp at which this run's size was last written to the trail.
        uint64_t stamp = 0;
    };
    // A request to drop every candidate of var that has code at position.
    struct Event {
        int var, position;
        uint8_t code;
    };
    // A run's size before its first removal in a level; popLevel returns the run to that size.
    struct TrailEntry {
        int var;
        uint32_t size;
    };

    bool setUp(FillResult& result);
    void removeWord(Var& v, uint32_t w);
    bool removeLetter(int vi, int position, uint8_t code);
    bool propagate();
    bool assign(int vi, uint32_t w);
    void touch(int vi);
    void pushLevel();
    void popLevel();
    int select() const;
    Outcome dfs(int depth);
    bool shouldStop();
    void report();
    // Charges the run that ran out of words, counts the failure toward the restart limit and drops
    // pending removals, which the coming popLevel makes moot. It returns false so callers can
    // return its result directly.
    bool failed(Var& v) {
        v.weight += 1;
        ++failures_;
        queue_.clear();
        return false;
    }

    const FillGrid& grid_;
    const FillLexicon& lex_;
    const FillOptions& opt_;
    const std::size_t alphabet_;
    std::vector<Var> vars_;
    std::vector<std::vector<int>> sameLength_;  // vars of each length
    std::vector<Event> queue_;
    std::vector<TrailEntry> trail_;
    // For each open level: the trail length, the number of assigned runs and the stamp to restore
    // when the level is popped.
    std::vector<std::size_t> levelTrail_;
    std::vector<std::size_t> levelAssigned_;
    std::vector<uint64_t> levelStamp_;
    std::vector<int> assignedStack_;
    // stamp_ names the open level. stampCounter_ only grows, so each new level gets a stamp no run
    // holds yet, and touch trails each run once per level.
    uint64_t stamp_ = 0, stampCounter_ = 0;

    Clock::time_point start_, lastReport_;
    // restartLimit_ is the failure count at which the current attempt gives up; 0 means no limit.
    uint64_t nodes_ = 0, failures_ = 0, restarts_ = 0, restartLimit_ = 0;
    int depthNow_ = 0, bestDepth_ = 0;
    bool restartNow_ = false;
    FillStatus stopStatus_ = FillStatus::Filled;
    bool stopped_ = false;
};

bool Solver::setUp(FillResult& result) {
    const std::vector<FillSlot> slots = findSlots(grid_);
    const std::size_t cellCount = static_cast<std::size_t>(grid_.width) * grid_.height;
    // For each direction and cell, which run covers the cell and at what position; only runs being
    // filled are entered, so other cells stay -1.
    std::vector<int> varAt[2] = {std::vector<int>(cellCount, -1), std::vector<int>(cellCount, -1)};
    std::vector<int> posAt[2] = {std::vector<int>(cellCount, -1), std::vector<int>(cellCount, -1)};
    // Words standing complete outside the fill may not be used again.
    std::vector<std::unordered_set<uint32_t>> used(FillLexicon::MaxLength + 1);
    // Indexed by letter code. A forbidden letter outside the lexicon's alphabet is skipped, since
    // no word can hold it anyway.
    std::vector<bool> forbidden(alphabet_, false);
    for (char32_t c : opt_.forbiddenLetters) {
        const uint8_t code = lex_.codeOf(foldChar(c));
        if (code != FillLexicon::NoCode) forbidden[code] = true;
    }

    // A run is filled when any of its cells may be written. A run with no writable cell is left
    // alone, but if it is complete and in the lexicon, its word is marked used so no filled run of
    // that length repeats it.
    for (const FillSlot& s : slots) {
        bool active = false, complete = true;
        std::u32string text;
        for (int i = 0; i < s.length; ++i) {
            const char32_t c = grid_.at(s.cellX(i), s.cellY(i));
            if (grid_.canWrite(s.cellX(i), s.cellY(i))) active = true;
            if (c == EmptyCell) complete = false;
            text += c;
        }
        if (!active) {
            if (complete && s.length <= FillLexicon::MaxLength) {
                const int64_t w = lex_.find(text);
                if (w >= 0) used[static_cast<std::size_t>(s.length)].insert(static_cast<uint32_t>(w));
            }
            continue;
        }
        // Every run gets its var before any crossing is looked up, because a crossing needs the
        // var of the other direction.
        const int vi = static_cast<int>(vars_.size());
        vars_.emplace_back();
        Var& v = vars_.back();
        v.slot = s;
        v.length = s.length;
        for (int i = 0; i < s.length; ++i) {
            const std::size_t cell = static_cast<std::size_t>(s.cellY(i)) * grid_.width + s.cellX(i);
            varAt[s.dir][cell] = vi;
            posAt[s.dir][cell] = i;
        }
    }
    result.slotCount = static_cast<int>(vars_.size());
    sameLength_.assign(FillLexicon::MaxLength + 1, {});

    // Second pass: link crossings, read fixed letters and gather each run's candidates.
    for (std::size_t vi = 0; vi < vars_.size(); ++vi) {
        Var& v = vars_[vi];
        const int L = v.length;
        v.crossVar.assign(static_cast<std::size_t>(L), -1);
        v.crossPos.assign(static_cast<std::size_t>(L), -1);
        std::vector<uint8_t> fixed(static_cast<std::size_t>(L), FillLexicon::NoCode);
        bool unknownLetter = false;
        for (int i = 0; i < L; ++i) {
            const int x = v.slot.cellX(i), y = v.slot.cellY(i);
            const std::size_t cell = static_cast<std::size_t>(y) * grid_.width + x;
            const char32_t c = grid_.at(x, y);
            // Only empty cells link to a crossing run; a fixed letter constrains the run through
            // fixed instead.
            if (c == EmptyCell) {
                v.crossVar[static_cast<std::size_t>(i)] = varAt[1 - v.slot.dir][cell];
                v.crossPos[static_cast<std::size_t>(i)] = posAt[1 - v.slot.dir][cell];
            } else {
                fixed[static_cast<std::size_t>(i)] = lex_.codeOf(c);
                if (fixed[static_cast<std::size_t>(i)] == FillLexicon::NoCode) unknownLetter = true;
            }
        }
        // No word can fit a run longer than the lexicon holds or one with a fixed letter outside
        // its alphabet. deadSlot is the var index, and a false return makes run report Impossible.
        if (L > FillLexicon::MaxLength || unknownLetter) {
            result.deadSlot = static_cast<int>(vi);
            result.dead = v.slot;
            return false;
        }
        sameLength_[static_cast<std::size_t>(L)].push_back(static_cast<int>(vi));
        const FillLexicon::Bucket& b = lex_.bucket(L);
        v.bucket = &b;
        // pos covers the whole bucket so any word number can be looked up; words never considered
        // stay Absent.
        v.pos.assign(b.count, Absent);
        v.counts.assign(static_cast<std::size_t>(L) * alphabet_, 0);
        // Start from the shortest posting list of the fixed letters.
        const uint32_t* first = nullptr;
        const uint32_t* last = nullptr;
        for (int i = 0; i < L; ++i) {
            if (fixed[static_cast<std::size_t>(i)] == FillLexicon::NoCode) continue;
            const uint32_t* a = lex_.postingBegin(b, i, fixed[static_cast<std::size_t>(i)]);
            const uint32_t* e = lex_.postingEnd(b, i, fixed[static_cast<std::size_t>(i)]);
            if (!first || e - a < last - first) first = a, last = e;
        }
        // Keeps a word only if it has no forbidden letter, matches every fixed letter and is not
        // already complete on the board. Kept words enter dense in scan order and add to counts.
        auto consider = [&](uint32_t w) {
            const uint8_t* row = b.row(w);
            for (int i = 0; i < L; ++i) {
                if (forbidden[row[i]]) return;
                if (fixed[static_cast<std::size_t>(i)] != FillLexicon::NoCode &&
                    row[i] != fixed[static_cast<std::size_t>(i)])
                    return;
            }
            if (used[static_cast<std::size_t>(L)].count(w)) return;
            v.pos[w] = static_cast<uint32_t>(v.dense.size());
            v.dense.push_back(w);
            for (int i = 0; i < L; ++i) ++v.counts[static_cast<std::size_t>(i) * alphabet_ + row[i]];
        };
        if (first) {
            for (const uint32_t* p = first; p != last; ++p) consider(*p);
        } else {
            // With no fixed letter, every word of the length is scanned.
            for (uint32_t w = 0; w < b.count; ++w) consider(w);
        }
        v.size = static_cast<uint32_t>(v.dense.size());
        // A run with no candidate at all is reported as the dead slot.
        if (v.size == 0) {
            result.deadSlot = static_cast<int>(vi);
            result.dead = v.slot;
            return false;
        }
    }
    // Letters one run lacks at a crossing go from the other run.
    for (std::size_t vi = 0; vi < vars_.size(); ++vi) {
        const Var& v = vars_[vi];
        for (int i = 0; i < v.length; ++i) {
            const int t = v.crossVar[static_cast<std::size_t>(i)];
            if (t < 0) continue;
            const int q = v.crossPos[static_cast<std::size_t>(i)];
            // The loop visits both runs of every crossing, so letters missing on either side are
            // queued against the other.
            for (std::size_t c = 0; c < alphabet_; ++c)
                if (v.counts[static_cast<std::size_t>(i) * alphabet_ + c] == 0 &&
                    vars_[static_cast<std::size_t>(t)].counts[static_cast<std::size_t>(q) * alphabet_ + c] != 0)
                    queue_.push_back({t, q, static_cast<uint8_t>(c)});
        }
    }
    // The base level holds setUp's propagation; run's restarts pop down to it but never past it.
    pushLevel();
    // A contradiction here leaves deadSlot at -1 and makes run report Impossible.
    if (!propagate()) return false;
    return true;
}

void Solver::touch(int vi) {
    Var& v = vars_[static_cast<std::size_t>(vi)];
    // Only the first change to a run in a level records its size, since that earliest size is the
    // one popLevel must restore.
    if (v.stamp != stamp_) {
        trail_.push_back({vi, v.size});
        v.stamp = stamp_;
    }
}

void Solver::removeWord(Var& v, uint32_t w) {
    // Precondition: w is live. It swaps places with the last live word and size drops by one, e.g.
    // dense [a,b,c,d] with size 4 losing b becomes [a,d,c,b] with size 3.
    touch(static_cast<int>(&v - vars_.data()));
    const uint32_t i = v.pos[w];
    const uint32_t lastWord = v.dense[v.size - 1];
    v.dense[i] = lastWord;
    v.pos[lastWord] = i;
    v.dense[v.size - 1] = w;
    v.pos[w] = v.size - 1;
    --v.size;
    // A letter whose count reaches zero at a crossed position can no longer appear there, so the
    // crossing run is told to drop it.
    const uint8_t* row = v.bucket->row(w);
    for (int p = 0; p < v.length; ++p) {
        uint32_t& n = v.counts[static_cast<std::size_t>(p) * alphabet_ + row[p]];
        if (--n == 0 && v.crossVar[static_cast<std::size_t>(p)] >= 0)
            queue_.push_back(
                {v.crossVar[static_cast<std::size_t>(p)], v.crossPos[static_cast<std::size_t>(p)], row[p]});
    }
}

bool Solver::removeLetter(int vi, int position, uint8_t code) {
    Var& v = vars_[static_cast<std::size_t>(vi)];
    // A run holding its word keeps its candidates and counts as they were; only the
    // word's own letter matters.
    if (v.counts[static_cast<std::size_t>(position) * alphabet_ + code] == 0) return true;
    // Takes the cheaper walk: the posting list when it is no longer than the live set, otherwise
    // the live words themselves.
    const uint32_t* a = lex_.postingBegin(*v.bucket, position, code);
    const uint32_t* e = lex_.postingEnd(*v.bucket, position, code);
    if (static_cast<uint32_t>(e - a) <= v.size) {
        for (; a != e; ++a)
            if (v.pos[*a] < v.size) removeWord(v, *a);
    } else {
        // Walks downward because removeWord moves the last live word into the freed slot, and that
        // word has then already been checked.
        for (uint32_t i = v.size; i-- > 0;) {
            const uint32_t w = v.dense[i];
            if (v.bucket->code(w, position) == code) removeWord(v, w);
        }
    }
    if (v.size == 0) return failed(v);
    return true;
}

bool Solver::propagate() {
    // Events are handled last in, first out. The first run that empties stops propagation, and
    // failed has already emptied the queue.
    while (!queue_.empty()) {
        const Event e = queue_.back();
        queue_.pop_back();
        if (!removeLetter(e.var, e.position, e.code)) return false;
    }
    return true;
}

bool Solver::assign(int vi, uint32_t w) {
    Var& v = vars_[static_cast<std::size_t>(vi)];
    // Callers open a level first, so the assignment and every removal it causes are undone by
    // popLevel.
    v.assigned = w;
    assignedStack_.push_back(vi);
    // Removes every other candidate, walking downward for the same swap reason as removeLetter;
    // the crossing letters this drops are queued.
    for (uint32_t i = v.size; i-- > 0;)
        if (v.dense[i] != w) removeWord(v, v.dense[i]);
    // No word twice on the board.
    for (int ui : sameLength_[static_cast<std::size_t>(v.length)]) {
        // Word numbers are per length, so only runs of the same length can share w. One that
        // already holds it refutes the assignment, and an unassigned one loses it.
        if (ui == vi) continue;
        Var& u = vars_[static_cast<std::size_t>(ui)];
        if (u.assigned == static_cast<int64_t>(w)) return failed(u);
        if (u.assigned < 0 && u.pos[w] < u.size) {
            removeWord(u, w);
            if (u.size == 0) return failed(u);
        }
    }
    return propagate();
}

void Solver::pushLevel() {
    levelTrail_.push_back(trail_.size());
    levelAssigned_.push_back(assignedStack_.size());
    levelStamp_.push_back(stamp_);
    // The new stamp matches no run, so the first change to any run in this level is trailed.
    stamp_ = ++stampCounter_;
}

void Solver::popLevel() {
    const std::size_t mark = levelTrail_.back();
    while (trail_.size() > mark) {
        const TrailEntry t = trail_.back();
        trail_.pop_back();
        Var& v = vars_[static_cast<std::size_t>(t.var)];
        // Words between the current size and the recorded size were removed in this level; adding
        // their letters back restores counts before size is raised.
        for (uint32_t i = v.size; i < t.size; ++i) {
            const uint8_t* row = v.bucket->row(v.dense[i]);
            for (int p = 0; p < v.length; ++p) ++v.counts[static_cast<std::size_t>(p) * alphabet_ + row[p]];
        }
        v.size = t.size;
    }
    // Runs assigned since the level opened become unassigned again.
    while (assignedStack_.size() > levelAssigned_.back()) {
        vars_[static_cast<std::size_t>(assignedStack_.back())].assigned = -1;
        assignedStack_.pop_back();
    }
    stamp_ = levelStamp_.back();
    levelTrail_.pop_back();
    levelAssigned_.pop_back();
    levelStamp_.pop_back();
    // Removals still queued belonged to the undone level.
    queue_.clear();
}

int Solver::select() const {
    int best = -1;
    double bestScore = 0;
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        const Var& v = vars_[i];
        if (v.assigned >= 0) continue;
        // dom/wdeg: e.g. 12 words with weight 4 scores 3 and beats 5 words with weight 1 scoring
        // 5; ties keep the lower index.
        const double score = v.size / v.weight;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    // -1 when every run holds a word, which dfs treats as solved.
    return best;
}

bool Solver::shouldStop() {
    // Once stopped_ is set, every later call returns true at once.
    if (stopped_) return true;
    if (opt_.cancel && opt_.cancel->load(std::memory_order_relaxed)) {
        stopped_ = true;
        stopStatus_ = FillStatus::Cancelled;
        return true;
    }
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // A limit of 0 or less means no time limit.
    if (opt_.timeLimitSeconds > 0 && elapsed >= opt_.timeLimitSeconds) {
        stopped_ = true;
        stopStatus_ = FillStatus::TimedOut;
        return true;
    }
    // Progress is reported from here, so at most once per interval and only while the search runs;
    // run reports once more after a solution.
    if (opt_.progress && std::chrono::duration<double>(now - lastReport_).count() >= opt_.progressInterval) {
        lastReport_ = now;
        report();
    }
    return false;
}

void Solver::report() {
    FillProgress p;
    p.slotsFixed = depthNow_;
    p.bestDepth = bestDepth_;
    p.slotCount = static_cast<int>(vars_.size());
    p.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    p.nodes = nodes_;
    p.restarts = restarts_;
    opt_.progress(p);
}

Outcome Solver::dfs(int depth) {
    // depthNow_ is the number of runs assigned in this attempt, since each dfs level assigns one.
    depthNow_ = depth;
    bestDepth_ = std::max(bestDepth_, depth);
    const int vi = select();
    // Checked before shouldStop, so a complete board comes back as solved even past the time
    // limit.
    if (vi < 0) return Outcome::Solved;
    if (shouldStop()) return Outcome::Stopped;

    // Candidates: dictionary order first, then the words that leave the crossing runs
    // the most choice, a seeded random value breaking near ties.
    Var& v = vars_[static_cast<std::size_t>(vi)];
    struct Cand {
        float key;
        uint32_t word;
    };
    std::vector<Cand> cands;
    cands.reserve(v.size);
    // The salt depends on the seed, the restart count and the run, so each restart breaks near
    // ties differently.
    const uint64_t salt = splitmix(opt_.seed ^ splitmix(restarts_ * 0x1000193ull + static_cast<uint64_t>(vi)));
    for (uint32_t i = 0; i < v.size; ++i) {
        const uint32_t w = v.dense[i];
        const uint8_t* row = v.bucket->row(w);
        float score = 0;
        // score adds log2 of each unassigned crossing run's count for this word's letter, which is
        // the log of the product of choices left. Higher is better, so the score is subtracted
        // from the key.
        for (int p = 0; p < v.length; ++p) {
            const int t = v.crossVar[static_cast<std::size_t>(p)];
            if (t < 0 || vars_[static_cast<std::size_t>(t)].assigned >= 0) continue;
            const uint32_t n =
                vars_[static_cast<std::size_t>(t)]
                    .counts[static_cast<std::size_t>(v.crossPos[static_cast<std::size_t>(p)]) * alphabet_ + row[p]];
            score += n < LogTableSize ? logTable()[n] : std::log2(static_cast<float>(n));
        }
        // The top 24 bits of the hash scaled to [0, 1). Halved, it moves a key by less than 0.5,
        // so only words whose scores are that close swap places.
        const float noise = static_cast<float>(splitmix(salt ^ w) >> 40) / static_cast<float>(1 << 24);
        // Lower keys come first, and tier times 1e6 outweighs any score, so all words of an
        // earlier dictionary precede those of a later one.
        cands.push_back({static_cast<float>(v.bucket->tier[w]) * 1e6f - score - noise * 0.5f, w});
    }
    // Ties go to the lower word number so the order is fully determined.
    auto byKey = [](const Cand& a, const Cand& b) { return a.key < b.key || (a.key == b.key && a.word < b.word); };
    std::size_t sorted = 0;
    // Sorts lazily in growing chunks: k = 0 sorts 8, then 8 more, then 16, 32, 64 and so on, so a
    // run that succeeds early never pays for a full sort.
    for (std::size_t k = 0; k < cands.size(); ++k) {
        if (k == sorted) {
            const std::size_t chunk = std::min(cands.size() - k, std::max<std::size_t>(8, k));
            std::partial_sort(cands.begin() + static_cast<std::ptrdiff_t>(k),
                              cands.begin() + static_cast<std::ptrdiff_t>(k + chunk), cands.end(), byKey);
            sorted = k + chunk;
        }
        const uint32_t w = cands[k].word;
        if (v.pos[w] >= v.size) continue;  // refuted meanwhile
        ++nodes_;
        // Each candidate gets its own level so a failed assignment is undone exactly.
        pushLevel();
        if (assign(vi, w)) {
            const Outcome r = dfs(depth + 1);
            // Solved and Stopped both leave the levels in place: the solution is read from vars_,
            // and a restart pops them in run.
            if (r == Outcome::Solved) return r;
            if (r == Outcome::Stopped) return r;
        }
        popLevel();
        depthNow_ = depth;
        // A reached limit abandons the attempt; run pops the remaining levels and starts again.
        if (restartLimit_ && failures_ >= restartLimit_) {
            restartNow_ = true;
            return Outcome::Stopped;
        }
        if (shouldStop()) return Outcome::Stopped;
        // This word is out for this run here: refute it and carry on.
        removeWord(v, w);
        // The refutation is trailed in the level the caller opened for this node, so it holds for
        // the rest of this node and is undone when the caller backtracks.
        if (v.size == 0) {
            failed(v);
            return Outcome::Failed;
        }
        if (!propagate()) return Outcome::Failed;
    }
    // Every candidate was tried or refuted.
    return Outcome::Failed;
}

FillResult Solver::run() {
    FillResult result;
    result.grid = grid_;
    start_ = lastReport_ = Clock::now();
    // Fills in the statistics. memoryBytes counts trail and queue capacity plus 4 bytes per
    // reserved element of each run's uint32_t vectors.
    auto finish = [&](FillStatus status) {
        result.status = status;
        result.nodes = nodes_;
        result.failures = failures_;
        result.restarts = restarts_;
        result.bestDepth = bestDepth_;
        result.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        std::size_t bytes = trail_.capacity() * sizeof(TrailEntry) + queue_.capacity() * sizeof(Event);
        for (const Var& v : vars_) bytes += (v.dense.capacity() + v.pos.capacity() + v.counts.capacity()) * 4;
        result.memoryBytes = bytes;
        return result;
    };
    if (!setUp(result)) return finish(FillStatus::Impossible);
    // deadSlot only describes a setUp failure; once setUp succeeds it is -1.
    result.deadSlot = -1;
    for (;;) {
        // With restartUnit 30 the attempts allow 30, 30, 60, 30, 30, 60, 120 and so on more
        // failures; with restarts off the limit is 0 and the attempt runs until it ends.
        restartLimit_ = opt_.restarts ? failures_ + luby(restarts_ + 1) * std::max<uint64_t>(1, opt_.restartUnit) : 0;
        restartNow_ = false;
        pushLevel();  // refutations of this attempt
        const Outcome r = dfs(0);
        if (r == Outcome::Solved) {
            for (const Var& v : vars_) {
                // Every run is assigned here, since select found none left.
                const std::u32string word = lex_.text(v.length, static_cast<uint32_t>(v.assigned));
                for (int i = 0; i < v.length; ++i) {
                    const int x = v.slot.cellX(i), y = v.slot.cellY(i);
                    // Only writable cells change; fixed cells keep the grid's own characters.
                    if (grid_.canWrite(x, y))
                        result.grid.cells[static_cast<std::size_t>(y) * grid_.width + x] =
                            word[static_cast<std::size_t>(i)];
                }
            }
            if (opt_.progress) report();
            return finish(FillStatus::Filled);
        }
        // Failed at depth 0 has no choice above it to undo, so run reports Impossible.
        if (r == Outcome::Failed) return finish(FillStatus::Impossible);
        // Stopped without a restart request is a cancellation or a time-out.
        if (!restartNow_) return finish(stopStatus_);
        while (levelTrail_.size() > 1) popLevel();
        // After popping to the base level, setUp's filtering and the run weights carry over to the
        // next attempt, but this attempt's refutations do not.
        ++restarts_;
    }
}

}  // namespace

// Each call builds a fresh solver, so no search state outlives the call.
FillResult fillGrid(const FillGrid& grid, const FillLexicon& lexicon, const FillOptions& options) {
    Solver solver(grid, lexicon, options);
    return solver.run();
}

}  // namespace kelvane
