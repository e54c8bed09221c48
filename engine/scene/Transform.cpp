// Transform hierarchy maths.
#include "engine/scene/Transform.h"

#include "engine/scene/ChangeStamp.h"
#include "engine/scene/GameObject.h"

#include "engine/core/Error.h"
#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {
uint64_t g_transformVersionCounter = 1;

// Bit for bit, so a value set again exactly as it was is no change, while -0 against +0 or a
// NaN still counts as one.
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

void Transform::MarkDirty(uint8_t kinds) {
    _version = ++g_transformVersionCounter;
    MarkSubtreeStale(kinds);
}

void Transform::MarkSubtreeStale(uint8_t kinds) {
    _stale |= kinds;
    for (Transform* child : _children) {
        if ((child->_stale & kinds) != kinds) {
            child->MarkSubtreeStale(kinds);
        }
    }
}

uint64_t Transform::Version() const {
    // Up the chain only as far as the first transform whose matrix is fresh: its kept chain
    // version already covers everything above it.
    uint64_t version = 0;
    for (const Transform* t = this; t; t = t->_parent) {
        if (!(t->_stale & StaleMatrix)) {
            return std::max(version, t->_chainVersion);
        }
        version = std::max(version, t->_version);
    }
    return version;
}

void Transform::SetLocalPosition(const Vec3& p) {
    if (SameBits(p, _localPosition)) {
        return;
    }
    _localPosition = p;
    // Rotations and scales below do not depend on positions.
    MarkDirty(StaleMoved);
}
void Transform::SetLocalRotation(const Quat& q) {
    const Quat normalized = glm::normalize(q);
    if (SameBits(normalized, _localRotation)) {
        return;
    }
    _localRotation = normalized;
    MarkDirty(StaleMoved | StaleRotation);
}
void Transform::SetLocalScale(const Vec3& s) {
    if (SameBits(s, _localScale)) {
        return;
    }
    _localScale = s;
    // A hidden element's scale is read again when it shows, and showing moves the stamp.
    if (_scaleWatched && _owner.ActiveInHierarchy()) {
        ChangeStamp::NotePlaced(_owner);
    }
    MarkDirty(StaleMoved);
}

const Mat4& Transform::LocalToWorld() const {
    if (_stale & StaleMatrix) {
        Mat4 local = glm::translate(Mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                     glm::scale(Mat4(1.f), _localScale);
        if (_parent) {
            _world = _parent->LocalToWorld() * local;
            _chainVersion = std::max(_version, _parent->_chainVersion);
        } else {
            _world = local;
            _chainVersion = _version;
        }
        _stale &= ~StaleMatrix;
        _inverseStale = true;
    }
    return _world;
}

const Mat4& Transform::WorldToLocal() const {
    // Children placed in world space (scenery movers every step) ask the same parent again and
    // again while it stands still: the inverse is kept until the world matrix changes.
    const Mat4& world = LocalToWorld();
    if (!_worldInverse) {
        _worldInverse = std::make_unique<Mat4>();
        _inverseStale = true;
    }
    if (_inverseStale) {
        *_worldInverse = glm::inverse(world);
        _inverseStale = false;
    }
    return *_worldInverse;
}

Vec3 Transform::Position() const {
    if ((_stale & StaleMoved) == StaleMoved) {
        // Kept in the matrix's own last column, which the whole matrix fills the same way.
        _world[3] = WorldColumnWithoutMatrix();
        _stale &= ~StalePosition;
    }
    return Vec3(_world[3]);
}

Vec4 Transform::WorldColumnWithoutMatrix() const {
    const Vec3& p = _localPosition;
    const Quat& q = _localRotation;
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
                        std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    if (!finite) {
        // Infinities and NaNs spread through the matrix product into every column.
        return LocalToWorld()[3];
    }
    // The last column of translate * rotate * scale, as LocalToWorld builds it, is exactly
    // (p + 0, 1) for finite values: every other term of its sums is a product with an exact 0,
    // and a sum of zeros plus a value is that value; a zero position comes out as +0, the
    // "+ 0.f" below does the same. Rotation and scale do not reach that column.
    const Vec4 local(p.x + 0.f, p.y + 0.f, p.z + 0.f, 1.f);
    if (!_parent) {
        return local;
    }
    // The last column of parent * local, summed in the matrix product's order.
    const Mat4& parent = _parent->LocalToWorld();
    return parent[0] * local.x + parent[1] * local.y + parent[2] * local.z + parent[3] * local.w;
}

Quat Transform::Rotation() const {
    if (_stale & StaleRotation) {
        _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _stale &= ~StaleRotation;
    }
    return _worldRotation;
}

Vec3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(_parent ? Vec3(_parent->WorldToLocal() * Vec4(p, 1.f)) : p);
}

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // Both local values from the parent, then one dirtying walk (the rotation does not depend
    // on this transform's own position).
    const Vec3 localPosition = _parent ? Vec3(_parent->WorldToLocal() * Vec4(p, 1.f)) : p;
    const Quat localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * q : q);
    const bool turned = !SameBits(localRotation, _localRotation);
    if (!turned && SameBits(localPosition, _localPosition)) {
        return;
    }
    _localPosition = localPosition;
    _localRotation = localRotation;
    MarkDirty(turned ? StaleMoved | StaleRotation : StaleMoved);
}

Vec3 Transform::Forward() const {
    return Rotation() * Vec3(0.f, 0.f, 1.f);
}
Vec3 Transform::Right() const {
    return Rotation() * Vec3(1.f, 0.f, 0.f);
}
Vec3 Transform::Up() const {
    return Rotation() * Vec3(0.f, 1.f, 0.f);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.f));
}
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.f));
}
Vec3 Transform::TransformDirection(const Vec3& local) const {
    return Rotation() * local;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) {
        return;
    }
    HATCHLING_ASSERT(!parent || !parent->IsChildOf(*this), "SetParent would make a cycle");
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (_parent) {
        _parent->_children.push_back(this);
    }
    if (worldPositionStays) {
        const Vec3 parentScale = _parent ? _parent->LossyScale() : Vec3(1.f);
        _localScale = worldScale / glm::max(parentScale, Vec3(1e-6f));
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    MarkDirty(StaleAll);
    _owner.OnParentChanged();
}

Transform* Transform::Find(std::string_view childPath) const {
    const size_t slash = childPath.find('/');
    const std::string_view head = childPath.substr(0, slash);
    for (Transform* child : _children) {
        if (child->Object().Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (Transform* found = child->Find(childPath.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return *t;
}

} // namespace Engine
