// Position, rotation and scale of a scene object relative to its parent, with world-space
// accessors. World matrices and rotations are cached and recomputed lazily when something
// above changes.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include <vector>

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Object() const { return _owner; }

    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const { return EulerDegreesFromQuat(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEulerDegrees(degrees)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 Forward() const; // +z
    Vec3 Right() const;   // +x
    Vec3 Up() const;      // +y

    const Mat4& LocalToWorld() const;
    const Mat4& WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;

    Transform* Parent() const { return _parent; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    Transform* Find(std::string_view childPath) const; // "Body/Head"
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    // Bumped on every change of this transform or an ancestor; lets caches notice moves.
    uint64_t Version() const;

    // A pass that reads this local scale and sleeps on the change stamp (the interface layout)
    // asks for scale changes to move the stamp. Others do not: scale tweens and poses on the
    // world's objects would keep the stamp moving every frame. The object's activity, its
    // components and its children then move the stamp too (GameObject::Watched).
    void WatchScale() { _scaleWatched = true; }
    bool ScaleWatched() const { return _scaleWatched; }

private:
    friend class Scene;
    // What a change makes stale below it. Each kind is brought up to date from the root down,
    // so a transform stale in some kind has its whole subtree stale in that kind: the marking
    // walk stops at a child already stale in every kind it marks.
    enum Stale : uint8_t {
        StaleMatrix = 1 << 0,   // world matrix and the chain's version
        StaleRotation = 1 << 1, // world rotation
        StalePosition = 1 << 2, // world position; stale with the matrix, fresh on its own
        StaleMoved = StaleMatrix | StalePosition,
        StaleAll = StaleMoved | StaleRotation,
    };
    void MarkDirty(uint8_t kinds);
    void MarkSubtreeStale(uint8_t kinds);
    // The last column of LocalToWorld(), to the bit, from the parent's matrix and this local
    // position alone.
    Vec4 WorldColumnWithoutMatrix() const;

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0.f};
    Quat _localRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 _localScale{1.f};
    // While the matrix is stale its last column may already hold the world position (see
    // Position()); the rest is made when the matrix is asked for.
    mutable Mat4 _world{1.f};
    // Made for the few transforms whose inverse is asked for (parents of objects placed in world
    // space); the thousands of others pay a pointer.
    mutable std::unique_ptr<Mat4> _worldInverse;
    // Rotation() was a walk up the parent chain on every call (the camera, movers and physics
    // ask several times a step); it is kept, made by the same operations in the same order, so
    // the value is the same to the bit.
    mutable Quat _worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable uint8_t _stale = StaleAll;
    mutable bool _inverseStale = true;
    bool _scaleWatched = false;
    // When this transform itself last changed; Version() is the latest along the parent chain,
    // so a move need not stamp the whole subtree.
    uint64_t _version = 1;
    // The latest version along the chain, kept while the world matrix is fresh: nothing above
    // changed since (a change would have made the matrix stale).
    mutable uint64_t _chainVersion = 1;
};

} // namespace Engine
