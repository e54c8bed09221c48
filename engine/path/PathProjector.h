// Projects its object's position onto a level path: the nearest sample's fraction along the path,
// position, rotation and right vector. Computed on demand and cached until the object or the path
// moves. Without a path set in code it uses the first SplinePath of its scene.
#pragma once

#include "engine/path/SplinePath.h"
#include "engine/scene/Component.h"

namespace Engine {

class PathProjector final : public Component {
public:
    void SetPath(SplinePath* path);
    SplinePath* Path() const;

    // The projection of the object's current world position.
    const PathSample& Current();
    // The projection of any world position (keeps the search hint warm, not the cache).
    PathSample Project(const Vec3& position);

    double Percent() { return Current().percent; }

    template <class V> void Visit(V&) {}

private:
    SplinePath* ResolvePath();

    SplinePath* _path = nullptr;
    bool _explicitPath = false;
    PathSample _current;
    uint64_t _objectVersion = 0;
    uint64_t _pathRevision = 0;
    size_t _hint = 0;
};

} // namespace Engine
