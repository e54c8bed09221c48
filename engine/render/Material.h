// Materials: a shader, a render queue and named properties (floats, colours/vectors, textures)
// that shaders read by name ("_Color", "_WaterColor"...). Shared materials are held by
// shared_ptr, so a change made through one renderer shows on every renderer that uses it;
// per-renderer differences go in a MaterialPropertyBlock instead.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

#define HATCHLING_ESHADER(X) X(Lit, 0) X(Unlit, 1) X(Water, 2) X(Sky, 3) X(Particle, 4) X(Text, 5)
HATCHLING_ENUM(EShader, HATCHLING_ESHADER)

#define HATCHLING_EBLENDMODE(X) X(Alpha, 0) X(Additive, 1)
HATCHLING_ENUM(EBlendMode, HATCHLING_EBLENDMODE)

// Queues at or above this are drawn blended after the opaque ones, far to near.
inline constexpr int kTransparentQueue = 2500;
inline constexpr int kOpaqueQueueDefault = 2000;
inline constexpr int kTransparentQueueDefault = 3000;

// One property value. Written in files as a number (float), a list of 3 or 4 numbers (colour
// or vector; a missing fourth is 1) or a string (texture content path).
struct MaterialValue {
    enum class Kind { Float, Vector, Texture };
    Kind kind = Kind::Float;
    float number = 0.f;
    Vec4 vector{0.f};
    std::string texture;

    static MaterialValue Float(float v) { return {Kind::Float, v, Vec4(v), {}}; }
    static MaterialValue Vector(const Vec4& v) { return {Kind::Vector, v.x, v, {}}; }
    static MaterialValue Texture(std::string path) {
        return {Kind::Texture, 0.f, Vec4(0.f), std::move(path)};
    }
    bool operator==(const MaterialValue&) const = default;
};

template <> struct JsonTraits<MaterialValue> {
    static void Read(const Json& json, MaterialValue& out, JsonReader& reader);
    static Json Write(const MaterialValue& value);
};

using MaterialProperties = std::map<std::string, MaterialValue>;

// Named values looked up by shaders; shared by materials and property blocks.
class PropertySet {
public:
    void SetFloat(const std::string& name, float value) { Set(name, MaterialValue::Float(value)); }
    void SetColor(const std::string& name, const Color& value) { Set(name, MaterialValue::Vector(value)); }
    void SetVector(const std::string& name, const Vec4& value) { Set(name, MaterialValue::Vector(value)); }
    void SetTexture(const std::string& name, std::string path) {
        Set(name, MaterialValue::Texture(std::move(path)));
    }
    void Set(const std::string& name, MaterialValue value);
    void Remove(const std::string& name);

    const MaterialValue* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    float GetFloat(const std::string& name, float fallback = 0.f) const;
    Vec4 GetVector(const std::string& name, const Vec4& fallback = Vec4(0.f)) const;
    Color GetColor(const std::string& name, const Color& fallback = Colors::White) const {
        return GetVector(name, fallback);
    }
    std::string GetTexture(const std::string& name) const;

    const MaterialProperties& Properties() const { return _properties; }
    bool Empty() const { return _properties.empty(); }
    void Clear();
    // Bumped on every change, so caches (instancing keys, uniforms) can notice.
    uint64_t Version() const { return _version; }

private:
    MaterialProperties _properties;
    uint64_t _version = 1;
};

// Per-renderer overrides of the shared material's properties.
class MaterialPropertyBlock : public PropertySet {};

// What a material file holds.
struct MaterialDef {
    EShader shader = EShader::Lit;
    std::optional<int> renderQueue; // default: 2000 for lit/unlit, 3000 for blended shaders
    EBlendMode blend = EBlendMode::Alpha;
    MaterialProperties properties;

    template <class V> void Visit(V& v) {
        v("shader", shader);
        v("renderQueue", renderQueue, {.min = 0, .max = 5000});
        v("blend", blend);
        v("properties", properties);
    }
};

class Material : public PropertySet {
public:
    Material(std::string name, const MaterialDef& def);
    Material(std::string name, EShader shader);

    const std::string& Name() const { return _name; }
    EShader Shader() const { return _shader; }
    EBlendMode Blend() const { return _blend; }
    void SetBlend(EBlendMode blend) { _blend = blend; }

    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    bool IsTransparent() const { return _renderQueue >= kTransparentQueue; }

    // Unique for the life of the process; instancing batches key on it.
    uint64_t Id() const { return _id; }

private:
    std::string _name;
    EShader _shader = EShader::Lit;
    EBlendMode _blend = EBlendMode::Alpha;
    int _renderQueue = kOpaqueQueueDefault;
    uint64_t _id;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace Engine
