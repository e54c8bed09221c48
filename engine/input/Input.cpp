// SDL event translation, the event queue and the per-frame edges.
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/frame/FrameLoop.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

// Turns SDL and injected events into one queue, then replays that queue once per frame into held
// state, edges and a list of pointer events. Handlers and Inject calls only translate and queue,
// so what readers see changes only in Update(). Keys are stored under SDL's canonical names and
// pointers in drawable pixels, whichever way they arrived. The hook captures this, so the object
// must outlive the last frame the loop runs.
void Input::Attach(FrameLoop& loop) {
    loop.AddHook(
        FramePhase::Input, [this](float, float) { Update(); }, -100);
}

// Affects only events handled afterwards; positions already queued keep the old scale. Both sizes
// are raised to at least 1 so that the divisions here and in PointerViewportPosition never meet a
// zero.
void Input::SetScreenSize(Vec2i drawableSize, Vec2i windowSize) {
    _drawableSize = glm::max(drawableSize, Vec2i(1));
    const Vec2i window = glm::max(windowSize, Vec2i(1));
    // A 2000x1000 drawable in a 1000x500 window gives (2, 2), so a mouse at (10, 20) becomes (20,
    // 40).
    _windowToDrawable = Vec2(_drawableSize) / Vec2(window);
}

// Not clamped: a position outside the drawable gives a value below 0 or above 1.
Vec2 Input::PointerViewportPosition() const {
    return _primaryPosition / Vec2(_drawableSize);
}

// The result points into _pointers, so it must not be kept past the next Update(), which may add
// or erase elements.
const PointerState* Input::FindPointer(int id) const {
    for (const PointerState& p : _pointers) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

// The round trip through the key code settles the spelling: "a" comes back as "A", the form
// HandleSdlEvent queues.
std::string Input::CanonicalKeyName(std::string_view name) {
    const SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
    if (code == SDLK_UNKNOWN) {
        return {};
    }
    return SDL_GetKeyName(code);
}

// The name lookup walks SDL's whole key table; most frames no key changed, so skip it then.
bool Input::KeyWentDown(std::string_view name) const {
    return !_wentDown.empty() && _wentDown.count(CanonicalKeyName(name)) != 0;
}
bool Input::KeyWentUp(std::string_view name) const {
    return !_wentUp.empty() && _wentUp.count(CanonicalKeyName(name)) != 0;
}
bool Input::KeyHeld(std::string_view name) const {
    return !_held.empty() && _held.count(CanonicalKeyName(name)) != 0;
}

// Finger ids are matched together with their touch device, since two devices may use the same
// finger number.
int Input::FingerId(int64_t touch, int64_t finger, bool create) {
    for (const Finger& f : _fingers) {
        if (f.touch == touch && f.finger == finger) {
            return f.id;
        }
    }
    if (!create) {
        // Negative like the mouse id but distinct from it, so the caller can test for id < 0.
        return -2;
    }
    int id = 0;
    // With ids 0 and 2 in use this stops at 1.
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; })) {
        ++id;
    }
    _fingers.push_back({touch, finger, id});
    return id;
}

void Input::ReleaseFinger(int id) {
    std::erase_if(_fingers, [id](const Finger& f) { return f.id == id; });
}

void Input::HandleSdlEvent(const SDL_Event& event) {
    auto queuePointer = [this](PointerEventType type, int id, Vec2 position) {
        _queue.push_back({Queued::Kind::Pointer, {type, id, position}, {}});
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events; letting them through would press a second
        // pointer for the same finger.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            queuePointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Down : PointerEventType::Up,
                         kMousePointerId,
                         Vec2(float(event.button.x), float(event.button.y)) * _windowToDrawable);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            queuePointer(PointerEventType::Move, kMousePointerId,
                         Vec2(float(event.motion.x), float(event.motion.y)) * _windowToDrawable);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, so they scale by the drawable
        // size: 0.5 across 800 pixels is 400.
        const Vec2 position = Vec2(event.tfinger.x, event.tfinger.y) * Vec2(_drawableSize);
        const int id = FingerId(event.tfinger.touchId, event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) {
            break; // motion or release of a finger that went down before we listened
        }
        // The id is free again at once, yet a new finger may reuse it in the same frame, because
        // its Down is queued behind this Up.
        if (event.type == SDL_FINGERUP) {
            ReleaseFinger(id);
        }
        queuePointer(event.type == SDL_FINGERDOWN ? PointerEventType::Down
                     : event.type == SDL_FINGERUP ? PointerEventType::Up
                                                  : PointerEventType::Move,
                     id, position);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!event.key.repeat) {
            _queue.push_back({event.type == SDL_KEYDOWN ? Queued::Kind::KeyDown : Queued::Kind::KeyUp,
                              {},
                              SDL_GetKeyName(event.key.keysym.sym)});
        }
        break;
    default:
        break;
    }
}

