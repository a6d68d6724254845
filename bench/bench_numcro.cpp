// Publishing a number crossword, side by side with saving the same board as a project:
// the 200 x 15 board (the widest the program takes) and a 15 x 15 board, both filled
// from lexilo.dic. Also the decoding check on both with lexilo.dic.
//
//   bench_numcro --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <filesystem>

#include "dictionary/WordDatabase.h"
#include "files/DistributionFile.h"
#include "files/ProjectFile.h"
#include "numcro/Fairness.h"
#include "numcro/PublishWizard.h"
#include "session/Host.h"
#include "text/Cp932.h"

using namespace kelvane;

namespace {

class QuietHost : public Host {
public:
    MessageAnswer showMessage(const std::u32string&, MessageButtons, MessageIcon, const std::u32string&,
                              DefaultButton) override {
        return MessageAnswer::OK;
    }
};

const char* const Boards[] = {"bench/numcro/jp15.crp", "bench/numcro/wide200x15.crp"};

const PuzzleDocument& board(int i) {
    static PuzzleDocument docs[2];
    static bool loaded[2] = {false, false};
    if (!loaded[i]) {
        QuietHost host;
        loadProjectFile(std::string(KELVANE_SOURCE_DIR) + "/" + Boards[i], false, host, docs[i]);
        loaded[i] = true;
    }
    return docs[i];
}

std::string binDir() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
}

const WordDatabase& lexilo() {
    static WordDatabase db;
    if (!db.IsLoaded()) db.Build({binDir() + "/lexilo.dic"}, MaxWordLength);
    return db;
}

std::u32string hintFirstOrder(const PuzzleDocument& doc) {
    PublishWizard wizard(doc, RandomSource(1));
    wizard.quickPublish();
    return wizard.TaiouOrder;
}

void label(benchmark::State& state, int i) {
    const auto& doc = board(i);
    state.SetLabel(std::to_string(doc.Width) + "x" + std::to_string(doc.Height));
}

// The distribution file: numbering, text and CP932 bytes (what the writer does before the disk).
void BM_PublishText(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const auto& doc = board(i);
    const PublishChoices choices{hintFirstOrder(doc), false};
    for (auto _ : state) {
        const auto data = PrepareForPublishing(doc, choices);
        benchmark::DoNotOptimize(encodeCp932(BuildDistributionText(data)).bytes);
    }
    label(state, i);
}
BENCHMARK(BM_PublishText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The project file of the same board, for comparison.
void BM_ProjectText(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const auto& doc = board(i);
    for (auto _ : state) benchmark::DoNotOptimize(encodeCp932(BuildProjectText(doc, 1)).bytes);
    label(state, i);
}
BENCHMARK(BM_ProjectText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole write, through the atomic save path (flushed to disk).
void BM_WriteDistributionFile(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const auto& doc = board(i);
    const PublishChoices choices{hintFirstOrder(doc), false};
    const auto path = std::filesystem::temp_directory_path() / "bench_numcro.crx";
    QuietHost host;
    for (auto _ : state) benchmark::DoNotOptimize(WriteDistributionFile(path.u32string(), doc, choices, host).ok);
    std::filesystem::remove(path);
    label(state, i);
}
BENCHMARK(BM_WriteDistributionFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The wizard's numbering order with the hint first.
void BM_NumberingOrder(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const auto& doc = board(i);
    const std::u32string targets = numberingCandidates(doc);
    RandomSource random(1);
    for (auto _ : state) benchmark::DoNotOptimize(NumberingOrder(targets, SortHintFirst, doc, random));
    label(state, i);
}
BENCHMARK(BM_NumberingOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The decoding check with lexilo.dic (loaded once, outside the timing).
void BM_DecodingCheck(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const auto& doc = board(i);
    const auto data = PrepareForPublishing(doc, {hintFirstOrder(doc), false});
    const WordDatabase& db = lexilo();
    FairnessReport report;
    for (auto _ : state) report = CheckFairness(data, db);
    state.counters["numbers"] = static_cast<double>(data.Taiou.size());
    state.counters["open"] = static_cast<double>(report.open.size());
    state.counters["runs"] = report.runsChecked;
    label(state, i);
}
BENCHMARK(BM_DecodingCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
