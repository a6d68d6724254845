// Loading the clue library (clues.tsv): 200,000 lines read and indexed, beside a plain read
// of the same bytes and a parse that decodes every field into a map, and the look-up of
// one word's clues.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "clues/ClueLibrary.h"
#include "text/Utf8.h"

namespace {

constexpr int Lines = 200000;

std::string folder() {
    // The lambda runs on the first call only and later calls just return the stored path; each new
    // process writes the file again.
    static const std::string dir = [] {
        const auto path = std::filesystem::temp_directory_path() / "kelvane-bench-clues";
        std::filesystem::create_directories(path);
        // The first line starts with #, which BM_DecodeEverything skips.
        std::string bytes = "# Kelvane clue library: word\tclue\tproject\tdate\n";
        const std::u32string kana = U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモラリルレロ";
        for (int i = 0; i < Lines; ++i) {
            std::u32string word;
            for (int n = i % 50000, k = 0; k < 2 + i % 4; ++k, n /= 40)
                word.push_back(kana[static_cast<std::size_t>(n % 40)]);
            // Appending i makes every clue distinct, and i % 300 spreads the lines over 300
            // project names.
            bytes += kelvane::toUtf8(word) + "\t" + kelvane::toUtf8(U"よく知られた説明の言葉その") + std::to_string(i) +
                     "\t" + kelvane::toUtf8(U"パズル") + std::to_string(i % 300) + ".crp\t2026-12-13 10:00\n";
        }
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is returned, so readers never see a partial file.
        std::ofstream(path / kelvane::ClueLibraryFileName, std::ios::binary) << bytes;
        return path.string();
    }();
    return dir;
}

void BM_LoadLibrary(benchmark::State& state) {
    const std::string dir = folder();
    for (auto _ : state) {
        // Construction and load both run inside the timed loop.
        kelvane::ClueLibrary library(dir);
        library.load();
        benchmark::DoNotOptimize(library.size());
    }
    state.counters["lines"] = Lines;
}
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);

// Reading the bytes only: the floor any loader stands on.
void BM_ReadBytesOnly(benchmark::State& state) {
    const std::string path = folder() + "/" + kelvane::ClueLibraryFileName;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);

// Every field decoded to UTF-32 into a map of vectors: the straightforward way.
void BM_DecodeEverything(benchmark::State& state) {
    const std::string path = folder() + "/" + kelvane::ClueLibraryFileName;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::unordered_map<std::u32string, std::vector<std::u32string>> byWord;
        // Only the word and clue fields are decoded; the rest of each line is read over.
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string word, clue;
            std::getline(fields, word, '\t');
            std::getline(fields, clue, '\t');
            // operator[] adds a word on first sight; each word comes on four lines, so each vector
            // ends with four clues.
            byWord[kelvane::fromUtf8(word)].push_back(kelvane::fromUtf8(clue));
        }
        benchmark::DoNotOptimize(byWord.size());
    }
}
BENCHMARK(BM_DecodeEverything)->Unit(benchmark::kMillisecond);

void BM_LookUpWord(benchmark::State& state) {
    kelvane::ClueLibrary library(folder());
    // Loaded once outside the loop, so only the look-up is timed.
    library.load();
    for (auto _ : state) benchmark::DoNotOptimize(library.cluesFor(U"アイ").size());
}
BENCHMARK(BM_LookUpWord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