// The position is queued unscaled, so callers pass drawable pixels.
void Input::InjectPointerDown(int id, Vec2 position) {
    _queue.push_back({Queued::Kind::Pointer, {PointerEventType::Down, id, position}, {}});
}
void Input::InjectPointerMove(int id, Vec2 position) {
    _queue.push_back({Queued::Kind::Pointer, {PointerEventType::Move, id, position}, {}});
}
void Input::InjectPointerUp(int id, Vec2 position) {
    _queue.push_back({Queued::Kind::Pointer, {PointerEventType::Up, id, position}, {}});
}

// Canonicalised before queueing, because the key queries look names up in that form.
void Input::InjectKeyDown(std::string_view name) {
    std::string key = CanonicalKeyName(name);
    if (key.empty()) {
        Log::Warning("Input: unknown key name '{0}' ignored", name);
        return;
    }
    _queue.push_back({Queued::Kind::KeyDown, {}, std::move(key)});
}

void Input::InjectKeyUp(std::string_view name) {
    std::string key = CanonicalKeyName(name);
    if (key.empty()) {
        Log::Warning("Input: unknown key name '{0}' ignored", name);
        return;
    }
    _queue.push_back({Queued::Kind::KeyUp, {}, std::move(key)});
}

void Input::Update() {
    // Only the edges and the event list are per frame; _held, _pointers and the primary id carry
    // over. A second call in the same frame would wipe the edges of the first.
    _frameEvents.clear();
    _primaryWentDown = _primaryWentUp = false;
    _wentDown.clear();
    _wentUp.clear();
    std::vector<Queued> queue = std::move(_queue);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    _queue.clear();
    for (const Queued& q : queue) {
        switch (q.kind) {
        case Queued::Kind::Pointer:
            ApplyPointer(q.pointer);
            break;
        case Queued::Kind::KeyDown:
            ApplyKey(q.key, true);
            break;
        case Queued::Kind::KeyUp:
            ApplyKey(q.key, false);
            break;
        }
    }
}

// Edges come from real changes to _held: a Down for a held key or an Up for one not held leaves no
// edge.
void Input::ApplyKey(const std::string& key, bool down) {
    if (down) {
        if (_held.insert(key).second) {
            _wentDown.insert(key);
        }
    } else if (_held.erase(key) != 0) {
        _wentUp.insert(key);
    }
}

void Input::ApplyPointer(const PointerEvent& event) {
    auto it = std::find_if(_pointers.begin(), _pointers.end(),
                           [&](const PointerState& p) { return p.id == event.id; });
    if (event.id == kMousePointerId) {
        _mousePosition = event.position;
    }
    switch (event.type) {
    case PointerEventType::Down:
        if (it != _pointers.end()) {
            return; // already down: a duplicate press from the system
        }
        _pointers.push_back({event.id, event.position, true});
        // Only a Down picks a primary. If finger 1 goes down while 0 is primary and 0 then lifts,
        // finger 1 is not promoted.
        if (!_primaryId) {
            _primaryId = event.id;
            _lastPrimaryId = event.id;
            _primaryWentDown = true;
        }
        break;
    case PointerEventType::Move:
        // A Move without a press, such as a hovering mouse, creates no pointer but still reaches
        // _frameEvents.
        if (it != _pointers.end()) {
            it->position = event.position;
        }
        break;
    case PointerEventType::Up:
        if (it == _pointers.end()) {
            return;
        }
        _pointers.erase(it);
        if (_primaryId == event.id) {
            _primaryId.reset();
            _primaryWentUp = true;
        }
        break;
    }
    // After the primary lifts, _lastPrimaryId still matches, so its release position is recorded.
    // While nothing is primary the mouse also drives the position, even if a finger was the last
    // primary.
    if (event.id == _primaryId.value_or(_lastPrimaryId) || (!_primaryId && event.id == kMousePointerId)) {
        _primaryPosition = event.position;
    }
    _frameEvents.push_back(event);
}

} // namespace Engine
