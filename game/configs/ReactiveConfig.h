// Base of a configuration record whose fields may be changed while the game runs (by the
// developer menu): OnChanged is fired after such a change.
#pragma once

#include "engine/core/Signal.h"

namespace Game::Configs {

class IReactiveConfig {
public:
    virtual ~IReactiveConfig() = default;
    virtual const Engine::Signal<>& OnChanged() const = 0;
};

class ReactiveConfig : public IReactiveConfig {
public:
    const Engine::Signal<>& OnChanged() const override { return _onChanged; }
    void NotifyChanged() const { _onChanged.Fire(); }

protected:
    ReactiveConfig() = default;
    // A copy is a new record with no listeners.
    ReactiveConfig(const ReactiveConfig&) {}
    ReactiveConfig& operator=(const ReactiveConfig&) { return *this; }

private:
    Engine::Signal<> _onChanged;
};

} // namespace Game::Configs
