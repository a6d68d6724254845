// The automatic fill beyond loading the words, and the live dead-end check per edit on a
// 15 x 15 katakana board with lexilo.dic. The whole-program figures against Qxw come from
// bench/fill_bench.py.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "dictionary/WordDatabase.h"
#include "fill/DeadEnds.h"
#include "fill/FillLexicon.h"
#include "fill/Filler.h"
#include "fill/PatternFile.h"
#include "text/Fold.h"

using namespace kelvane;

namespace {

// Reads the /proc/self/exe link, which exists on Linux; when it cannot be read the result is ".",
// so lexilo.dic is then looked for in the working directory.
std::string exeDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// Returns the file's bytes unchanged; a file that cannot be opened gives an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Loads KELVANE_SOURCE_DIR/bench/fill/NAME.txt and widens each byte to one char32_t before
// parsing.
FillGrid pattern(const std::string& name) {
    const std::string dir = std::string(KELVANE_SOURCE_DIR) + "/bench/fill/";
    std::string bytes = readText(dir + name + ".txt");
    std::u32string text(bytes.begin(), bytes.end());  // patterns are ASCII
    return *parsePatternText(text);
}

// Built once, on first call, and kept for the process; each benchmark that uses it calls it before
// its timed loop, so loading lexilo.dic is never timed.
const FillLexicon& lexilo() {
    static const std::unique_ptr<FillLexicon> lex = [] {
        WordDatabase db;
        db.Build({exeDir() + "/lexilo.dic"}, MaxWordLength);
        auto l = std::make_unique<FillLexicon>();
        l->build(db);
        return l;
    }();
    return *lex;
}

const FillLexicon& english() {
    static const std::unique_ptr<FillLexicon> lex = [] {
        std::vector<std::u32string> words;
        std::istringstream in(readText("/usr/share/dict/american-english"));
        std::string line;
        while (std::getline(in, line)) {
            // Length is counted in bytes of the raw line, before any filtering.
            if (line.size() < 2 || line.size() > 15) continue;
            std::u32string w;
            for (char c : line)
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) w += foldChar(static_cast<char32_t>(c));
            // A line with any byte that is not an ASCII letter, such as an apostrophe, comes out
            // shorter than the line and is dropped.
            if (w.size() == line.size()) words.push_back(w);
        }
        auto l = std::make_unique<FillLexicon>();
        l->buildFromWords({words});
        return l;
    }();
    return *lex;
}

void fillPattern(benchmark::State& state, const std::string& name, const FillLexicon& lex) {
    const FillGrid g = pattern(name);
    uint64_t seed = 1;
    int filled = 0, runs = 0;
    for (auto _ : state) {
        FillOptions o;
        // A new seed each iteration, so the five timed runs are five different searches from seeds
        // 1 to 5, each cut off after 30 seconds.
        o.seed = seed++;
        o.timeLimitSeconds = 30;
        const FillResult r = fillGrid(g, lex, o);
        filled += r.status == FillStatus::Filled;
        ++runs;
        benchmark::DoNotOptimize(r.nodes);
    }
    // The share of runs that filled the grid: 3 filled out of 5 gives 0.6.
    state.counters["filled"] = runs ? static_cast<double>(filled) / runs : 0;
}

void BM_Fill_9x9jp(benchmark::State& s) { fillPattern(s, "9x9-jp", english()); }
void BM_Fill_5x5open(benchmark::State& s) { fillPattern(s, "5x5-open", english()); }
void BM_Fill_jp9(benchmark::State& s) { fillPattern(s, "jp9-L6-s1", lexilo()); }
// Iterations(5) fixes the run count, so each figure covers the same five seeds.
BENCHMARK(BM_Fill_9x9jp)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fill_5x5open)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fill_jp9)->Unit(benchmark::kMillisecond)->Iterations(5);

// An author's half-made 15 x 15: the pattern filled (or its top half, when lexilo cannot
// fill the whole), then every third letter taken out again. Each iteration is one edit
// (a letter typed into an empty cell) and the check that follows it.
void BM_DeadEndCheckPerEdit(benchmark::State& state) {
    const FillLexicon& lex = lexilo();
    FillGrid g = pattern("jp15-L7-s1");
    FillOptions o;
    o.timeLimitSeconds = 20;
    FillResult r = fillGrid(g, lex, o);
    // When the whole pattern does not fill within 20 seconds, the fill is retried on the region
    // ending at row height / 2, which is 7 for 15 rows.
    if (r.status != FillStatus::Filled) {
        FillGrid half = g;
        half.restrictTo(0, 0, g.width - 1, g.height / 2);
        r = fillGrid(half, lex, o);
    }
    FillGrid board = r.grid;
    std::vector<std::size_t> empties;
    // Every non-black cell whose index is a multiple of 3 is emptied, and every empty cell,
    // including any the fill left empty, joins the cells the loop types into.
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        if (board.cells[i] == BlackCell) continue;
        if (i % 3 == 0) board.cells[i] = EmptyCell;
        if (board.cells[i] == EmptyCell) empties.push_back(i);
    }
    const char32_t letters[] = {U'ア', U'カ', U'ン', U'ー', U'ス'};
    std::size_t k = 0, marked = 0;
    for (auto _ : state) {
        const std::size_t cell = empties[k % empties.size()];
        board.cells[cell] = letters[k % 5];
        const auto dead = findDeadEnds(board, lex);
        marked += dead.size();
        // The cell is emptied again after the check, so every iteration starts from the same
        // board; k walks the empty cells in order and the five letters in turn.
        board.cells[cell] = EmptyCell;
        ++k;
    }
    // Mean number of dead-end results per check.
    state.counters["dead runs"] = k ? static_cast<double>(marked) / k : 0;
}
BENCHMARK(BM_DeadEndCheckPerEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
