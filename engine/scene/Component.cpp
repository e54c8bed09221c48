// Component accessors and the enabled switch.
#include "engine/scene/Component.h"

#include "engine/scene/ChangeStamp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

// Forwards to the owning object, so the accessors and the switch need an attached component;
// _object is null before that.
Transform& Component::GetTransform() const {
    return _object->GetTransform();
}
Scene& Component::GetScene() const {
    return _object->GetScene();
}
Services& Component::GetServices() const {
    return _object->GetScene().GetServices();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _object->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored before the refresh, which brings the object's whole subtree in line, not just this
    // component.
    _enabled = enabled;
    if (_object->Watched()) {
        ChangeStamp::Advance();
    }
    _object->RefreshActivation();
}

} // namespace Engine
