// Scene object activity and component attachment.
#include "engine/scene/GameObject.h"

#include "engine/scene/ChangeStamp.h"
#include "engine/scene/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    if (_lifetime) {
        _lifetime->alive = false;
    }
}

const std::shared_ptr<ObjectLifetime>& GameObject::Lifetime() {
    if (!_lifetime) {
        _lifetime = std::make_shared<ObjectLifetime>();
        _lifetime->destroyRequested = _destroyRequested;
    }
    return _lifetime;
}

void GameObject::SetName(std::string name) {
    _name = std::move(name);
    _scene->Touch();
}

void GameObject::UpdateActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool active = _activeSelf && (!parent || parent->Object()._activeInHierarchy);
    if (active == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = active;
    for (Transform* child : _transform.Children()) {
        child->Object().UpdateActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    UpdateActiveInHierarchy();
    if (Watched()) {
        ChangeStamp::Advance();
    }
    RefreshActivation();
}

void GameObject::OnParentChanged() {
    UpdateActiveInHierarchy();
    // A new, empty object placed under its parent cannot reorder any search, nor can a dead one
    // taken out of the tree (its components were destroyed, which already counted); anything
    // else holding components or children may.
    if (_dead || (_components.empty() && _transform.Children().empty())) {
        _scene->Touch();
    } else {
        _scene->TouchOrder();
    }
    if (Watched()) {
        ChangeStamp::Advance(); // came into, or left, a watched parent's children
    }
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    for (size_t i = 0; i < _components.size(); ++i) {
        _scene->SyncActivation(*_components[i]);
    }
    // Copy: a callback may reparent children.
    const std::vector<Transform*> children = _transform.Children();
    for (Transform* child : children) {
        child->Object().RefreshActivation();
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->_object = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    _scene->RegisterComponent(ref);
    return ref;
}

} // namespace Engine
