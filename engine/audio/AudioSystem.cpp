// Mixer device, clip cache and channel bookkeeping. Sources own reserved channels (the low
// numbers); one-shots use the channels above them.
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameLoop.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

float ChunkLength(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) {
        return 0.f;
    }
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return float(chunk.alen) / float(frequency * channels * bytesPerSample);
}

// An Ogg Vorbis stream's length is the granule position (samples per channel) of its last
// page over the sample rate of its identification header.
float OggVorbisLength(const std::string& text, std::string& error) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    auto little = [&](size_t at, int count) {
        uint64_t v = 0;
        for (int i = count - 1; i >= 0; --i) {
            v = (v << 8u) | bytes[at + size_t(i)];
        }
        return v;
    };
    if (text.size() < 58 || std::memcmp(bytes, "OggS", 4) != 0) {
        error = "not an Ogg file";
        return -1.f;
    }
    const size_t packet = 27 + size_t(bytes[26]); // after the segment table of page 0
    if (packet + 16 > text.size() || bytes[packet] != 1 ||
        std::memcmp(&bytes[packet + 1], "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis stream";
        return -1.f;
    }
    const uint64_t rate = little(packet + 12, 4);
    for (size_t at = text.size() - 27; at > 0; --at) {
        if (std::memcmp(&bytes[at], "OggS", 4) == 0) {
            const uint64_t granule = little(at + 6, 8);
            if (rate == 0 || granule == ~uint64_t(0)) {
                break;
            }
            return float(double(granule) / double(rate));
        }
    }
    error = "Ogg Vorbis stream without a final page";
    return -1.f;
}

// Lengths without a device, so the silent backend times clips like the real one.
float FileLength(const std::filesystem::path& file, const std::string& text, std::string& error) {
    const std::string ext = file.extension().string();
    if (ext == ".ogg") {
        return OggVorbisLength(text, error);
    }
    if (ext == ".wav") {
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(text.data(), int(text.size())), 1, &spec, &buffer, &bytes)) {
            error = SDL_GetError();
            return -1.f;
        }
        SDL_FreeWAV(buffer);
        const int bytesPerSample = SDL_AUDIO_BITSIZE(spec.format) / 8;
        return float(bytes) / float(spec.freq * spec.channels * bytesPerSample);
    }
    error = "unsupported audio format (use .ogg or .wav)";
    return -1.f;
}

} // namespace

AudioSystem::AudioSystem(std::filesystem::path contentRoot) : _contentRoot(std::move(contentRoot)) {}

AudioSystem::~AudioSystem() {
    for (AudioSource* source : _sources) {
        if (source) {
            source->Stop();
        }
    }
    if (_deviceOpen) {
        Mix_HaltChannel(-1);
    }
    _clips.clear(); // frees the decoded chunks while the mixer is still open
    if (_deviceOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioSystem::OpenDevice() {
    if (_deviceOpen) {
        return true;
    }
    if (!_clips.empty()) {
        Log::Warning("Audio: the device must open before clips load; staying silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no audio device ({0}); running silent", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("Audio: cannot open the mixer ({0}); running silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _deviceOpen = true;
    EnsureChannels();
    Log::Info("Audio: mixer open on driver '{0}'",
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return true;
}

const AudioClip* AudioSystem::LoadClip(const std::string& contentPath) {
    auto it = _clips.find(contentPath);
    if (it != _clips.end()) {
        return it->second.get();
    }
    std::unique_ptr<AudioClip> clip = Load(contentPath);
    if (!clip) {
        return nullptr;
    }
    return (_clips[contentPath] = std::move(clip)).get();
}

std::unique_ptr<AudioClip> AudioSystem::Load(const std::string& contentPath) {
    // Content paths are authored; refuse ones that climb out of the content folder.
    const std::filesystem::path relative(contentPath);
    if (contentPath.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; })) {
        Log::Error("Audio: '{0}': not a content path inside the content folder", contentPath);
        return nullptr;
    }
    const std::filesystem::path file = _contentRoot / relative;
    std::string error;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::Error("Audio: '{0}': file not found under the content folder", contentPath);
        return nullptr;
    }
    // Read as any content file: a FIFO or a device in its place must not hang or fill the memory.
    std::string text;
    if (!ReadRegularFile(file, text, error)) {
        Log::Error("Audio: '{0}': {1}", contentPath, error);
        return nullptr;
    }
    // The length comes from the file on both backends, so guards time alike headless and with
    // sound (the mixer's decoded chunk can be a few milliseconds shorter).
    const float length = FileLength(file, text, error);
    if (length < 0.f) {
        Log::Error("Audio: '{0}': {1}", contentPath, error);
        return nullptr;
    }
    if (_deviceOpen) {
        if (length > 0.f) {
            return std::make_unique<AudioClip>(contentPath, length, std::move(text));
        }
        // No length in the file: the decoded sound's is the only one there is.
        auto probe = std::make_unique<AudioClip>(contentPath, 0.f, text);
        if (!probe->Chunk()) {
            return nullptr;
        }
        const float decodedLength = ChunkLength(*probe->Chunk());
        return std::make_unique<AudioClip>(contentPath, decodedLength, std::move(text));
    }
    return std::make_unique<AudioClip>(contentPath, length);
}

void AudioSystem::EnsureChannels() {
    if (_deviceOpen) {
        Mix_AllocateChannels(int(_sources.size()) + _poolChannels);
        Mix_ReserveChannels(int(_sources.size()));
    }
}

int AudioSystem::AcquireChannel(AudioSource& source) {
    for (size_t i = 0; i < _sources.size(); ++i) {
        if (!_sources[i]) {
            _sources[i] = &source;
            return int(i);
        }
    }
    _sources.push_back(&source);
    EnsureChannels();
    return int(_sources.size()) - 1;
}

void AudioSystem::ReleaseChannel(int channel) {
    if (channel >= 0 && channel < int(_sources.size())) {
        if (_deviceOpen) {
            Mix_HaltChannel(channel);
        }
        _sources[size_t(channel)] = nullptr;
    }
}

void AudioSystem::PlayOneShot(const AudioClip& clip, float volume) {
    if (_deviceOpen && clip.Chunk()) {
        const int channel = Mix_PlayChannel(-1, clip.Chunk(), 0);
        if (channel < 0) {
            Log::Debug("Audio: no free channel for one-shot '{0}'", clip.Path());
        } else {
            Mix_Volume(channel, int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
        }
    }
    OnClipStarted.Fire(clip, volume);
}

void AudioSystem::Attach(FrameLoop& loop) {
    loop.AddHook(FramePhase::Animate, [this](float, float unscaledDeltaTime) { Update(unscaledDeltaTime); });
}

void AudioSystem::Update(float unscaledDeltaTime) {
    for (size_t i = 0; i < _sources.size(); ++i) {
        if (_sources[i]) {
            _sources[i]->Advance(unscaledDeltaTime);
        }
    }
}

} // namespace Engine
