// The label of a multiplier on a wall, a plate or the boss's landing plane: "1.5 X". Shared by
// every finish element that shows the multiplier it pays.
#pragma once

#include "engine/scene/ObjectRef.h"

#include <string>

namespace Game::Score {

// The value in its shortest decimal form that reads back as the same float, a blank and a
// capital X: 1.5 → "1.5 X", 2 → "2 X", 0.1 → "0.1 X".
std::string FormatMultiplier(float value);

// Writes FormatMultiplier(value) into the TextLabel on the referenced object; an unset
// reference or an object without a label is left alone (the template shows its own text).
void SetMultiplierLabel(const Engine::ObjectRef& text, float value);

} // namespace Game::Score
