// The three collider shapes designers place: box, sphere and capsule. Sizes are in the object's
// local units; the object's scale stretches them (a sphere takes the largest axis scale).
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);
    ColliderShape Shape() const override;

    template <class V> void Visit(V& v) {
        VisitCollider(v);
        v("size", _size, {.min = 0});
    }

private:
    Vec3 _size{1.f};
};

class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

    template <class V> void Visit(V& v) {
        VisitCollider(v);
        v("radius", _radius, {.min = 0});
    }

private:
    float _radius = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // Total length, caps included; a height below twice the radius makes a sphere.
    float Height() const { return _height; }
    void SetHeight(float height);
    EAxis Direction() const { return _direction; }
    void SetDirection(EAxis direction);
    ColliderShape Shape() const override;

    template <class V> void Visit(V& v) {
        VisitCollider(v);
        v("radius", _radius, {.min = 0});
        v("height", _height, {.min = 0});
        v("direction", _direction);
    }

private:
    float _radius = 0.5f;
    float _height = 2.f;
    EAxis _direction = EAxis::Y;
};

} // namespace Engine
