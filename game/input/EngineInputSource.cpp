// Forwarding to the engine input.
#include "game/input/EngineInputSource.h"

#include "engine/input/Input.h"

namespace Game::Input {

// Passes pointer and key questions straight to the engine input, and sends injected touches into
// that same input, so they are read back through the same queries. Injected positions are viewport
// fractions, turned into screen points by ScreenPoint.
bool EngineInputSource::WentDown() const {
    return _input.PointerWentDown();
}
bool EngineInputSource::WentUp() const {
    return _input.PointerWentUp();
}
bool EngineInputSource::Held() const {
    return _input.PointerHeld();
}
float EngineInputSource::ViewportX() const {
    return _input.PointerViewportPosition().x;
}
bool EngineInputSource::WentDown(const std::string& key) const {
    return _input.KeyWentDown(key);
}
bool EngineInputSource::WentUp(const std::string& key) const {
    return _input.KeyWentUp(key);
}

Engine::Vec2 EngineInputSource::ScreenPoint(float viewportX) const {
    const Engine::Vec2 size(_input.ScreenSize());
    // On a 1080 by 1920 screen, 0.25 gives (270, 1280).
    return {viewportX * size.x, size.y * 2.f / 3.f};
}

void EngineInputSource::InjectDown(float viewportX) {
    _lastViewportX = viewportX;
    _input.InjectPointerDown(InjectedPointerId, ScreenPoint(viewportX));
}

void EngineInputSource::InjectMove(float viewportX) {
    _lastViewportX = viewportX;
    _input.InjectPointerMove(InjectedPointerId, ScreenPoint(viewportX));
}

void EngineInputSource::InjectUp() {
    // A lift carries no position of its own, so it happens where the last down or move was.
    _input.InjectPointerUp(InjectedPointerId, ScreenPoint(_lastViewportX));
}

} // namespace Game::Input
