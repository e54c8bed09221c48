// What an unattended run is shown of the running game: its launch options, the engine's
// services and scenes, the scopes of the application, the main scene and the level, and a way
// to stop. The game's start-up implements it; the session never sees the start-up itself.
#pragma once

namespace Engine {
class Scope;
class SceneManager;
class Services;
} // namespace Engine

namespace Game::Core {
struct LaunchOptions;
}

namespace Game::Autoplay {

class IAutoplayHost {
public:
    virtual ~IAutoplayHost() = default;

    virtual const Core::LaunchOptions& Options() const = 0;
    virtual Engine::Services& GetServices() = 0;
    virtual Engine::SceneManager& Scenes() = 0;
    virtual Engine::Scope& ApplicationScope() = 0;
    // Null until the scene's scope is built.
    virtual Engine::Scope* MainSceneScope() const = 0;
    virtual Engine::Scope* LevelSceneScope() const = 0;
    // Stops after the current frame.
    virtual void RequestQuit() = 0;
};

} // namespace Game::Autoplay
