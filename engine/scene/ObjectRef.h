// A designer-set reference to another object of the same file, written as the target's "id".
// Resolved when the file has been built; an unknown id is reported with the field's pointer.
#pragma once

#include "engine/core/JsonReader.h"

#include <string>

namespace Engine {

class GameObject;

struct ObjectRef {
    std::string id;
    GameObject* object = nullptr;

    GameObject* Get() const { return object; }
    explicit operator bool() const { return object != nullptr; }
};

// What a file's builder offers to ObjectRef fields while reading (see SceneLoader).
class ObjectRefResolver {
public:
    virtual ~ObjectRefResolver() = default;
    virtual void Request(ObjectRef& ref, std::string errorPrefix) = 0;
};

template <> struct JsonTraits<ObjectRef> {
    static void Read(const Json& json, ObjectRef& out, JsonReader& reader);
    static Json Write(const ObjectRef& ref) { return ref.id.empty() ? Json(nullptr) : Json(ref.id); }
};

} // namespace Engine
