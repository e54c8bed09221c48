// Fits an interface panel to the screen's safe area (clear of notches and rounded corners) by
// setting its anchors; applied before the first frame and again whenever the safe area or the
// screen changes (rotation, window resize).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class ComponentRegistry;
class UiRect;
} // namespace Engine

namespace Game::Utilities {

class SafeArea : public Engine::Component {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    // The anchors that make a full-screen parent's child cover exactly the safe area (both in
    // pixels, origin top left), clamped to the screen. Null screen sizes give the whole screen.
    static void AnchorsFor(const Engine::Vec4& safeArea, Engine::Vec2i screenSize, Engine::Vec2& anchorMin,
                           Engine::Vec2& anchorMax);

    Engine::Vec4 SafeAreaRect() const { return _safeAreaRect; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(const Engine::Vec4& safeArea, Engine::Vec2i screenSize);

    Engine::UiRect* _panel = nullptr;
    Engine::Vec4 _safeAreaRect{0.f};
    Engine::Vec2i _screenSize{0};
};

// Registers SafeArea and Touchable for scene files.
void RegisterUtilityUiComponents(Engine::ComponentRegistry& registry);

} // namespace Game::Utilities
