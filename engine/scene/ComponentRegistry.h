// Component types known by name, so scene and template files can create them and fill their
// designer values. A type lists its fields once in Visit; reading and writing come from that.
#pragma once

#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace Engine {

// Maps type names to functions that create, read and write components, and exact C++ types back to
// those names. Register builds the functions while the type is still known; callers then reach
// them through Find and work with plain Component references.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::function<Component&(GameObject&)> create;
        // Applies the fields present in the JSON (absent ones keep their current values).
        std::function<void(Component&, JsonNode, JsonReader&)> read;
        std::function<Json(const Component&)> write;
    };

    template <class T> void Register(std::string name) {
        Entry entry;
        entry.name = name;
        entry.type = std::type_index(typeid(T));
        entry.create = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        entry.read = [](Component& component, JsonNode json, JsonReader& reader) {
            // Unchecked cast: the component passed in must be of the type this entry was
            // registered for, as Find by component ensures.
            T& typed = static_cast<T&>(component);
            if constexpr (Visitable<T>) {
                reader.ReadValue(json, typed, FieldRules{});
            } else {
                // A type without Visit has no fields to fill, so each key is reported, except
                // empty ones and those starting with '$', such as the "$type" that write adds.
                for (auto it = json.begin(); it != json.end(); ++it) {
                    if (!it.key().empty() && it.key()[0] != '$') {
                        JsonReader::PathSegment segment(reader, it.key());
                        reader.AddError("unknown field");
                    }
                }
            }
        };
        entry.write = [name](const Component& component) -> Json {
            Json json = Json::object();
            json["$type"] = name;
            if constexpr (Visitable<T>) {
                Json fields = JsonWriter::Write(static_cast<const T&>(component));
                for (auto it = fields.begin(); it != fields.end(); ++it) {
                    json[it.key()] = it.value();
                }
            }
            return json;
        };
        // Must come before the move below, which empties entry. Registering a name again replaces
        // its entry; a type registered under two names is written under the later one.
        _byType[entry.type] = name;
        _byName[name] = std::move(entry);
    }

    const Entry* Find(std::string_view name) const {
        auto it = _byName.find(std::string(name));
        // The pointer stays good while other names are added, since unordered_map does not move
        // its elements.
        return it == _byName.end() ? nullptr : &it->second;
    }
    const Entry* Find(const Component& component) const {
        // Looks up the object's exact type, so a subclass of a registered type gives null unless
        // it is registered too.
        auto it = _byType.find(std::type_index(typeid(component)));
        return it == _byType.end() ? nullptr : Find(it->second);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // The names come in no particular order; sort them where the order matters.
        for (const auto& [name, entry] : _byName) {
            names.push_back(name);
        }
        return names;
    }

private:
    std::unordered_map<std::string, Entry> _byName;
    std::unordered_map<std::type_index, std::string> _byType;
};

} // namespace Engine
