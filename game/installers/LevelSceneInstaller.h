// Composition root of a level scene. Carries the level's stored type (written by the level
// generator) and announces the level once its scope and sub-scopes are initialised.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/vocabulary/Enumerations.h"
#include "game/vocabulary/GenerationKinds.h"

namespace Game::Installers {

class LevelSceneInstaller final : public Engine::Component, public Engine::IInstaller {
public:
    void InstallBindings(Engine::Scope& scope) override;
    void OnScopeInitialized(Engine::Scope& scope) override;

    ELevelType LevelType() const { return _levelType; }
    // Stores the level type for the finish type the chunk builder chose.
    void SetLevelType(EFinishType levelType);
    static ELevelType LevelTypeForFinish(EFinishType levelType);

    template <class V> void Visit(V& v) { v("_levelType", _levelType); }

private:
    ELevelType _levelType = ELevelType::Default;
};

} // namespace Game::Installers
