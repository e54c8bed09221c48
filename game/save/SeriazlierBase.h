// Base of a service that takes part in saving: OnDeserialized runs once when it starts (the
// profile is loaded by then), OnSerializing right before every save of the level.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/save/IAutoSaver.h"

namespace Game::Save {

class SeriazlierBase : public Engine::IInitializable, public Engine::IDisposable {
public:
    void Initialize() override;
    void Dispose() override { _disposables.Clear(); }

protected:
    explicit SeriazlierBase(IAutoSaver& autoSaver) : _autoSaver(autoSaver) {}

    virtual void OnDeserialized() {}
    virtual void OnSerializing() {}

private:
    IAutoSaver& _autoSaver;
    Engine::SubscriptionBag _disposables;
};

} // namespace Game::Save
