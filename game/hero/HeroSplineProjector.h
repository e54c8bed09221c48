// The hero's progress along the level path, with the hero's own position and direction where
// the sample is not a usable number.
#pragma once

#include "game/hero/IHeroSplineProjector.h"
#include "game/hero/IHeroView.h"

namespace Game::Hero {

class HeroSplineProjector final : public IHeroSplineProjector {
public:
    HeroSplineProjector(IHeroView& heroView, IPathProjection& projector)
        : _heroView(heroView), _projector(projector) {}

    float Persent() const override;
    Engine::Quat Rotation() const override;
    Engine::Vec3 Right() const override;
    Engine::Vec3 Position() const override;
    Engine::Vec3 GetStartPosition() const override { return _heroView.Position(); }

private:
    IHeroView& _heroView;
    IPathProjection& _projector;
};

} // namespace Game::Hero
