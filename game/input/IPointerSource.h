// The primary pointer (mouse or first touch) as steering reads it: this frame's down, held and
// up, and where it is across the screen.
#pragma once

#include <string>

namespace Game::Input {

class IPointerSource {
public:
    virtual ~IPointerSource() = default;
    virtual bool WentDown() const = 0;
    virtual bool WentUp() const = 0;
    virtual bool Held() const = 0;
    // 0 at the left edge of the screen, 1 at the right edge.
    virtual float ViewportX() const = 0;
};

// Keys by their names in the key map, with this frame's presses and releases.
class IKeySource {
public:
    virtual ~IKeySource() = default;
    virtual bool WentDown(const std::string& key) const = 0;
    virtual bool WentUp(const std::string& key) const = 0;
};

// Where an unattended driver puts its finger: the same events a player's touch produces.
class IPointerInjector {
public:
    virtual ~IPointerInjector() = default;
    virtual void InjectDown(float viewportX) = 0;
    virtual void InjectMove(float viewportX) = 0;
    virtual void InjectUp() = 0;
};

} // namespace Game::Input
