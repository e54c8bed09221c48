// The audio device: SDL2_mixer when a device opens, otherwise a silent backend that plays
// nothing but runs every source's clock on real time, so "is it still playing?" answers the
// same headless as with sound. Loads and caches clips by content path, hands out one mixer
// channel per source and plays one-shots on a shared pool of channels.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Signal.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class AudioSource;
class FrameLoop;

class AudioSystem {
public:
    explicit AudioSystem(std::filesystem::path contentRoot);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Tries the real device; on failure logs why and stays silent. Returns whether sound is on.
    bool OpenDevice();
    bool IsSilent() const { return !_deviceOpen; }
    const std::filesystem::path& ContentRoot() const { return _contentRoot; }

    // The clip at a content path ("audio/click.ogg"), loaded once. Null (and an error in the log
    // naming the file) when it cannot be read.
    const AudioClip* LoadClip(const std::string& contentPath);

    // Plays a clip once on a free pooled channel, overlapping whatever else sounds.
    void PlayOneShot(const AudioClip& clip, float volume);

    // Fired whenever a clip starts (sources and one-shots); for logs, tests and bots.
    Signal<const AudioClip&, float> OnClipStarted;

    // Advances the sources' clocks; call once per frame with the real (unscaled) frame time,
    // or let Attach() do it in the frame loop's Animate phase.
    void Update(float unscaledDeltaTime);
    void Attach(FrameLoop& loop);

    // Source side.
    int AcquireChannel(AudioSource& source);
    void ReleaseChannel(int channel);
    int ReservedChannels() const { return int(_sources.size()); }

private:
    std::unique_ptr<AudioClip> Load(const std::string& contentPath);
    void EnsureChannels();

    std::filesystem::path _contentRoot;
    bool _deviceOpen = false;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> _clips;
    std::vector<AudioSource*> _sources; // index = reserved mixer channel; null = free
    int _poolChannels = 8;
};

} // namespace Engine
