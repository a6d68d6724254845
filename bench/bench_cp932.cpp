// Our table decoder and encoder for CP932 against the system's iconv on the same
// text: about 1 MB of mixed kana, kanji, ASCII and CR LF line ends.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "text/Cp932.h"

using namespace kelvane;

namespace {

// A deterministic pseudo-random source (numbers from Knuth's MMIX generator).
struct Lcg {
    // A fixed start state makes every run produce the same sample, so both decoders and both
    // encoders see identical input.
    uint64_t state = 0x2545F4914F6CDD1DULL;
    uint32_t next(uint32_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 31 bits are reduced modulo bound, which must be non-zero; every caller here
        // passes a positive constant.
        return static_cast<uint32_t>((state >> 33) % bound);
    }
};

// Lines of dictionary-like and project-like text, all valid CP932.
std::string makeText(std::size_t size) {
    Lcg rng;
    std::string bytes;
    // Leaves room for the last character, at most two bytes, and a CR LF written after size is
    // passed.
    bytes.reserve(size + 64);
    std::size_t lineLength = 0;
    while (bytes.size() < size) {
        // kind 0..99 splits the output into 30% hiragana, 25% katakana, 20% kanji, 5% half-width
        // katakana and 20% ASCII, counted in characters, not bytes.
        const uint32_t kind = rng.next(100);
        if (kind < 30) {  // hiragana あ..ん
            bytes.push_back('\x82');
            // next(0x53) gives 0..0x52, so the trail byte runs 0x9F..0xF1.
            bytes.push_back(static_cast<char>(0x9F + rng.next(0xF1 - 0x9F + 1)));
        } else if (kind < 55) {  // katakana ァ..ヶ (0x7F is no trail)
            uint32_t trail = 0x40 + rng.next(0x96 - 0x40);
            // next(0x56) gives 0x40..0x95; values from 0x7F up move one higher, so the trail ends
            // at 0x96 and skips 0x7F.
            if (trail >= 0x7F) ++trail;
            bytes.push_back('\x83');
            bytes.push_back(static_cast<char>(trail));
        } else if (kind < 75) {  // kanji of the first level
            uint32_t trail = 0x40 + rng.next(0xFC - 0x40);
            // The same shift over 0x40..0xFB yields trails 0x40..0xFC without 0x7F.
            if (trail >= 0x7F) ++trail;
            bytes.push_back(static_cast<char>(0x89 + rng.next(0x97 - 0x89 + 1)));
            bytes.push_back(static_cast<char>(trail));
        } else if (kind < 80) {  // half-width katakana
            bytes.push_back(static_cast<char>(0xA6 + rng.next(0xDF - 0xA6 + 1)));
        } else {  // ASCII letters, digits and signs
            // 0x20 + next(0x5F) covers 0x20..0x7E.
            bytes.push_back(static_cast<char>(0x20 + rng.next(0x7F - 0x20)));
        }
        // The limit is drawn anew, 10..69, after each character, so line lengths vary rather than
        // breaking at one fixed width.
        if (++lineLength >= 10 + rng.next(60)) {
            bytes += "\r\n";
            lineLength = 0;
        }
    }
    return bytes;
}

const std::string& sampleBytes() {
    static const std::string bytes = makeText(1 << 20);
    return bytes;
}

const std::u32string& sampleText() {
    // Built with our decoder from the same bytes, so both encoders start from one UTF-32 text.
    static const std::u32string text = decodeCp932(sampleBytes());
    return text;
}

void BM_DecodeOurs(benchmark::State& state) {
    const std::string& bytes = sampleBytes();
    for (auto _ : state) {
        std::u32string text = decodeCp932(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_DecodeIconv(benchmark::State& state) {
    const std::string& bytes = sampleBytes();
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    for (auto _ : state) {
        // Into a u32string, as our decoder delivers it.
        std::u32string text(bytes.size(), U'\0');
        char* in = const_cast<char*>(bytes.data());
        char* out = reinterpret_cast<char*>(text.data());
        // The output holds one character per input byte, an upper bound since every CP932
        // character takes at least one byte, so iconv cannot run out of room.
        std::size_t inLeft = bytes.size(), outLeft = text.size() * 4;
        // Resets the conversion state so each pass starts fresh.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            state.SkipWithError("iconv failed");
            break;
        }
        // outLeft counts unused bytes; dividing by 4 gives the unused characters to cut off.
        text.resize(text.size() - outLeft / 4);
        benchmark::DoNotOptimize(text.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_EncodeOurs(benchmark::State& state) {
    const std::u32string& text = sampleText();
    for (auto _ : state) {
        Cp932Encoded encoded = encodeCp932(text);
        benchmark::DoNotOptimize(encoded.bytes.data());
    }
    // Throughput is counted in CP932 bytes, as on the decode side, so the four rates compare
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleBytes().size()));
}

void BM_EncodeIconv(benchmark::State& state) {
    const std::u32string& text = sampleText();
    iconv_t cd = iconv_open("CP932", "UTF-32LE");
    for (auto _ : state) {
        // Two bytes per character is the most any CP932 character takes.
        std::string bytes(text.size() * 2, '\0');
        char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
        char* out = bytes.data();
        std::size_t inLeft = text.size() * 4, outLeft = bytes.size();
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            state.SkipWithError("iconv failed");
            break;
        }
        bytes.resize(bytes.size() - outLeft);
        benchmark::DoNotOptimize(bytes.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleBytes().size()));
}

BENCHMARK(BM_DecodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIconv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIconv)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The tables are built on first use; that one-time cost is shown apart.
    const auto start = std::chrono::steady_clock::now();
    // Forces the one-time table build; sampleBytes and sampleText are only made after the second
    // clock reading, inside the printf arguments, so their cost stays out of the figure.
    const std::u32string warm = decodeCp932("\x82\xA0");
    const auto built = std::chrono::steady_clock::now();
    std::printf("CP932 tables built in %.1f ms; sample %zu bytes, %zu characters\n",
                std::chrono::duration<double, std::milli>(built - start).count(), sampleBytes().size(),
                sampleText().size());
    benchmark::Initialize(&argc, argv);
    // Stops with status 1 when the benchmark library does not understand an argument.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
