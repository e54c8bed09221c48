// The primary pointer and the keys as this frame saw them, fed by whoever delivers the
// events (the platform's input, or the autoplay driver injecting a player's drags) and read
// by the input state and the keyboard.
#pragma once

#include "engine/di/Lifecycle.h"
#include "game/input/IPointerSource.h"

#include <set>
#include <string>

namespace Game::Input {

class PointerFeed final : public IPointerSource,
                          public IKeySource,
                          public IPointerInjector,
                          public Engine::ILateTickable {
public:
    // Clears this frame's edges once every reader has seen them (late in the frame, so events
    // fed before the frame's updates are read by them). A test may call it itself.
    void BeginFrame();
    void LateTick() override { BeginFrame(); }

    void PointerDown(float viewportX);
    void PointerMove(float viewportX);
    void PointerUp();
    void InjectDown(float viewportX) override { PointerDown(viewportX); }
    void InjectMove(float viewportX) override { PointerMove(viewportX); }
    void InjectUp() override { PointerUp(); }
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);

    bool WentDown() const override { return _wentDown; }
    bool WentUp() const override { return _wentUp; }
    bool Held() const override { return _held; }
    float ViewportX() const override { return _x; }
    bool WentDown(const std::string& key) const override { return _keysDown.contains(key); }
    bool WentUp(const std::string& key) const override { return _keysUp.contains(key); }

private:
    bool _wentDown = false;
    bool _wentUp = false;
    bool _held = false;
    float _x = 0.f;
    std::set<std::string> _keysDown;
    std::set<std::string> _keysUp;
};

} // namespace Game::Input
