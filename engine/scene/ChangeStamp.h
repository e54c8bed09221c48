// One counter for every scene that moves whenever something changes that a pass over the scene
// objects would see: objects, components and parents coming and going, names, activity, enabled
// flags, watched local scales (Transform::WatchScale), and the values that place interface elements. A pass
// that keeps the stamp it ran at (the interface layout) may skip itself while the stamp stands still.
#pragma once

#include <cstdint>

namespace Engine::ChangeStamp {

uint64_t Current();
// Moves the stamp on and returns the new value (never the same twice).
uint64_t Advance();

// Assigns and moves the stamp on only when the value differs: a setter called every frame with
// the same value leaves the passes that depend on it asleep.
template <class T> void Assign(T& field, const T& value) {
    if (!(field == value)) {
        field = value;
        Advance();
    }
}

} // namespace Engine::ChangeStamp
