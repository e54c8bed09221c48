// Reading object references: the id is kept, the target is filled in once the file is built.
#include "engine/scene/ObjectRef.h"

namespace Engine {

void JsonTraits<ObjectRef>::Read(const Json& json, ObjectRef& out, JsonReader& reader) {
    if (json.is_null()) {
        out = {};
        return;
    }
    if (!json.is_string()) {
        reader.AddError("expected the id of an object (a string) or null");
        return;
    }
    out.id = json.get<std::string>();
    out.object = nullptr;
    if (auto* resolver = reader.Context<ObjectRefResolver>()) {
        resolver->Request(out, reader.File() + ": " + reader.Path());
    }
}

} // namespace Engine
