// The nearest sample of the level path for the hero, over the path projector on the hero.
#pragma once

#include "engine/scene/Component.h"
#include "game/hero/IHeroSplineProjector.h"

namespace Engine {
class PathProjector;
struct PathSample;
} // namespace Engine

namespace Game::Hero {

class HeroPathProjection final : public Engine::Component, public IPathProjection {
public:
    double Percent() const override;
    Engine::Vec3 SamplePosition() const override;
    Engine::Quat SampleRotation() const override;
    Engine::Vec3 SampleRight() const override;

    template <class V> void Visit(V&) {}

private:
    // Nothing without a projector or a path: progress then reads 0.
    const Engine::PathSample* Sample() const;
};

} // namespace Game::Hero
