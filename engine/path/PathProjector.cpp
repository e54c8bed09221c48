// Path projection for one object, cached between moves.
#include "engine/path/PathProjector.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

// Remembers the last projection with the object's transform version and the path's revision, and
// searches again when either differs. Both ways of projecting resolve the path first and share one
// search hint.
void PathProjector::SetPath(SplinePath* path) {
    _path = path;
    _explicitPath = path != nullptr;
    _objectVersion = 0;
}

SplinePath* PathProjector::Path() const {
    return _path;
}

SplinePath* PathProjector::ResolvePath() {
    if (_path && _path->IsDestroyed()) {
        _path = nullptr;
    }
    // A path set in code and since destroyed is not replaced from the scene; passing null to
    // SetPath allows the lookup again.
    if (!_path && !_explicitPath) {
        _path = GetScene().FindComponent<SplinePath>();
    }
    return _path;
}

const PathSample& PathProjector::Current() {
    SplinePath* path = ResolvePath();
    if (!path) {
        _current = PathSample{};
        _current.position = GetTransform().Position();
        _objectVersion = 0;
        return _current;
    }
    const uint64_t version = GetTransform().Version();
    // Asking for the revision rebuilds an outdated path first, so a moved path shows up as a new
    // number.
    const uint64_t revision = path->Revision();
    if (version != _objectVersion || revision != _pathRevision) {
        _objectVersion = version;
        _pathRevision = revision;
        _current = Project(GetTransform().Position());
    }
    return _current;
}

PathSample PathProjector::Project(const Vec3& position) {
    SplinePath* path = ResolvePath();
    if (!path) {
        PathSample none;
        none.position = position;
        return none;
    }
    PathSample sample = path->Nearest(position, _hint);
    _hint = sample.index;
    return sample;
}

} // namespace Engine
