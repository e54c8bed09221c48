// Rectangles are whole pixels, top-left origin, as pointer events arrive from the window system;
// the interface works in drawable pixels, which are window pixels where the display does no
// high-density scaling (X11 and the off-screen driver).
#include "game/autoplay/PressableButtonLog.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiRect.h"

#include <cmath>

namespace Game::Autoplay {

namespace {
// No finger of the player's or the bot's: the checks never put it down.
constexpr int kUnusedPointerId = 9;
} // namespace

PressableButtonLog::PressableButtonLog(Engine::SceneManager& scenes, Engine::UiSystem& ui,
                                       Engine::Input& input)
    : _checks(scenes, ui, input, kUnusedPointerId) {}

void PressableButtonLog::Attach(Engine::FrameLoop& loop) {
    loop.AddHook(
        Engine::FramePhase::Animate, [this](float, float) { Update(); }, 210);
}

void PressableButtonLog::Update() {
    std::vector<std::string> lines;
    for (Engine::GameObject* object : _checks.AllPressable()) {
        const Engine::Vec4 r = object->GetComponent<Engine::UiRect>()->ScreenRect();
        lines.push_back(Engine::Format("button {0} x={1} y={2} w={3} h={4}", object->Name(),
                                       int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.z)),
                                       int(std::lround(r.w))));
    }
    if (lines == _lines) {
        return;
    }
    _lines = std::move(lines);
    Engine::Log::Info("Pressable buttons: {0}", _lines.size());
    for (const std::string& line : _lines) {
        Engine::Log::Info("  {0}", line);
    }
}

} // namespace Game::Autoplay
