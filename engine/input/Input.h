// Pointer and keyboard state per frame, from SDL events or injected by tests and bots.
//
// Frame edges: events (SDL or injected) are queued as they arrive and applied in the frame
// loop's Input phase (Update()), which first clears the previous frame's edges. So within one
// frame WentDown/WentUp mean "happened between the previous frame's Input phase and this
// one's", and every part of the frame sees the same answer. A press and release inside one
// frame report both WentDown and WentUp, and not Held.
//
// Pointers: the mouse is pointer id -1 (left button; synthetic mouse events from touches are
// ignored); fingers get ids 0, 1, 2... (the lowest free one) for as long as they touch. The
// primary pointer is the first one to go down while there is no primary, until it goes up (so
// a thumb resting on an on-screen button does not keep another finger from steering).
// Positions are drawable pixels, origin top left, y down.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/ISdlEventSink.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class FrameLoop;

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    int id = 0;
    Vec2 position{0.f};
};

struct PointerState {
    int id = 0;
    Vec2 position{0.f};
    bool held = false;
};

class Input : public ISdlEventSink {
public:
    static constexpr int kMousePointerId = -1;

    // Adds Update() to the frame loop's Input phase (order -100, before everything that reads).
    void Attach(FrameLoop& loop);

    // Drawable size and the window size SDL reports mouse positions in (they differ on HiDPI).
    void SetScreenSize(Vec2i drawableSize, Vec2i windowSize);
    void SetScreenSize(Vec2i drawableSize) { SetScreenSize(drawableSize, drawableSize); }
    Vec2i ScreenSize() const { return _drawableSize; }

    void HandleSdlEvent(const SDL_Event& event) override;

    // Applies the queued events as this frame's; see the top of the file.
    void Update();

    // ---- Primary pointer ----------------------------------------------------------------
    bool PointerWentDown() const { return _primaryWentDown; }
    bool PointerHeld() const { return _primaryId.has_value(); }
    bool PointerWentUp() const { return _primaryWentUp; }
    Vec2 PointerPosition() const { return _primaryPosition; }
    // x and y over the screen size: 0 at the left (top) edge, 1 at the right (bottom) edge.
    Vec2 PointerViewportPosition() const;
    int PrimaryPointerId() const { return _primaryId.value_or(_lastPrimaryId); }

    // ---- Every pointer --------------------------------------------------------------------
    const std::vector<PointerState>& Pointers() const { return _pointers; } // currently down
    const PointerState* FindPointer(int id) const;
    Vec2 MousePosition() const { return _mousePosition; }
    // This frame's pointer events in arrival order (the interface dispatches them).
    const std::vector<PointerEvent>& FrameEvents() const { return _frameEvents; }

    // ---- Keys, by SDL key name ("Left", "Space", "A", "Return") ------------------------------
    bool KeyWentDown(std::string_view name) const;
    bool KeyWentUp(std::string_view name) const;
    bool KeyHeld(std::string_view name) const;
    // The canonical spelling of a key name, or empty when SDL knows no such key.
    static std::string CanonicalKeyName(std::string_view name);

    // ---- Injection (tests, bots): queued like SDL events --------------------------------------
    void InjectPointerDown(int id, Vec2 position);
    void InjectPointerMove(int id, Vec2 position);
    void InjectPointerUp(int id, Vec2 position);
    // Unknown key names are logged and ignored.
    void InjectKeyDown(std::string_view name);
    void InjectKeyUp(std::string_view name);

private:
    struct Queued {
        enum class Kind { Pointer, KeyDown, KeyUp } kind;
        PointerEvent pointer;
        std::string key;
    };
    void ApplyPointer(const PointerEvent& event);
    void ApplyKey(const std::string& key, bool down);
    int FingerId(int64_t touch, int64_t finger, bool create);
    void ReleaseFinger(int id);

    Vec2i _drawableSize{1, 1};
    Vec2 _windowToDrawable{1.f, 1.f};
    std::vector<Queued> _queue;
    std::vector<PointerEvent> _frameEvents;
    std::vector<PointerState> _pointers;
    std::optional<int> _primaryId;
    int _lastPrimaryId = kMousePointerId;
    Vec2 _primaryPosition{0.f};
    Vec2 _mousePosition{0.f};
    bool _primaryWentDown = false;
    bool _primaryWentUp = false;
    std::set<std::string> _held, _wentDown, _wentUp;
    struct Finger {
        int64_t touch;
        int64_t finger;
        int id;
    };
    std::vector<Finger> _fingers;
};

} // namespace Engine
