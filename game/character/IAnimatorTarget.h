// What the animation wrapper needs of an animated model: states played by name, float
// parameters, stopping playback and switching the animator on or off.
#pragma once

#include <string_view>

namespace Game::Character {

class IAnimatorTarget {
public:
    virtual ~IAnimatorTarget() = default;
    virtual void PlayState(std::string_view state) = 0;
    virtual void SetFloat(std::string_view parameter, float value) = 0;
    virtual void StopPlayback() = 0;
    virtual void SetAnimatorEnabled(bool enabled) = 0;
};

} // namespace Game::Character
