// The common face of the heads-up display's elements: which one it is, and showing or hiding it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Ui {

class IHudElementBase {
public:
    virtual ~IHudElementBase() = default;
    virtual void SetActive(bool active) = 0;
    virtual EHudElement Type() const = 0;
};

class HudElementBase : public Engine::Component, public IHudElementBase {
public:
    void SetActive(bool active) override { Object().SetActive(active); }
};

// Counts presses that follow each other within 0.2 s; fires once, on the given count. The
// developer doors of the money and level elements.
class HiddenTapSequence {
public:
    explicit HiddenTapSequence(int presses) : _presses(presses) {}
    // True on the press that completes the sequence (once per run).
    bool Press() {
        if (_state) {
            return false;
        }
        _clickTimer = 0.2f;
        if (++_clickCounter >= _presses) {
            _state = true;
            return true;
        }
        return false;
    }
    void Tick(float deltaTime) {
        if (_state) {
            return;
        }
        _clickTimer -= deltaTime;
        if (_clickTimer <= 0.f) {
            _clickCounter = 0;
        }
    }
    bool Latched() const { return _state; }

private:
    int _presses;
    float _clickTimer = 0.f;
    int _clickCounter = 0;
    bool _state = false;
};

} // namespace Game::Ui
