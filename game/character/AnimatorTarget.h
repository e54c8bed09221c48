// An animated model for the animation wrapper, over the engine animator on the same object.
#pragma once

#include "engine/scene/Component.h"
#include "game/character/IAnimatorTarget.h"

namespace Game::Character {

class AnimatorTarget final : public Engine::Component, public IAnimatorTarget {
public:
    void PlayState(std::string_view state) override;
    void SetFloat(std::string_view parameter, float value) override;
    void StopPlayback() override;
    void SetAnimatorEnabled(bool enabled) override;
    template <class V> void Visit(V&) {}
};

} // namespace Game::Character
