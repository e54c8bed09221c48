// Plays the clips of ECharacterAnimation on an animated model. The animator may change (the
// hero's skins each have their own), so subclasses override Animator().
#pragma once

#include "game/character/IAnimatorTarget.h"
#include "game/character/IChatacterAnimator.h"

namespace Game::Character {

class CharacterAnimator : public IChatacterAnimator {
public:
    void Play(ECharacterAnimation clip) override;
    void PlayRun(float speedRate) override;
    void SetActive(bool state) override;

protected:
    // Nothing when no model is at hand; every call is then skipped.
    virtual IAnimatorTarget* Animator() = 0;
};

} // namespace Game::Character
