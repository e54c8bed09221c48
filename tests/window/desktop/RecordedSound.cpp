/*
 * Loads a whole recording into memory as 16-bit samples and measures how loud stretches of it are.
 * The constructor fills the samples once; Peak and Rms turn their times into positions through
 * Index and scan the half-open range between them.
 */
#include "tests/window/desktop/RecordedSound.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace WindowTests {

RecordedSound::RecordedSound(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    _samples.resize(bytes.size() / sizeof(int16_t));
    for (size_t i = 0; i < _samples.size(); ++i) {
        const auto lo = uint8_t(bytes[2 * i]);
        const auto hi = uint8_t(bytes[2 * i + 1]);
        _samples[i] = int16_t(uint16_t(lo | (hi << 8)));
    }
}

size_t RecordedSound::Index(double seconds) const {
    // Cutting to a whole frame before multiplying by the channels keeps left and right together:
    // 0.5 s is frame 22050, sample 44100.
    const double frame = std::clamp(seconds, 0.0, Seconds()) * kRate;
    return std::min(_samples.size(), size_t(frame) * kChannels);
}

double RecordedSound::Peak(double fromSeconds, double toSeconds) const {
    int peak = 0;
    for (size_t i = Index(fromSeconds), end = Index(toSeconds); i < end; ++i) {
        peak = std::max(peak, std::abs(int(_samples[i])));
    }
    return peak / 32768.0;
}

double RecordedSound::Rms(double fromSeconds, double toSeconds) const {
    const size_t begin = Index(fromSeconds), end = Index(toSeconds);
    // An empty or reversed stretch would otherwise divide by zero below.
    if (end <= begin) {
        return 0.0;
    }
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) {
        const double v = _samples[i] / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / double(end - begin));
}

} // namespace WindowTests
