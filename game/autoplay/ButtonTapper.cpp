// Pressable means what the player sees: active in the hierarchy, interactable, and the topmost
// thing under the centre of the button (an advertisement card or veil over it blocks the tap).
#include "game/autoplay/ButtonTapper.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace Game::Autoplay {

namespace {
// Climbs from the hit object through its parents, so a hit on a label or icon nested in the button
// counts as the button. A null hit skips the loop and gives false.
bool IsOrIsInside(const Engine::GameObject* hit, const Engine::GameObject* button) {
    for (const Engine::GameObject* o = hit; o;
         o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->Object() : nullptr) {
        if (o == button) {
            return true;
        }
    }
    return false;
}

// ScreenRect packs left, top, width, height: {100, 40, 200, 60} gives (200, 70).
Engine::Vec2 Centre(const Engine::UiRect& rect) {
    const Engine::Vec4 r = rect.ScreenRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

// The raycast comes last, after the checks on the object itself. A UiButton is not required: an
// object without one passes if the raycast lands on it, and only a non-interactable button is
// refused.
bool IsPressable(const Engine::GameObject& object, Engine::UiSystem& ui) {
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    auto* rect = object.GetComponent<Engine::UiRect>();
    if (!rect) {
        return false;
    }
    if (auto* button = object.GetComponent<Engine::UiButton>(); button && !button->Interactable()) {
        return false;
    }
    const Engine::Vec4 r = rect->ScreenRect();
    if (r.z <= 0.f || r.w <= 0.f) {
        return false;
    }
    // Tests the same point that PutDown presses, so the check and the tap agree.
    return IsOrIsInside(ui.Raycast(Centre(*rect)), &object);
}
} // namespace

// The stamps hold each scene's address and revision in list order, so a scene added, removed,
// reordered or revised drops both caches together. The raw object pointers kept there rely on
// this, so call it before reading either cache.
void ButtonTapper::RefreshCache() const {
    std::vector<SceneStamp> now;
    now.reserve(_scenes.Scenes().size());
    for (const auto& scene : _scenes.Scenes()) {
        now.push_back({scene.get(), scene->Revision()});
    }
    if (now != _cachedFor) {
        _cachedFor = std::move(now);
        _byName.clear();
        _withButton.clear();
        _withButtonKnown = false;
    }
}

// A name that matches nothing is stored as an empty list, so asking again does not rescan the
// scenes. The returned reference lasts until a refresh clears the map.
const std::vector<Engine::GameObject*>& ButtonTapper::Named(std::string_view name) const {
    RefreshCache();
    auto it = _byName.find(std::string(name));
    if (it == _byName.end()) {
        std::vector<Engine::GameObject*> found;
        for (const auto& scene : _scenes.Scenes()) {
            for (const auto& object : scene->Objects()) {
                if (object->Name() == name) {
                    found.push_back(object.get());
                }
            }
        }
        it = _byName.emplace(std::string(name), std::move(found)).first;
    }
    return it->second;
}

const std::vector<Engine::GameObject*>& ButtonTapper::WithButton() const {
    RefreshCache();
    // The flag is needed because an empty list is also a valid finished answer.
    if (!_withButtonKnown) {
        for (const auto& scene : _scenes.Scenes()) {
            for (const auto& object : scene->Objects()) {
                if (object->GetComponent<Engine::UiButton>()) {
                    _withButton.push_back(object.get());
                }
            }
        }
        _withButtonKnown = true;
    }
    return _withButton;
}

Engine::GameObject* ButtonTapper::FindPressable(std::string_view name) const {
    // Names may repeat across screens; the first one a player could press is the one.
    for (Engine::GameObject* object : Named(name)) {
        if (IsPressable(*object, _ui)) {
            return object;
        }
    }
    return nullptr;
}

// No raycast here, so a covered label still counts. A missing UiRect becomes a zero size and is
// passed over.
bool ButtonTapper::IsShown(std::string_view name) const {
    for (Engine::GameObject* object : Named(name)) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        auto* rect = object->GetComponent<Engine::UiRect>();
        const Engine::Vec4 r = rect ? rect->ScreenRect() : Engine::Vec4(0.f);
        if (r.z > 0.f && r.w > 0.f) {
            return true;
        }
    }
    return false;
}

// Only the list of candidates is cached; whether each can be pressed is worked out afresh on every
// call.
std::vector<Engine::GameObject*> ButtonTapper::AllPressable() const {
    std::vector<Engine::GameObject*> pressable;
    for (Engine::GameObject* object : WithButton()) {
        if (IsPressable(*object, _ui)) {
            pressable.push_back(object);
        }
    }
    return pressable;
}

bool ButtonTapper::PutDown(std::string_view name) {
    if (_down) {
        return false;
    }
    Engine::GameObject* object = FindPressable(name);
    if (!object) {
        return false;
    }
    // FindPressable returns only objects that have a UiRect, so this needs no null check. The
    // point is kept so that Lift releases where the press landed, even if the button has moved.
    _at = Centre(*object->GetComponent<Engine::UiRect>());
    _input.InjectPointerDown(_pointerId, _at);
    _down = true;
    _framesDown = 0;
    _lastTapped = std::string(name);
    return true;
}

bool ButtonTapper::TryTap(std::string_view name) {
    _holding = false;
    return PutDown(name);
}

// Can be repeated every frame: while the same button is held it returns true without a second
// press or a new pressable check. During a tap, or a hold on another name, it returns false.
bool ButtonTapper::TryHold(std::string_view name) {
    if (_down) {
        return _holding && _lastTapped == name;
    }
    _holding = PutDown(name);
    return _holding;
}

void ButtonTapper::Lift() {
    if (_down) {
        _input.InjectPointerUp(_pointerId, _at);
        _down = false;
        _holding = false;
    }
}

// The count starts at 0 on the press, so the first Update makes it 1 and the second makes it 2 and
// lifts. Holds are not counted and wait for Lift.
void ButtonTapper::Update() {
    // Injected events are applied in the next frame's input phase: one full frame down, then up.
    if (_down && !_holding && ++_framesDown >= 2) {
        Lift();
    }
}

} // namespace Game::Autoplay
