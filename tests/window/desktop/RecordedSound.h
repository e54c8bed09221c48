// What the disk audio driver wrote: 16-bit signed little-endian stereo at 44.1 kHz, read back as
// levels over stretches of time (full scale is 1.0).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace WindowTests {

class RecordedSound {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    explicit RecordedSound(const std::filesystem::path& file);

    double Seconds() const { return double(_samples.size()) / (kRate * kChannels); }
    // Highest absolute sample and root-mean-square level between two times (clamped to the file).
    double Peak(double fromSeconds, double toSeconds) const;
    double Rms(double fromSeconds, double toSeconds) const;
    // The time of a byte offset in the file (where the file had grown to at some moment).
    static double SecondsAtByte(uint64_t byteOffset) {
        return double(byteOffset) / (kRate * kChannels * sizeof(int16_t));
    }

private:
    size_t Index(double seconds) const;
    std::vector<int16_t> _samples;
};

} // namespace WindowTests
