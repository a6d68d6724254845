// Word database and searches on a dictionary of one million lines: building against
// plain iconv decoding of the same file, the memory held, the three grid searches, the
// re-evaluation of twelve skewer windows after an edit and a wildcard search, each with
// the index and with the reference scan side by side.

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "dictionary/SearchManager.h"
#include "dictionary/WildcardSearch.h"
#include "dictionary/WordDatabase.h"
#include "host/Host.h"
#include "text/Cp932.h"

using namespace kelvane;

namespace {

constexpr std::size_t BenchLines = 1000000;

std::string exeDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file named by KELVANE_BENCH_DICTIONARY (bench/dictionary/make_big1m.py makes
// big1m.dic); otherwise lexilo.dic's lines repeated and shuffled with a fixed seed to one
// million lines (random katakana words when lexilo.dic has not been built), CP932 with CR LF.
const std::string& benchDictionary() {
    static const std::string path = []() -> std::string {
        if (const char* given = std::getenv("KELVANE_BENCH_DICTIONARY")) return given;
        std::vector<std::string> words;
        const std::string lexilo = readBytes(exeDir() + "/lexilo.dic");
        std::size_t start = 0;
        while (start < lexilo.size()) {
            std::size_t end = lexilo.find("\r\n", start);
            if (end == std::string::npos) end = lexilo.size();
            if (end > start) words.push_back(lexilo.substr(start, end - start));
            start = end + 2;
        }
        std::mt19937_64 rng(20261213);
        if (words.empty()) {
            const std::u32string kana =
                U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモラリルレロン";
            for (int i = 0; i < 40000; ++i) {
                std::u32string w;
                const int len = 2 + static_cast<int>(rng() % 7);
                for (int k = 0; k < len; ++k) w.push_back(kana[rng() % kana.size()]);
                words.push_back(encodeCp932(w).bytes);
            }
        }
        std::vector<const std::string*> lines;
        lines.reserve(BenchLines);
        for (std::size_t i = 0; i < BenchLines; ++i) lines.push_back(&words[i % words.size()]);
        std::shuffle(lines.begin(), lines.end(), rng);
        std::string text;
        for (const auto* l : lines) {
            text += *l;
            text += "\r\n";
        }
        const auto dir = std::filesystem::temp_directory_path() / "kelvane-bench-dictionary";
        std::filesystem::create_directories(dir);
        const std::string file = (dir / "bench.dic").string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }();
    return path;
}

const WordDatabase& benchDatabase() {
    static const WordDatabase* db = [] {
        auto* d = new WordDatabase;
        d->Build({benchDictionary()}, 8);
        return d;
    }();
    return *db;
}

class QuietHost : public Host {
public:
    MessageAnswer showMessage(const std::u32string&, MessageButtons, MessageIcon, const std::u32string&,
                              DefaultButton) override {
        return MessageAnswer::OK;
    }
};

// The whole build from the file: read, decode, convert, split, group and index. The
// arguments are MaxLen and whether the file may be read in two parts at once.
// Dropping each database (giving its memory back) is timed apart, as drop_ms: it is not
// part of the build, and the yardstick keeps its buffer.
void BM_BuildDatabase(benchmark::State& state) {
    const std::string& path = benchDictionary();
    std::size_t lines = 0;
    double dropped = 0;
    for (auto _ : state) {
        auto db = std::make_unique<WordDatabase>();
        if (state.range(1) == 0) db->parallelReadFrom = SIZE_MAX;
        db->Build({path}, static_cast<int>(state.range(0)));
        lines = db->lineCount();
        benchmark::DoNotOptimize(lines);
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        db.reset();
        dropped += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["drop_ms"] = dropped / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildDatabase)
    ->Args({8, 1})
    ->Args({20, 1})
    ->Args({20, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->MeasureProcessCPUTime();  // the index uses a helper thread: CPU of every thread

// The strict yardstick: iconv alone over bytes already in memory, into an output buffer
// allocated and touched beforehand.
void BM_IconvIntoPreallocatedBuffer(benchmark::State& state) {
    std::string bytes = readBytes(benchDictionary());
    std::string out(bytes.size() * 4 + 16, '\0');
    for (auto _ : state) {
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        char* in = bytes.data();
        std::size_t inLeft = bytes.size();
        char* o = out.data();
        std::size_t outLeft = out.size();
        iconv(cd, &in, &inLeft, &o, &outLeft);
        iconv_close(cd);
        benchmark::DoNotOptimize(outLeft);
    }
}
BENCHMARK(BM_IconvIntoPreallocatedBuffer)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

// The yardstick: reading the same file and converting it with iconv alone.
void BM_IconvCp932ToUtf32(benchmark::State& state) {
    const std::string& path = benchDictionary();
    for (auto _ : state) {
        std::string bytes = readBytes(path);
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        std::string out(bytes.size() * 4 + 16, '\0');
        char* in = bytes.data();
        std::size_t inLeft = bytes.size();
        char* o = out.data();
        std::size_t outLeft = out.size();
        iconv(cd, &in, &inLeft, &o, &outLeft);
        iconv_close(cd);
        benchmark::DoNotOptimize(outLeft);
    }
}
BENCHMARK(BM_IconvCp932ToUtf32)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DatabaseMemory(benchmark::State& state) {
    const std::string& path = benchDictionary();
    double held = 0, heap = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const auto before = mallinfo2();
        auto* db = new WordDatabase;
        db->Build({path}, 8);
        malloc_trim(0);
        const auto after = mallinfo2();
        held = static_cast<double>(db->memoryBytes());
        heap =
            static_cast<double>(after.uordblks + after.hblkhd) - static_cast<double>(before.uordblks + before.hblkhd);
        delete db;
    }
    state.counters["held_MB"] = held / (1 << 20);
    state.counters["heap_MB"] = heap / (1 << 20);
}
BENCHMARK(BM_DatabaseMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Grids for the searches: a 5-letter run with two letters, a cross, and an 8-cell main
// run crossed by eight 5-cell runs.
PuzzleDocument gridFromRows(const std::vector<std::u32string>& rows) {
    PuzzleDocument doc;
    doc.initialise(Crossword, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x) doc.SetCell(x, y, std::u32string(1, rows[y][x]), false);
    return doc;
}

const PuzzleDocument& searchGrid() {
    static const PuzzleDocument doc = gridFromRows({U"カ＿＿ン＿■", U"＿■■■■■", U"＿■■■■■", U"＿■■■■■", U"＿■■■■■"});
    return doc;
}
const PuzzleDocument& skewerGrid() {
    static const PuzzleDocument doc = gridFromRows({
        U"＿＿＿＿＿＿＿＿",
        U"＿＿＿＿＿＿＿＿",
        U"＿＿カ＿＿＿＿＿",
        U"＿＿＿＿＿＿ン＿",
        U"＿＿＿＿＿＿＿＿",
        U"■■■■■■■■",
    });
    return doc;
}

void runSearch(benchmark::State& state, const PuzzleDocument& doc, SearchCommand command, int x, int y, int dir) {
    const WordDatabase& db = benchDatabase();
    SearchManager searches(db);
    searches.setEngine(state.range(0) ? SearchEngine::Reference : SearchEngine::Indexed);
    QuietHost host;
    SearchManager::Request request;
    request.command = command;
    request.cursorX = x;
    request.cursorY = y;
    request.direction = dir;
    int counts = 0;
    for (auto _ : state) {
        const int slot = searches.StartSearch(doc, host, request).slot;
        counts = searches.record(slot).Runs[0].Count;
        searches.CloseAllSearches();
    }
    state.counters["main_count"] = counts;
    state.SetLabel(state.range(0) ? "reference" : "indexed");
}

void BM_Search5Letters2Fixed(benchmark::State& state) {
    runSearch(state, searchGrid(), SearchCommand::Search, 0, 0, 0);
}
BENCHMARK(BM_Search5Letters2Fixed)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CrossSearch(benchmark::State& state) { runSearch(state, searchGrid(), SearchCommand::CrossSearch, 0, 0, 0); }
BENCHMARK(BM_CrossSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SkewerSearch8(benchmark::State& state) { runSearch(state, skewerGrid(), SearchCommand::SkewerSearch, 0, 2, 0); }
BENCHMARK(BM_SkewerSearch8)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Twelve skewer windows over the same rows; every edit changes a crossing run of each.
void BM_ReevaluateTwelveSkewers(benchmark::State& state) {
    const WordDatabase& db = benchDatabase();
    PuzzleDocument doc = skewerGrid();
    SearchManager searches(db);
    searches.setEngine(state.range(0) ? SearchEngine::Reference : SearchEngine::Indexed);
    QuietHost host;
    for (int i = 0; i < MaxSearchWindows; ++i) {
        SearchManager::Request request;
        request.command = SearchCommand::SkewerSearch;
        request.cursorX = 0;
        request.cursorY = i % 5;
        searches.StartSearch(doc, host, request);
    }
    const char32_t letters[] = {U'ア', U'イ'};
    int flip = 0;
    for (auto _ : state) {
        doc.SetCell(4, 4, std::u32string(1, letters[flip ^= 1]), false);
        searches.ReevaluateAfterEdit(doc, false, {});
    }
    state.SetLabel(state.range(0) ? "reference" : "indexed");
}
BENCHMARK(BM_ReevaluateTwelveSkewers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WildcardStar(benchmark::State& state) {
    const WordDatabase& db = benchDatabase();
    const WildcardPlan plan = PrepareWildcardSearch(U"ア＊ン");
    const SearchEngine engine = state.range(0) ? SearchEngine::Reference : SearchEngine::Indexed;
    int64_t found = 0;
    for (auto _ : state) found = RunWildcardSearch(db, plan, engine).found;
    state.counters["found"] = static_cast<double>(found);
    state.SetLabel(state.range(0) ? "reference" : "indexed");
}
BENCHMARK(BM_WildcardStar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
