// A floor button of a button trap as its bridge or wall sees it: its colour, whether it is the
// one that opens the way, and the press (fired once, with that flag).
#pragma once

#include "engine/core/Signal.h"
#include "game/vocabulary/Enumerations.h"

#include <string>

namespace Game::ButtonTraps {

class IPointerButton {
public:
    virtual ~IPointerButton() = default;
    virtual const Engine::Signal<bool>& OnButtonPress() const = 0;
    virtual EColor Color() const = 0;
    // Content path of the button's material, empty while the template's own look stands.
    virtual const std::string& Material() const = 0;
    virtual bool IsAcitve() const = 0;
};

} // namespace Game::ButtonTraps
