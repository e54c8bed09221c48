// A service of a scene's scope as the run's probes ask for it every frame: resolved once per
// scope and kept. An initialised scope's bindings no longer change and a service, once made,
// lives as long as its scope, so the answer stands until another scope is asked (a new level's,
// even one built at the old one's address: scopes are told apart by their serial). A scope not
// yet initialised, or one whose chain has ended, is asked afresh every time, as before.
#pragma once

#include "engine/di/Scope.h"

#include <cstdint>

namespace Game::Autoplay {

template <class T> class ScopedService {
public:
    T* Get(Engine::Scope* scope) {
        if (!scope) {
            return nullptr;
        }
        for (const Engine::Scope* s = scope; s; s = s->Parent()) {
            if (!s->IsInitialized() || s->IsDisposed()) {
                _serial = 0;
                return scope->TryResolve<T>();
            }
        }
        if (_serial != scope->Serial()) {
            _found = scope->TryResolve<T>();
            _serial = scope->Serial();
        }
        return _found;
    }

private:
    uint64_t _serial = 0; // 0: nothing kept
    T* _found = nullptr;
};

} // namespace Game::Autoplay
