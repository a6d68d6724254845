// Writes the program's own short wave files (16-bit mono PCM, 22050 Hz): little tone
// figures for the sound events, so a fresh install has sounds to choose from.
// Usage: make_sounds <output folder>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Samples per second; the byte rate in the header is twice this, because each sample takes two
// bytes.
constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

struct Note {
    double frequency;  // 0 for a rest
    double seconds;
};

// Little-endian, as the wave format requires: 0x1234 is written as 0x34, then 0x12.
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// Notes are laid end to end; a rest (frequency 0) gives silent samples for its length.
std::vector<int16_t> render(const std::vector<Note>& notes, double volume) {
    std::vector<int16_t> samples;
    for (const Note& n : notes) {
        // Truncated: 0.09 s gives 1984 samples, from 1984.5.
        const int count = static_cast<int>(n.seconds * Rate);
        for (int i = 0; i < count; ++i) {
            double v = 0;
            if (n.frequency > 0) {
                const double t = static_cast<double>(i) / Rate;
                // A soft attack and an exponential decay keep the clicks out.
                const double attack = std::min(1.0, i / (0.004 * Rate));
                // The attack ramps up over about 88 samples and the release down over the last 220
                // or so, so each note starts and ends at zero; the decay falls to e^-3, about 5%,
                // by the note's end.
                const double release = std::min(1.0, (count - i) / (0.01 * Rate));
                const double decay = std::exp(-3.0 * t / n.seconds);
                v = std::sin(2 * Pi * n.frequency * t) + 0.25 * std::sin(4 * Pi * n.frequency * t);
                // A fundamental plus a second harmonic at a quarter strength sum to at most 1.25,
                // so dividing by 1.25 keeps |v| within volume and v * 32767 within the 16-bit
                // range.
                v *= attack * release * decay * volume / 1.25;
            }
            samples.push_back(static_cast<int16_t>(std::lround(v * 32767)));
        }
    }
    return samples;
}

bool writeWave(const std::string& path, const std::vector<int16_t>& samples) {
    std::string out = "RIFF";
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size counts everything after its own field: the 36 remaining header bytes plus the
    // samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, Rate);
    // A byte rate of 44100 and a block align of 2 follow from mono 16-bit samples.
    put32(out, Rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    // Each signed sample goes out as its two's-complement bits.
    for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose is checked as well, since writing out the buffered bytes there can fail.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Pitches: C5 523, E5 659, G5 784, C6 1047, A4 440, F4 349.
    const struct {
        const char* name;
        std::vector<Note> notes;
        double volume;
    } sounds[] = {
        {"run", {{523, 0.09}, {659, 0.09}, {784, 0.09}, {1047, 0.2}}, 0.5},
        {"quit", {{1047, 0.09}, {784, 0.09}, {659, 0.09}, {523, 0.2}}, 0.5},
        {"move", {{1200, 0.03}}, 0.25},
        {"click", {{880, 0.05}}, 0.35},
        {"input", {{784, 0.05}, {1047, 0.08}}, 0.35},
        {"search", {{659, 0.06}, {988, 0.1}}, 0.4},
        {"searchzero", {{440, 0.1}, {349, 0.16}}, 0.4},
        {"searchlow30", {{784, 0.05}, {988, 0.05}, {1319, 0.1}}, 0.4},
        {"searchlow100", {{784, 0.06}, {988, 0.1}}, 0.4},
        {"searchover", {{523, 0.06}, {523, 0.06}, {523, 0.1}}, 0.4},
        {"complete", {{523, 0.1}, {659, 0.1}, {784, 0.1}, {1047, 0.1}, {0, 0.03}, {1047, 0.25}}, 0.5},
        {"failure", {{392, 0.15}, {370, 0.15}, {349, 0.3}}, 0.5},
    };
    // Each sound becomes FOLDER/NAME.wav; the first file that cannot be written ends the run with
    // 1.
    for (const auto& s : sounds) {
        const std::string path = folder + "/" + s.name + ".wav";
        if (!writeWave(path, render(s.notes, s.volume))) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
