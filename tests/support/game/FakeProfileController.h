// A profile controller over a profile it owns, for tests of the systems that read or move the
// player's profile. By default it only moves the level on, which is all most of them ask of it;
// a test of money or skin progress switches on the real rules.
#pragma once

#include "engine/core/Signal.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/IGameProfileController.h"

namespace TestSupport {

struct FakeProfileController : Game::Profiles::IGameProfileController {
    Game::Profiles::GameProfile profile;
    Engine::Signal<> changed;
    bool incrementsLevel = true;
    // Coins are added and spent, and skin progress rolls over at 100, as the game's controller does.
    bool realMoneyRules = false;

    Game::Profiles::GameProfile& GetGameProfile() override { return profile; }
    Engine::Signal<>& OnGameProfileChanged() override { return changed; }
    void IncrementLevel() override {
        if (incrementsLevel) {
            ++profile.LevelNumber;
        }
    }
    void AddCoins(int32_t delta) override {
        if (realMoneyRules) {
            profile.Coins = profile.Coins.Value() + delta;
        }
    }
    bool TrySpendCoins(int32_t amount) override {
        if (!realMoneyRules || profile.Coins.Value() < amount) {
            return false;
        }
        profile.Coins = profile.Coins.Value() - amount;
        return true;
    }
    void AddPercentToNextSkin(int32_t value) override {
        if (!realMoneyRules) {
            return;
        }
        int percent = profile.PercentToNextSkin.Value() + value;
        if (percent >= 100) {
            profile.CurrentSkinLevel = profile.CurrentSkinLevel.Value() + 1;
            percent -= 100;
        }
        profile.PercentToNextSkin = percent;
    }
};

} // namespace TestSupport
