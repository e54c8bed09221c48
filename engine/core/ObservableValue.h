// A value with change notification: a new subscriber is called at once with the current value,
// then on every assignment of a different value.
#pragma once

#include "engine/core/Signal.h"

namespace Engine {

template <class T> class ObservableValue {
public:
    ObservableValue() = default;
    explicit ObservableValue(T initial) : _value(std::move(initial)) {}
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;

    const T& Value() const { return _value; }
    operator const T&() const { return _value; }

    void SetValue(const T& value) {
        if (value == _value) {
            return;
        }
        _value = value;
        _changed.Fire(_value);
    }
    ObservableValue& operator=(const T& value) {
        SetValue(value);
        return *this;
    }

    Subscription Subscribe(std::function<void(const T&)> handler) const {
        Subscription subscription = _changed.Subscribe(handler);
        handler(_value);
        return subscription;
    }
    // Subscribes without the first call with the current value.
    Subscription SubscribeToChanges(std::function<void(const T&)> handler) const {
        return _changed.Subscribe(std::move(handler));
    }

private:
    T _value{};
    Signal<const T&> _changed;
};

} // namespace Engine
