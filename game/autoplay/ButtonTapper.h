// The bot's tapping finger: finds an interface button by its object name, checks that a player
// could press it now (shown, interactable, nothing drawn over it) and taps its centre through
// the engine input, down on one frame and up on the next, as a real touch arrives.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class GameObject;
class Input;
class Scene;
class SceneManager;
class UiSystem;
} // namespace Engine

namespace Game::Autoplay {

class ButtonTapper {
public:
    // pointerId: a finger of its own, apart from the steering one, so a tap never ends a drag.
    ButtonTapper(Engine::SceneManager& scenes, Engine::UiSystem& ui, Engine::Input& input, int pointerId)
        : _scenes(scenes), _ui(ui), _input(input), _pointerId(pointerId) {}

    // The named button's object if a player could press it now, else null.
    Engine::GameObject* FindPressable(std::string_view name) const;
    // Whether an object of that name is on screen (active, laid out with a size): what a player
    // reads off a label, pressable or not.
    bool IsShown(std::string_view name) const;
    // Every button a player could press now, in scene order.
    std::vector<Engine::GameObject*> AllPressable() const;
    // Puts the finger down on the button's centre; it comes up on the next Update. False (and
    // nothing done) when the button is not pressable or a tap is still under way.
    bool TryTap(std::string_view name);
    // Holds the finger on a button until Lift (the attack button is held, not tapped).
    bool TryHold(std::string_view name);
    void Lift();
    // Once per frame: lifts the finger of a tap that went down on the previous frame.
    void Update();

    bool Busy() const { return _down; }
    const std::string& LastTapped() const { return _lastTapped; }

private:
    bool PutDown(std::string_view name);
    // The objects of a name (or with a button), in scene order. The bot asks for a few names
    // many times a frame; the answers are kept while no scene's revision moved.
    const std::vector<Engine::GameObject*>& Named(std::string_view name) const;
    const std::vector<Engine::GameObject*>& WithButton() const;
    void RefreshCache() const;

    struct SceneStamp {
        const Engine::Scene* scene;
        uint64_t revision;
        bool operator==(const SceneStamp&) const = default;
    };
    mutable std::vector<SceneStamp> _cachedFor;
    mutable std::unordered_map<std::string, std::vector<Engine::GameObject*>> _byName;
    mutable std::vector<Engine::GameObject*> _withButton;
    mutable bool _withButtonKnown = false;

    Engine::SceneManager& _scenes;
    Engine::UiSystem& _ui;
    Engine::Input& _input;
    int _pointerId;
    bool _down = false;
    bool _holding = false;
    int _framesDown = 0;
    Engine::Vec2 _at{0.f};
    std::string _lastTapped;
};

} // namespace Game::Autoplay
