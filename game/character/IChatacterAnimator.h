// The animation wrapper shared by the hero, enemies and the boss: clips by name and the run
// blend.
#pragma once

#include "game/character/ECharacterAnimation.h"

namespace Game::Character {

class IChatacterAnimator {
public:
    virtual ~IChatacterAnimator() = default;
    virtual void Play(ECharacterAnimation clip) = 0;
    virtual void PlayRun(float speedRate) = 0;
    virtual void SetActive(bool state) = 0;
};

} // namespace Game::Character
