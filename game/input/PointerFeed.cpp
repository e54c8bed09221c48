// Edges and held state of the fed pointer and keys.
#include "game/input/PointerFeed.h"

namespace Game::Input {

// Keeps position and held state across frames, while press and release edges gather until
// BeginFrame clears them. A pointer down and up fed within one frame leave both edges set and Held
// false.
void PointerFeed::BeginFrame() {
    _wentDown = false;
    _wentUp = false;
    _keysDown.clear();
    _keysUp.clear();
}

void PointerFeed::PointerDown(float viewportX) {
    _wentDown = true;
    _held = true;
    _x = viewportX;
}

void PointerFeed::PointerMove(float viewportX) {
    _x = viewportX;
}

void PointerFeed::PointerUp() {
    // An up without a preceding down gives no release edge.
    if (_held) {
        _wentUp = true;
    }
    _held = false;
}

void PointerFeed::KeyDown(const std::string& key) {
    _keysDown.insert(key);
}

void PointerFeed::KeyUp(const std::string& key) {
    _keysUp.insert(key);
}

} // namespace Game::Input
