// The level's shared trap state: whether a slow-down trap is still holding the hero up. Every
// slow-down trap that breaks clears it; the level flow reads it.
#pragma once

namespace Game::Traps {

class ITrapDataStorage {
public:
    virtual ~ITrapDataStorage() = default;
    virtual bool IsSlowDownTrapActive() const = 0;
    virtual void SetIsSlowDownTrapActive(bool active) = 0;
};

// One per level scope, so a new level starts with no trap holding the hero.
class TrapDataStorage final : public ITrapDataStorage {
public:
    bool IsSlowDownTrapActive() const override { return _isSlowDownTrapActive; }
    void SetIsSlowDownTrapActive(bool active) override { _isSlowDownTrapActive = active; }

private:
    bool _isSlowDownTrapActive = false;
};

} // namespace Game::Traps
