// Builds the run's profile: a new one or the loaded one, completed with its start values.
#pragma once

#include "game/configs/UpgradesConfig.h"
#include "game/profiles/IGameProfileBuilder.h"

namespace Game::Profiles {

class GameProfileBuilder final : public IGameProfileBuilder {
public:
    explicit GameProfileBuilder(const Configs::UpgradesConfig& upgrades) : _upgradesConfig(upgrades) {}

    IGameProfileBuilder& NewProfile() override;
    IGameProfileBuilder& SetProfile(std::unique_ptr<GameProfile> profile) override;
    IGameProfileBuilder& AddMissing() override;
    std::unique_ptr<GameProfile> GetProfile() override;

private:
    const Configs::UpgradesConfig& _upgradesConfig;
    std::unique_ptr<GameProfile> _profile;
};

} // namespace Game::Profiles
