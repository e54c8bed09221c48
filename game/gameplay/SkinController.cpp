// Level chains and the skin advance rule.
#include "game/gameplay/SkinController.h"

#include "game/profiles/GameProfileController.h"

#include <algorithm>

namespace Game::Gameplay {

// Cuts a level's chain out of the configured skins and advances the profile's skin progress once
// the percentage reaches 100.
std::vector<Configs::SkinData> SkinController::GetLevelSkins(int start) const {
    // With 10 skins, CountOnLevel 4 and start 8 this is min(2, 4) = 2, so the chain stops at the
    // list's end.
    const int count = std::min(int(_skinsConfig.Skins.size()) - start, _skinsConfig.CountOnLevel);
    if (count <= 0 || start < 0) {
        return {};
    }
    return {_skinsConfig.Skins.begin() + start, _skinsConfig.Skins.begin() + start + count};
}

Configs::SkinData SkinController::GetLastSkin() const {
    return _skinsConfig.Skins.empty() ? Configs::SkinData{} : _skinsConfig.Skins.back();
}

void SkinController::Initialize() {
    _lifetimeDisposables += _gameProfile.PercentToNextSkin.Subscribe([this](int percent) {
        if (percent >= 100) {
            Profiles::ApplySkinAdvance(_gameProfile, int(_skinsConfig.Skins.size()));
        }
    });
}

} // namespace Game::Gameplay
