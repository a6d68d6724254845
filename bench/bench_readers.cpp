// The readers of outside files on the most hostile shapes we could think of, at 1, 8
// and 64 MB: decoding the bytes, then reading them as a project file, a settings file
// or a dictionary. Every reader must stay linear: 64 MB takes about 64 times as long
// as 1 MB, never 64 × 64.
//
//   bench_readers --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "dictionary/WordDatabase.h"
#include "files/DistributionFile.h"
#include "files/ProjectFile.h"
#include "files/SectionKeyText.h"
#include "files/Settings.h"
#include "text/Cp932.h"

using namespace kelvane;

namespace {

constexpr std::size_t MB = 1024 * 1024;

std::string repeatTo(std::size_t size, const std::string& head, const std::string& unit) {
    std::string bytes = head;
    bytes.reserve(size + unit.size());
    while (bytes.size() < size) bytes += unit;
    return bytes;
}

// The shapes, by name. Each is a whole file of about the given size.
std::string makeShape(int shape, std::size_t size) {
    switch (shape) {
        case 0:  // lines that start with "[" and have no "]": each one ends a section
            return repeatTo(size, "", "[\r\n");
        case 1:  // one "[" line with no line end and no "]"
            return repeatTo(size, "[", "a");
        case 2:  // the same section header again and again
            return repeatTo(size, "", "[Cross]\r\n");
        case 3:  // one section of many entries, all of them the same key
            return repeatTo(size, "[Cross]\r\n", "Line1=a\r\n");
        case 4: {  // one section of many distinct keys
            std::string bytes = "[Clue]\r\n";
            bytes.reserve(size + 32);
            for (long n = 1; bytes.size() < size; ++n) bytes += "Clue" + std::to_string(n) + "=ア:x\r\n";
            return bytes;
        }
        case 5:  // CR without LF everywhere: one enormous line
            return repeatTo(size, "[Cross]\r\nWidth=", "\r");
        case 6:  // one row of the largest grid holding a million items
            return repeatTo(size, "[Cross]\r\nWidth=200\r\nHeight=15\r\nLine1=", "ア,");
        case 7:  // a number of a million digits
            return repeatTo(size, "[Cross]\r\nWidth=", "9");
        case 8:  // "=" signs and "[" inside one long value
            return repeatTo(size, "[Clue]\r\nClue1=", "=[:");
        case 9:  // invalid CP932: lead bytes without trail bytes
            return repeatTo(size, "", "\x81");
        default:
            return {};
    }
}

const char* shapeName(int shape) {
    static const char* names[] = {
        "open-bracket-lines", "open-bracket-no-eol", "same-header",     "same-key", "distinct-keys", "lone-cr",
        "million-items",      "million-digits",      "equals-in-value", "bad-cp932"};
    return names[shape];
}

constexpr int ShapeCount = 10;

const std::string& shapeBytes(int shape, std::size_t size) {
    static std::map<std::pair<int, std::size_t>, std::string> cache;
    auto& bytes = cache[{shape, size}];
    if (bytes.empty()) bytes = makeShape(shape, size);
    return bytes;
}

void finish(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / MB;
}

// orvessa-cli info and the program's open: decode, index, read every key.
void BM_ProjectFile(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const std::string& bytes = shapeBytes(shape, static_cast<std::size_t>(state.range(1)) * MB);
    state.SetLabel(shapeName(shape));
    for (auto _ : state) {
        const std::u32string text = decodeCp932(bytes);
        ProjectData data = parseProjectText(text);
        benchmark::DoNotOptimize(data);
    }
    finish(state, bytes.size());
}

// The program's start-up: every key of the settings file.
void BM_SettingsFile(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const std::string& bytes = shapeBytes(shape, static_cast<std::size_t>(state.range(1)) * MB);
    state.SetLabel(shapeName(shape));
    for (auto _ : state) {
        const std::u32string text = decodeCp932(bytes);
        Settings settings = LoadSettingsText(text, ScreenSize{});
        benchmark::DoNotOptimize(settings);
    }
    finish(state, bytes.size());
}

// A dictionary of the same bytes: split into lines, converted, indexed.
void BM_Dictionary(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const std::string& bytes = shapeBytes(shape, static_cast<std::size_t>(state.range(1)) * MB);
    state.SetLabel(shapeName(shape));
    for (auto _ : state) {
        WordDatabase db;
        db.buildFromTexts({decodeDictionaryBytes(bytes)}, 20);
        benchmark::DoNotOptimize(db);
    }
    finish(state, bytes.size());
}

// Playing a distribution file: the same shapes through its reader.
void BM_DistributionFile(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const std::string& bytes = shapeBytes(shape, static_cast<std::size_t>(state.range(1)) * MB);
    state.SetLabel(shapeName(shape));
    for (auto _ : state) {
        const std::u32string text = decodeCp932(bytes);
        DistributionReadResult result = readDistributionText(text, U"x.crx");
        benchmark::DoNotOptimize(result);
    }
    finish(state, bytes.size());
}

// The hint words of a number crossword: a largest board and a hint text of millions of
// words, some of them on the board.
void BM_HintWords(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * MB;
    DistributionData data;
    data.PuzzleKind = NumCro;
    data.Width = 200;
    data.Height = 15;
    const std::u32string letters = U"アイウエオカキクケコ";
    for (int y = 0; y < data.Height; ++y) {
        data.Cells.emplace_back();
        for (int x = 0; x < data.Width; ++x)
            data.Cells.back().push_back(x % 7 == 6 ? std::u32string(U"■") : std::u32string(1, letters[(x + y) % 10]));
    }
    std::u32string hints;
    for (std::size_t n = 0; hints.size() * 2 < size; ++n)
        hints += std::u32string(1, letters[n % 10]) + letters[(n / 10) % 10] + letters[(n / 100) % 10] + U";";
    for (auto _ : state) {
        data.HintOriginal = hints;
        MarkHintWords(data);
        benchmark::DoNotOptimize(data.HintCells);
    }
    finish(state, hints.size() * 2);
}
BENCHMARK(BM_HintWords)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1)->ArgName("MB");

void shapes(benchmark::internal::Benchmark* b) {
    for (int shape = 0; shape < ShapeCount; ++shape)
        for (int mb : {1, 8, 64}) b->Args({shape, mb});
    b->Unit(benchmark::kMillisecond)->Iterations(1)->ArgNames({"shape", "MB"});
}

BENCHMARK(BM_ProjectFile)->Apply(shapes);
BENCHMARK(BM_SettingsFile)->Apply(shapes);
BENCHMARK(BM_Dictionary)->Apply(shapes);
BENCHMARK(BM_DistributionFile)->Apply(shapes);

}  // namespace

BENCHMARK_MAIN();
