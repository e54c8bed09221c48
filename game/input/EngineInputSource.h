// The platform's pointer and keys for the input state and the key map, over the engine input
// (which also takes injected events, so an autoplay drag arrives exactly like a player's).
#pragma once

#include "engine/core/Math.h"
#include "game/input/IPointerSource.h"

namespace Engine {
class Input;
}

namespace Game::Input {

class EngineInputSource final : public IPointerSource, public IKeySource, public IPointerInjector {
public:
    explicit EngineInputSource(Engine::Input& input) : _input(input) {}
    bool WentDown() const override;
    bool WentUp() const override;
    bool Held() const override;
    float ViewportX() const override;
    bool WentDown(const std::string& key) const override;
    bool WentUp(const std::string& key) const override;
    // Injected as the engine's first pointer, at two thirds of the screen's height.
    void InjectDown(float viewportX) override;
    void InjectMove(float viewportX) override;
    void InjectUp() override;

    static constexpr int InjectedPointerId = 0;

private:
    Engine::Vec2 ScreenPoint(float viewportX) const;
    Engine::Input& _input;
    float _lastViewportX = 0.5f;
};

} // namespace Game::Input
