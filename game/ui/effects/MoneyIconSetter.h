// Puts the configured coin picture into a place that shows money, so every counter, price and
// reward uses the same coin.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace Game::Configs {
struct PrefabsConfig;
}

namespace Game::Ui {

class MoneyIconSetter final : public Engine::Component, public Engine::IInjectable {
public:
    void Inject(Engine::Scope& scope) override;
    template <class V> void Visit(V&) {}

protected:
    void Start() override;

private:
    const Configs::PrefabsConfig* _prefabsConfig = nullptr;
};

} // namespace Game::Ui
