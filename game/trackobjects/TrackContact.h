// What every object on the track (traps, walls, buttons, pick-ups, the finish, the water) does
// on a contact: recognise the hero by its tag, reach its facade on the touching collider's
// object (or above it), and send the light haptic pulse. It knows no concrete track object, so
// each of them can include it without pulling in its siblings.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "game/hero/IHeroFacade.h"
#include "game/utilities/Tags.h"

#include <map>
#include <optional>

namespace Game::TrackObjects {

// Whether the object is the hero's (tagged Player): not an enemy, not a thrown body.
inline bool IsPlayer(const Engine::GameObject& other) {
    return other.CompareTag(Tags::Player);
}

// The hero's facade on the object or above it (a collider sits on a part of the hero), tag or
// not; every rule below reaches the hero through this one lookup.
inline Hero::IHeroFacade* FacadeAbove(const Engine::GameObject& other) {
    return other.GetComponentInParent<Hero::IHeroFacade>();
}

// The hero's facade when the object is the hero (tagged Player), else none.
inline Hero::IHeroFacade* PlayerFacade(const Engine::GameObject& other) {
    return IsPlayer(other) ? FacadeAbove(other) : nullptr;
}

inline Hero::IHeroFacade* PlayerFacade(const Engine::Collision& collision) {
    return collision.collider ? PlayerFacade(collision.collider->Object()) : nullptr;
}

// Any facade, tag or not (the ice bridge asks this way).
inline Hero::IHeroFacade* AnyFacade(const Engine::Collision& collision) {
    return collision.collider ? FacadeAbove(collision.collider->Object()) : nullptr;
}

inline void LightHapticPulse(const Engine::Component& from) {
    if (Engine::Haptics* haptics = from.GetServices().Find<Engine::Haptics>()) {
        haptics->LightPulse();
    }
}

// A table lookup that names what is missing, for the configuration error a missing key is.
template <class K, class V>
std::optional<V> Lookup(const std::map<K, V>& table, K key, const char* tableName,
                        const Engine::Component& user) {
    auto it = table.find(key);
    if (it == table.end()) {
        Engine::Log::Error("{0}: {1} has no entry for {2}", user.Object().Name(), tableName,
                           Engine::ToString(key));
        return std::nullopt;
    }
    return it->second;
}

} // namespace Game::TrackObjects
