// The state-machine base of the hero, enemy and boss machines: one enter and one exit action
// per state, and a per-frame tick split into transitions and the state's own work.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Error.h"

#include <functional>
#include <map>

namespace Game::Utilities {

template <class T> class SimpleFsmBase {
public:
    virtual ~SimpleFsmBase() = default;

    T State() const { return _state; }

    void Tick() {
        StateTransitions();
        StateTick();
    }

    virtual void Enter(T state) {
        if (_state == state) {
            throw Engine::Error(Engine::Format("FSM is already in state: {0}", Engine::ToString(state)));
        }
        if (auto exit = _onExit.find(_state); exit != _onExit.end()) {
            exit->second();
        }
        _state = state;
        // The enter action may call Enter again: that starts a nested transition from here.
        if (auto enter = _onEnter.find(_state); enter != _onEnter.end()) {
            enter->second();
        }
    }

protected:
    SimpleFsmBase() = default;
    // A derived machine that starts elsewhere overrides DefaultState and calls this from its
    // constructor (a base constructor cannot see the override).
    void StartInDefaultState() { _state = DefaultState(); }
    virtual T DefaultState() const { return T{}; }

    void AddOnEnterAction(T state, std::function<void()> action) { Add(_onEnter, state, std::move(action)); }
    void AddOnExitAction(T state, std::function<void()> action) { Add(_onExit, state, std::move(action)); }

    virtual void StateTransitions() {}
    virtual void StateTick() {}

private:
    static void Add(std::map<T, std::function<void()>>& map, T state, std::function<void()> action) {
        if (!map.emplace(state, std::move(action)).second) {
            throw Engine::Error(Engine::Format("An item with the same key has already been added. Key: {0}",
                                               Engine::ToString(state)));
        }
    }

    T _state{};
    std::map<T, std::function<void()>> _onEnter;
    std::map<T, std::function<void()>> _onExit;
};

} // namespace Game::Utilities
