// Writes records to JSON through the same Visit list that reading uses.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/core/Json.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Math.h"

namespace Engine {

// Turns a value of a supported type into Json by a chain of compile-time tests on the type, so
// each instantiation keeps one branch. Containers, optionals and rotations call Write again for
// what they hold. A record is handed a fresh writer through its Visit, which calls operator() once
// per field, and the fields gather in that writer's own object, so nested records never mix their
// keys.
class JsonWriter {
public:
    template <class T> static Json Write(const T& value) {
        // Tested first, so a type with its own traits overrides every general form below.
        if constexpr (HasJsonTraits<T>) {
            return JsonTraits<T>::Write(value);
        } else if constexpr (std::is_same_v<T, Json>) {
            return value;
        } else if constexpr (NamedEnum<T>) {
            if (auto name = EnumName(value)) {
                return std::string(*name);
            }
            // A value without a name is kept as its number instead of being lost.
            return static_cast<int32_t>(value);
        } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
                             std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
                             std::is_same_v<T, Vec2i>) {
            Json array = Json::array();
            for (int i = 0; i < T::length(); ++i) {
                array.push_back(value[i]);
            }
            return array;
        } else if constexpr (std::is_same_v<T, Quat>) {
            // Stored as three angles in degrees, in the order pitch (x), yaw (y), roll (z).
            return Write(EulerDegreesFromQuat(value));
        } else if constexpr (IsOptional<T>::value) {
            return value ? Write(*value) : Json(nullptr);
        } else if constexpr (IsVector<T>::value) {
            Json array = Json::array();
            for (const auto& item : value) {
                array.push_back(Write(item));
            }
            return array;
        } else if constexpr (IsMap<T>::value) {
            Json object = Json::object();
            for (const auto& [key, item] : value) {
                object[KeyText(key)] = Write(item);
            }
            return object;
        } else if constexpr (Visitable<T>) {
            JsonWriter writer;
            // Visit is written once for reading and writing; writing never modifies.
            const_cast<T&>(value).Visit(writer);
            // A member of a local is not moved implicitly on return; without the move the whole
            // object would be copied.
            return std::move(writer._object);
        } else {
            // The condition depends on T, so it fails only when an unsupported type is actually
            // instantiated.
            static_assert(sizeof(T) == 0, "JsonWriter: no JSON form for this type");
        }
    }

    template <class T> void operator()(std::string_view name, const T& field, const FieldRules& = {}) {
        _object[std::string(name)] = Write(field);
    }

private:
    template <class K> static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (NamedEnum<K>) {
            return ToString(key);
        } else {
            // JSON object keys must be text, so a numeric key 7 becomes "7".
            return std::to_string(key);
        }
    }

    // Starts as an object, so a record that visits no fields is written as {} and not null.
    Json _object = Json::object();
};

template <class T> Json ToJson(const T& value) {
    return JsonWriter::Write(value);
}

} // namespace Engine
