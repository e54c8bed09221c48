// Sound and music clips by kind, with their volumes and guards, and the music cross-fade time.
// Clips are content paths ("audio/click.ogg") resolved by the players when they start.
#pragma once

#include "game/vocabulary/Enumerations.h"

#include <map>
#include <string>
#include <vector>

namespace Game::Configs {

struct SoundData {
    std::vector<std::string> Clips; // content paths; one is picked at random per play
    float VolumeScale = 1.f;        // playing volume 0..1
    bool ResumeOnUnmute = false;    // a looping sound starts again when the player unmutes
    float NextPlayDelay = 0.f;      // cooldown after a delayed play, seconds of game time

    template <class V> void Visit(V& v) {
        v("Clips", Clips);
        v("VolumeScale", VolumeScale, {.min = 0, .max = 1});
        v("ResumeOnUnmute", ResumeOnUnmute);
        v("NextPlayDelay", NextPlayDelay, {.min = 0});
    }
};

struct AudioConfig {
    std::map<ESound, SoundData> Sounds;
    std::map<EMusic, SoundData> Music;
    float MusicSmoothMuteDuration = 0.5f; // each half of a music cross-fade, real seconds

    template <class V> void Visit(V& v) {
        v("Sounds", Sounds);
        v("Music", Music);
        v("MusicSmoothMuteDuration", MusicSmoothMuteDuration, {.min = 0});
    }
};

} // namespace Game::Configs
