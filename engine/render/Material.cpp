// Material properties, their file form, and material construction from a definition.
#include "engine/render/Material.h"

#include <atomic>

namespace Engine {

namespace {
// Converts JSON values to typed material properties and back, keeps them in a named set that
// counts its changes, and builds materials on top of that set. Both constructors take their id
// from one atomic counter starting at 1, so materials made on different threads still get
// different ids. Writes raise the version only when something changed; the typed getters go
// through Find and fall back when the name is absent or its kind does not fit.
uint64_t NextMaterialId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
// Water, Particle and Text get 3000, above kTransparentQueue (2500), so IsTransparent holds for
// them from the start.
int DefaultQueue(EShader shader) {
    return shader == EShader::Lit || shader == EShader::Unlit || shader == EShader::Sky
               ? kOpaqueQueueDefault
               : kTransparentQueueDefault;
}
} // namespace

void JsonTraits<MaterialValue>::Read(const Json& json, MaterialValue& out, JsonReader& reader) {
    if (json.is_number()) {
        float value = 0.f;
        reader.ReadValue(json, value, FieldRules{});
        out = MaterialValue::Float(value);
    } else if (json.is_string()) {
        out = MaterialValue::Texture(json.get<std::string>());
        if (out.texture.empty()) {
            reader.AddError("texture path must not be empty");
        }
    } else if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
        Vec4 value{1.f};
        // [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1), and Write then gives back four numbers, not
        // three.
        if (json.size() == 3) {
            Vec3 v3{0.f};
            reader.ReadValue(json, v3, FieldRules{});
            value = Vec4(v3, 1.f);
        } else {
            reader.ReadValue(json, value, FieldRules{});
        }
        out = MaterialValue::Vector(value);
    } else {
        reader.AddError("expected a number, a list of 3 or 4 numbers, or a texture path");
    }
}

Json JsonTraits<MaterialValue>::Write(const MaterialValue& value) {
    switch (value.kind) {
    case MaterialValue::Kind::Float:
        return value.number;
    case MaterialValue::Kind::Vector:
        return Json::array({value.vector.x, value.vector.y, value.vector.z, value.vector.w});
    case MaterialValue::Kind::Texture:
        return value.texture;
    }
    return nullptr;
}

void PropertySet::Set(const std::string& name, MaterialValue value) {
    auto it = _properties.find(name);
    // Setting an equal value keeps the version, so caches watching it are not disturbed. Kind
    // counts too: the float 1 differs from the vector (1, 1, 1, 1).
    if (it != _properties.end() && it->second == value) {
        return;
    }
    _properties[name] = std::move(value);
    ++_version;
}

void PropertySet::Remove(const std::string& name) {
    if (_properties.erase(name) != 0) {
        ++_version;
    }
}

void PropertySet::Clear() {
    if (!_properties.empty()) {
        _properties.clear();
        ++_version;
    }
}

// The pointer leads into the map: adding other names keeps it valid, removing this one or clearing
// the set does not.
const MaterialValue* PropertySet::Find(const std::string& name) const {
    auto it = _properties.find(name);
    return it == _properties.end() ? nullptr : &it->second;
}

float PropertySet::GetFloat(const std::string& name, float fallback) const {
    const MaterialValue* value = Find(name);
    // A vector answers with its x, which MaterialValue::Vector copies into number.
    return value && value->kind != MaterialValue::Kind::Texture ? value->number : fallback;
}

Vec4 PropertySet::GetVector(const std::string& name, const Vec4& fallback) const {
    const MaterialValue* value = Find(name);
    if (!value || value->kind == MaterialValue::Kind::Texture) {
        return fallback;
    }
    // A float fills all four components, the fourth included: 0.5 gives (0.5, 0.5, 0.5, 0.5).
    return value->kind == MaterialValue::Kind::Vector ? value->vector : Vec4(value->number);
}

std::string PropertySet::GetTexture(const std::string& name) const {
    const MaterialValue* value = Find(name);
    return value && value->kind == MaterialValue::Kind::Texture ? value->texture : std::string();
}

// A queue given in the definition wins over the shader's default, even when it is 0.
Material::Material(std::string name, const MaterialDef& def)
    : _name(std::move(name)), _shader(def.shader), _blend(def.blend),
      _renderQueue(def.renderQueue.value_or(DefaultQueue(def.shader))), _id(NextMaterialId()) {
    for (const auto& [key, value] : def.properties) {
        Set(key, value);
    }
}

Material::Material(std::string name, EShader shader)
    : _name(std::move(name)), _shader(shader), _renderQueue(DefaultQueue(shader)), _id(NextMaterialId()) {}

} // namespace Engine
