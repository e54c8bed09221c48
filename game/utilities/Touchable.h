// An invisible interface element that takes touches: a text element (with no text unless one
// is given) that is a pointer target, so a screen area can catch taps without drawing.
#pragma once

#include "engine/ui/UiText.h"

class Touchable : public Engine::UiText {
public:
    Touchable();
};
