// The hero's chain of skins for this level: which one is shown and the record of each.
#pragma once

#include "engine/core/ObservableValue.h"
#include "game/configs/SkinsConfig.h"
#include "game/hero/IHeroSkin.h"

namespace Game::Hero {

class IHeroBuilder {
public:
    virtual ~IHeroBuilder() = default;
    virtual int MaxIndex() const = 0;
    virtual int MinIndex() const { return 0; }
    virtual const Engine::ObservableValue<IHeroSkin*>& Current() const = 0;
    virtual const Configs::SkinData& CurrentSkinData() const = 0;
    // In a bonus level always the single record.
    virtual const Configs::SkinData& GetSkinDataByEvolutionNumber(int index) const = 0;
    virtual void ReplaceCurrentSkinToAdvanced() = 0;
};

} // namespace Game::Hero
