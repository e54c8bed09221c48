// One counter for every scene that moves whenever something changes what a pass sleeping on it
// lays out: the activity, components and children of watched objects (Transform::WatchScale,
// GameObject::Watched) and the interface's structural settings. A pass that keeps the stamp it
// ran at (the interface layout) may skip itself while the stamp stands still. Changes to objects
// nobody watches (the world's) do not move it.
//
// A change that only moves where one watched object and its subtree sit (its placement values,
// its scale, its group's alpha) does not move the stamp either: the pass's listeners hear the
// object (NotePlaced) and may lay that subtree out again alone.
#pragma once

#include <cstdint>

namespace Engine {
class GameObject;
}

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

// Told of every placement change of a watched object that is shown. Main thread only.
class IPlacementListener {
public:
    virtual void OnPlaced(GameObject& object) = 0;

protected:
    ~IPlacementListener() = default;
};
void AddPlacementListener(IPlacementListener& listener);
void RemovePlacementListener(IPlacementListener& listener);
void NotePlaced(GameObject& object);

} // namespace Engine::ChangeStamp
