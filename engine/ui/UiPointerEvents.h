// What interface elements receive from pointers. A component implements the handler to take
// pointer events for its object; the event system sends each event to the nearest handler at
// or above the topmost hit element.
#pragma once

#include "engine/core/Math.h"

namespace Engine {

struct UiPointerEvent {
    int pointerId = 0;  // -1 mouse, 0.. fingers
    Vec2 position{0.f}; // drawable pixels, y down
    Vec2 pressPosition{0.f};
    bool interactable = true; // false when a group above the handler switched interaction off
};

class IUiPointerHandler {
public:
    virtual ~IUiPointerHandler() = default;
    virtual void OnPointerDown(const UiPointerEvent&) {}
    virtual void OnPointerUp(const UiPointerEvent&) {}
    virtual void OnPointerEnter(const UiPointerEvent&) {}
    virtual void OnPointerExit(const UiPointerEvent&) {}
    // Down and up on the same handler.
    virtual void OnPointerClick(const UiPointerEvent&) {}
    // Moves of a pointer that went down on this handler, wherever it now is.
    virtual void OnPointerDrag(const UiPointerEvent&) {}
};

} // namespace Engine
