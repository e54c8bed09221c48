// Turns the content paths of a SoundData into loaded clips through the engine's audio system,
// naming the config entry when one cannot be loaded.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/configs/AudioConfig.h"

#include <string_view>

namespace Game::Audio {

// The clip at index, or null (logged) when the index is outside the list or the file fails.
inline const Engine::AudioClip* ResolveClip(Engine::AudioSystem* system, const Configs::SoundData& data,
                                            int index, std::string_view entryName) {
    if (index < 0 || index >= int(data.Clips.size())) {
        Engine::Log::Error("AudioConfig: {0}: no clip at index {1} ({2} clips)", entryName, index,
                           data.Clips.size());
        return nullptr;
    }
    if (!system) {
        Engine::Log::Error("AudioConfig: {0}: no audio system to load '{1}'", entryName,
                           data.Clips[size_t(index)]);
        return nullptr;
    }
    const Engine::AudioClip* clip = system->LoadClip(data.Clips[size_t(index)]);
    if (!clip) {
        Engine::Log::Error("AudioConfig: {0}/Clips/{1}: clip '{2}' did not load", entryName, index,
                           data.Clips[size_t(index)]);
    }
    return clip;
}

} // namespace Game::Audio
