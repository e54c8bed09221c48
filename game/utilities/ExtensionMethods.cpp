// Child removal over a snapshot of the children present now.
#include "game/utilities/ExtensionMethods.h"

#include "engine/scene/Scene.h"

namespace Game::Utilities {

void ExtensionMethods::RemoveChildren(Engine::GameObject& parent) {
    const std::vector<Engine::Transform*> children = parent.GetTransform().Children();
    for (Engine::Transform* child : children) {
        parent.GetScene().Destroy(child->Object());
    }
}

} // namespace Game::Utilities
