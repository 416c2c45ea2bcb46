// Writes "winner.wav" and "tick.wav" into the folder given: 16-bit stereo PCM at 48 kHz.
//
// The winner sound is a rising major arpeggio that ends on a held chord (2.8 s), the tick a short, fast-decaying
// click of a high tone (0.12 s). Each note is a sine with its octave at a third of the amplitude, shaped by a short
// attack and an exponential decay, so that nothing clicks at its edges.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int sampleRate = 48'000;
constexpr int channels = 2;

struct Note {
    double start;     // s
    double length;    // s
    double frequency; // Hz
    double amplitude; // of full scale
    double decay;     // 1/s
};

std::vector<double> render(const std::vector<Note>& notes, double duration)
{
    std::vector<double> samples(static_cast<size_t>(duration * sampleRate), 0.0);
    for (const Note& note : notes) {
        const auto first = static_cast<size_t>(note.start * sampleRate);
        const auto count = static_cast<size_t>(note.length * sampleRate);
        for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double attack = std::min(1.0, t / 0.005);
            const double release = std::min(1.0, (note.length - t) / 0.01);
            const double envelope = attack * release * std::exp(-note.decay * t);
            const double phase = 2.0 * std::numbers::pi * note.frequency * t;
            samples[first + i] += note.amplitude * envelope * (std::sin(phase) + std::sin(2.0 * phase) / 3.0);
        }
    }
    return samples;
}

void put(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

bool writeWave(const std::string& path, const std::vector<double>& samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * channels * 2);
    out.write("RIFF", 4);
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, channels, 2);
    put(out, sampleRate, 4);
    put(out, sampleRate * channels * 2, 4);
    put(out, channels * 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (const double sample : samples) {
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32'767.0));
        for (int channel = 0; channel < channels; ++channel) {
            put(out, static_cast<uint16_t>(value), 2);
        }
    }
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: SoundSynthesizer <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];

    // C5, E5, G5 and C6, then the chord of the last three.
    const double arpeggio[] = {523.25, 659.25, 783.99, 1046.50};
    std::vector<Note> winner;
    for (int i = 0; i < 4; ++i) {
        winner.push_back({0.15 * i, 0.4, arpeggio[i], 0.18, 3.0});
    }
    for (int i = 1; i < 4; ++i) {
        winner.push_back({0.7, 2.1, arpeggio[i], 0.15, 1.2});
    }
    const std::vector<Note> tick = {{0.0, 0.12, 2'000.0, 0.5, 40.0}};

    if (!writeWave(folder + "/winner.wav", render(winner, 2.8)) ||
        !writeWave(folder + "/tick.wav", render(tick, 0.12))) {
        std::fprintf(stderr, "Could not write the sounds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
