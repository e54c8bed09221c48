// The game's panel of the developer overlay (F9), with developer tools on (--dev): the level
// (number, type, setting), the hero's health, evolution and rage, a button for every cheat and a
// jump to any level number. Its model is filled every frame, so tests read it headless.
#pragma once

#include "engine/devui/IDevPanel.h"
#include "engine/di/Lifecycle.h"

#include <cstdint>
#include <string>

namespace Engine {
class DevPanelRegistry;
}
namespace Game::Dev {
class DevCheats;
}

namespace Game::DevPanels {

class DevGamePanel final : public Engine::IDevPanel {
public:
    static constexpr const char* PanelName = "Game";

    struct Snapshot {
        int levelNumber = 0;
        int64_t coins = 0;
        bool levelLoaded = false; // a level with a hero (the rest is only meaningful then)
        std::string levelType;
        std::string setting;
        float health = 0.f;
        float evolveRate = 0.f; // 0..1 of the way to the next creature
        int evolution = 0;
        int ragePoints = 0;
        float rageRate = 0.f;
        bool inRage = false;
        bool heroDead = false;
    };

    explicit DevGamePanel(Dev::DevCheats& cheats) : _cheats(cheats) {}

    std::string Name() const override { return PanelName; }
    void Tick(float unscaledDeltaTime) override;
    void Draw() override;

    const Snapshot& Current() const { return _snapshot; }
    Dev::DevCheats& Cheats() { return _cheats; }
    // The level number typed into the jump box.
    int JumpTarget() const { return _jumpTarget; }
    void SetJumpTarget(int levelNumber) { _jumpTarget = levelNumber; }
    bool Jump();

private:
    Dev::DevCheats& _cheats;
    Snapshot _snapshot;
    int _jumpTarget = 1;
};

// Puts the panel into the overlay for as long as the main scene lives, shown at first so a
// tester who opens the overlay finds it.
class DevGamePanelRegistration final : public Engine::IInitializable, public Engine::IDisposable {
public:
    DevGamePanelRegistration(Engine::DevPanelRegistry& registry, Dev::DevCheats& cheats)
        : _registry(registry), _cheats(cheats) {}
    void Initialize() override;
    void Dispose() override;
    DevGamePanel* Panel() const;

private:
    Engine::DevPanelRegistry& _registry;
    Dev::DevCheats& _cheats;
};

} // namespace Game::DevPanels
