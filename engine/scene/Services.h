// The engine services a running game has (time, timers, tweens, physics, input, renderer...),
// found by type. Each capability registers itself when it is created, so a test can stand up
// only the services it needs. Holds references; it owns nothing.
#pragma once

#include "engine/core/Error.h"
#include "engine/core/TypeName.h"

#include <typeindex>
#include <unordered_map>

namespace Engine {

class Services {
public:
    template <class T> void Register(T& service) { _items[std::type_index(typeid(T))] = &service; }
    template <class T> void Unregister() { _items.erase(std::type_index(typeid(T))); }

    template <class T> T* Find() const {
        auto it = _items.find(std::type_index(typeid(T)));
        return it == _items.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T> T& Get() const {
        T* service = Find<T>();
        if (!service) {
            throw Error("Engine service not available: " + TypeName<T>());
        }
        return *service;
    }

private:
    std::unordered_map<std::type_index, void*> _items;
};

} // namespace Engine
