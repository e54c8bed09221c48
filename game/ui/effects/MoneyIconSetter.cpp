// Replaces the placeholder children with the coin template, stretched over this element.
#include "game/ui/effects/MoneyIconSetter.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiRect.h"
#include "game/configs/PrefabsConfig.h"

namespace Game::Ui {

// Swaps the authored placeholder for the configured coin when the element starts, using the config
// that Inject stored beforehand. The placeholder is removed only once the coin exists, so a
// missing config, loader or template leaves the picture as authored.
void MoneyIconSetter::Inject(Engine::Scope& scope) {
    _prefabsConfig = scope.TryResolve<Configs::PrefabsConfig>();
}

void MoneyIconSetter::Start() {
    auto* loader = GetServices().Find<Engine::SceneLoader>();
    if (!_prefabsConfig || !loader || _prefabsConfig->UiMoneyPrefab.empty()) {
        return; // the authored placeholder stays
    }
    std::vector<std::string> errors;
    // Created without a parent, so the coin is not yet among the children collected below and
    // escapes their destruction.
    Engine::GameObject* coin =
        loader->Instantiate(GetScene(), _prefabsConfig->UiMoneyPrefab, nullptr, errors);
    if (!coin) {
        for (const std::string& error : errors) {
            Engine::Log::Error("{0}", error);
        }
        return;
    }
    const auto children = GetTransform().Children();
    for (Engine::Transform* child : children) {
        GetScene().Destroy(child->Object());
    }
    coin->GetTransform().SetParent(&GetTransform(), false);
    if (auto* rect = coin->GetComponent<Engine::UiRect>()) {
        rect->Stretch();
    }
}

} // namespace Game::Ui
