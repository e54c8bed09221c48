// The application scope, the services alive for the whole run: the configuration of the chosen
// version, the profile, the game's scene manager, audio, the advertising, analytics and social
// stand-ins, and the launch options. Objects its services own live in a scene of their own
// ("Application") that is unloaded last.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/di/Scope.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Game::Core {
struct LaunchOptions;
}

namespace Game::App {

class ApplicationServices {
public:
    static constexpr const char* SceneName = "Application";

    // Loads the configuration and the advertising settings, installs and initialises the scope.
    // False after logging every error ("file: /pointer: message"). The options are bound by
    // reference and must outlive the scope.
    bool Build(Core::LaunchOptions& options, const std::filesystem::path& contentDir,
               const std::filesystem::path& dataDir, Engine::Runtime& runtime);
    // Null until built.
    Engine::Scope* Get() const { return _scope.get(); }
    // Disposes the services in reverse order (the scenes above must be gone).
    void Dispose();

private:
    std::unique_ptr<Engine::Scope> _scope;
    std::vector<std::unique_ptr<Engine::IInstaller>> _installers;
};

} // namespace Game::App
