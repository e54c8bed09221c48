// Safe-area anchoring.
#include "game/utilities/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/utilities/Touchable.h"

namespace Game::Utilities {

// Turns a safe area in pixels into panel anchors, which are fractions of the screen. Start finds
// the panel on its own object and applies the current area; Update then compares the interface
// system's values with the last ones applied and goes through Apply again only when they differ.
// Apply is the one place that records those values and moves the anchors, so the comparison stays
// in step with the panel. AnchorsFor keeps no state and can be used without a component.
void SafeArea::AnchorsFor(const Engine::Vec4& safeArea, Engine::Vec2i screenSize, Engine::Vec2& anchorMin,
                          Engine::Vec2& anchorMax) {
    // Catches an empty screen before the division below; the panel then spans its whole parent,
    // from 0 to 1 on both axes.
    if (screenSize.x <= 0 || screenSize.y <= 0) {
        anchorMin = Engine::Vec2(0.f);
        anchorMax = Engine::Vec2(1.f);
        return;
    }
    const Engine::Vec2 screen(screenSize);
    // x and y are the area's corner, z and w its width and height. On a 1000 by 2000 screen the
    // area (0, 100, 1000, 1800) gives a minimum of (0, 0.05) and a maximum of (1, 0.95).
    anchorMin =
        glm::clamp(Engine::Vec2(safeArea.x, safeArea.y) / screen, Engine::Vec2(0.f), Engine::Vec2(1.f));
    // The lower bound is anchorMin, not zero, so the maximum can't fall below the minimum: an area
    // of negative width collapses to zero width instead of turning the panel inside out.
    anchorMax = glm::clamp(Engine::Vec2(safeArea.x + safeArea.z, safeArea.y + safeArea.w) / screen, anchorMin,
                           Engine::Vec2(1.f));
}

// A missing panel and a missing interface service are treated differently: the first removes the
// object, the second only logs, because Update looks the service up again every frame.
void SafeArea::Start() {
    _panel = Object().GetComponent<Engine::UiRect>();
    if (!_panel) {
        Engine::Log::Error("Cannot apply safe area - no RectTransform found on {0}", Object().Name());
        // Destroys the whole object, not just this component. The return that follows keeps the
        // null panel away from Apply, which dereferences it unchecked.
        GetScene().Destroy(Object());
        return;
    }
    if (const Engine::UiSystem* ui = GetServices().Find<Engine::UiSystem>()) {
        Apply(ui->SafeArea(), ui->ScreenSize());
    } else {
        Engine::Log::Warning("SafeArea on '{0}': no interface service; the panel keeps its anchors",
                             Object().Name());
    }
}

void SafeArea::Update() {
    const Engine::UiSystem* ui = GetServices().Find<Engine::UiSystem>();
    // The screen size has to be compared as well as the area, since the same rectangle gives other
    // fractions on another screen: a height of 1800 is 0.9 of 2000 but 0.75 of 2400.
    if (_panel && ui && (ui->SafeArea() != _safeAreaRect || ui->ScreenSize() != _screenSize)) {
        Apply(ui->SafeArea(), ui->ScreenSize());
    }
}

// Needs a non-null _panel; both callers check it first. The raw inputs are stored rather than the
// clamped anchors, so the next Update compares like with like and does nothing until one of them
// changes.
void SafeArea::Apply(const Engine::Vec4& safeArea, Engine::Vec2i screenSize) {
    _safeAreaRect = safeArea;
    _screenSize = screenSize;
    Engine::Vec2 anchorMin, anchorMax;
    AnchorsFor(safeArea, screenSize, anchorMin, anchorMax);
    _panel->SetAnchors(anchorMin, anchorMax);
}

void RegisterUtilityUiComponents(Engine::ComponentRegistry& registry) {
    registry.Register<SafeArea>("SafeArea");
    registry.Register<Touchable>("Touchable");
}

} // namespace Game::Utilities
