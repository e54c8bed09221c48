// Building the application scope in its documented order: configuration, project services,
// audio.
#include "game/app/ApplicationServices.h"

#include "engine/core/Enum.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/IMediationSdk.h"
#include "game/audio/AudioInstaller.h"
#include "game/configs/ConfigsInstaller.h"
#include "game/core/LaunchOptions.h"
#include "game/installers/ProjectInstaller.h"

namespace Game::App {

namespace {
// The build's default configuration version and mediation-debugger flag (CMake settings
// HATCHLING_CONFIG_VERSION and HATCHLING_MEDIATION_DEBUGGER).
EVersion DefaultVersion() {
    // Turns the launch options and the content files into an initialised scope that the rest of
    // the run resolves its services from. Build first loads the settings that can be refused,
    // logging their errors before it gives up, and only then creates the application scene and the
    // scope. The installers are kept beside the scope after they have bound their services, and
    // Dispose leaves the teardown to the scope.
    auto version = Engine::EnumFromName<EVersion>(HATCHLING_CONFIG_VERSION);
    HATCHLING_ASSERT(version, "HATCHLING_CONFIG_VERSION names no version");
    return *version;
}

void LogAll(const std::vector<std::string>& errors) {
    for (const auto& e : errors) {
        Engine::Log::Error("{0}", e);
    }
}
} // namespace

bool ApplicationServices::Build(Core::LaunchOptions& options, const std::filesystem::path& contentDir,
                                const std::filesystem::path& dataDir, Engine::Runtime& runtime) {
    // The argument of value_or is evaluated either way, so the build's default must name a valid
    // version even when the options choose another.
    auto configs = std::make_unique<Configs::ConfigsInstaller>(
        contentDir, options.configVersion.value_or(DefaultVersion()), HATCHLING_MEDIATION_DEBUGGER != 0);
    if (const auto& errors = configs->Load(); !errors.empty()) {
        LogAll(errors);
        return false;
    }
    Ads::AdsSettings ads;
    std::vector<std::string> adsErrors = Ads::LoadAdsSettings(contentDir / "ads" / "ads-settings.json", ads);
    // Overrides go on top of the loaded network settings, and their errors join those of the file,
    // so one run reports both.
    for (const auto& e : Ads::ApplyAdsOverrides(options.ads, ads.network)) {
        adsErrors.push_back(e);
    }
    if (!adsErrors.empty()) {
        LogAll(adsErrors);
        return false;
    }
    // Created only after the checks above, so a refused configuration leaves no application scene
    // behind.
    Engine::Scene& applicationScene = runtime.Scenes().CreateScene(SceneName);
    _scope = std::make_unique<Engine::Scope>("application");
    _scope->SetSearchRoot(&applicationScene, nullptr);
    try {
        Configs::AudioConfig audio;
        // A version without an entry leaves the audio configuration at its defaults.
        if (auto it = configs->Versions().Configs.find(configs->Version());
            it != configs->Versions().Configs.end()) {
            audio = it->second.Audio;
        }
        auto project = std::make_unique<Installers::ProjectInstaller>(runtime.GetServices(), runtime.Scenes(),
                                                                      dataDir, std::move(ads), options.seed);
        // The advertisement card needs a window to be seen; the test panel, the overlay.
        const bool drawn = runtime.Shell() && runtime.Shell()->GetRenderer();
        project->SetAdsPresentation({drawn ? &applicationScene : nullptr, &runtime.Loader(),
                                     runtime.DeveloperOverlay() ? &runtime.DevPanels() : nullptr});
        // Handed over only now, because the audio lookup above still reads from configs. The order
        // of these three is the order in which they install their bindings.
        _installers.push_back(std::move(configs));
        _installers.push_back(std::move(project));
        _installers.push_back(std::make_unique<Audio::AudioInstaller>(applicationScene, std::move(audio)));
        _scope->BindReference<Core::LaunchOptions>(options);
        for (auto& installer : _installers) {
            installer->InstallBindings(*_scope);
        }
        // Runs after every installer has bound its services, so initialisation can find them
        // whichever installer they came from.
        _scope->Initialize();
        // The advertising stand-in is made now, before the first scene, so its card and panel
        // exist from the start.
        _scope->TryResolve<Ads::IMediationSdk>();
    } catch (const Engine::Error& e) {
        // The scope stays set after a failure here, so Get returns it and Dispose can still take
        // down what was built.
        Engine::Log::Error("{0}", e.what());
        return false;
    }
    return true;
}

void ApplicationServices::Dispose() {
    // Null when Build was never called or stopped at the settings, so Dispose may be called then
    // too.
    if (_scope) {
        _scope->Dispose();
    }
}

} // namespace Game::App
