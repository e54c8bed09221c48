// Template and generation file loading.
#include "game/generation/ChunkLibrary.h"

#include "engine/core/JsonReader.h"
#include "game/generation/LevelScene.h"

#include <algorithm>
#include <cctype>

namespace Game::Generation {

namespace {

// Turns JSON templates into chunk records and the generation files into configs. A template load
// reads the designer component on the root, checks the path points, then walks the whole object
// tree to collect traps, water surfaces, elements, the boss and the preview objects. Problems are
// appended to the caller's error list rather than thrown, and most steps carry on after one so
// that a single run reports as many as it can. A result is handed out, and a template cached, only
// if its own load added no error.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// What an object is, for the preview only: from its components, else from its template's name.
std::string KindOf(const Engine::Json& object) {
    // Components outrank the tag, and the tag outranks the name, so a boss whose name contains
    // "gate" is still listed as a boss.
    if (const auto components = object.find("components");
        components != object.end() && components->is_array()) {
        for (const auto& component : *components) {
            const std::string type = component.is_object() ? component.value("$type", "") : "";
            if (type == "SlowDownTrap") {
                return "Trap";
            }
            if (type == "BossView") {
                return "Boss";
            }
        }
    }
    if (object.value("tag", "") == "Water") {
        return "Water";
    }
    // The space keeps a keyword from matching across the end of the template path and the start of
    // the name.
    const std::string name = Lower(object.value("template", "") + " " + object.value("name", ""));
    // The first keyword found wins, so the order matters: "MeatWall" is Food because "meat" stands
    // before "wall". A new keyword that contains or often accompanies another one has to go above
    // it.
    static const std::pair<const char*, const char*> keywords[] = {
        {"crystal", "Crystal"},   {"food", "Food"},        {"meat", "Food"},
        {"gate", "Gate"},         {"enemy", "Enemy"},      {"boss", "Boss"},
        {"wall", "Wall"},         {"bridge", "Bridge"},    {"spring", "Springboard"},
        {"saw", "Trap"},          {"lava", "Trap"},        {"acid", "Trap"},
        {"trap", "Trap"},         {"plate", "Multiplier"}, {"multiplier", "Multiplier"},
        {"finish", "FinishLine"},
    };
    for (const auto& [keyword, kind] : keywords) {
        if (name.find(keyword) != std::string::npos) {
            return kind;
        }
    }
    return "Other";
}

// One depth-first pass over a template. It only appends to the chunk's lists and to the errors,
// and it holds references, so the file name, chunk and error list must outlive it.
class TemplateWalker {
public:
    TemplateWalker(const std::string& file, Chunk& chunk, std::vector<std::string>& errors)
        : _file(file), _chunk(chunk), _errors(errors) {}

    // The pointer is the JSON pointer of this object, empty for the root, and is used to place
    // messages. The parent pose carries the transforms of all ancestors.
    void Walk(const Engine::Json& object, const std::string& pointer, const ChunkPose& parent) {
        if (!object.is_object()) {
            return Error(pointer, "expected an object");
        }
        ChunkPose pose = parent;
        // The position is given in the parent's space, so it goes through the parent's pose alone;
        // the object's own rotation affects only its children.
        pose.Position = parent.ToWorld(ReadVec(object, "position", pointer, Engine::Vec3(0.f)));
        const Engine::Vec3 euler = ReadVec(object, "rotation", pointer, Engine::Vec3(0.f));
        pose.Rotation = parent.Rotation * Engine::QuatFromEulerDegrees(euler);
        const std::string id = object.value("id", "");
        const std::string name = object.value("name", "");

        if (const auto components = object.find("components"); components != object.end()) {
            // A malformed component list is reported without returning, so the children below are
            // still checked.
            if (!components->is_array()) {
                Error(pointer + "/components", "expected a list");
            } else {
                for (size_t i = 0; i < components->size(); ++i) {
                    ReadComponent((*components)[i], Engine::Format("{0}/components/{1}", pointer, i), id,
                                  euler);
                }
            }
        }
        if (object.value("tag", "") == "Water") {
            if (id.empty()) {
                Error(pointer + "/id", "a water surface needs an id so the level's water setter can name it");
            } else {
                _chunk.WaterSurfaces.push_back(id);
            }
        }
        // The root is the chunk itself and is left out of the preview objects, though its
        // components and tag were handled above like those of any other object.
        if (!pointer.empty()) {
            _chunk.Objects.push_back({name, KindOf(object), pose.Position});
        }
        if (const auto children = object.find("children"); children != object.end()) {
            if (!children->is_array()) {
                return Error(pointer + "/children", "expected a list");
            }
            // Pointers grow with the depth, for example "/children/2/children/0" for the first
            // child of the root's third child.
            for (size_t i = 0; i < children->size(); ++i) {
                Walk((*children)[i], Engine::Format("{0}/children/{1}", pointer, i), pose);
            }
        }
    }

private:
    // Records the message and nothing more; stopping is up to the caller. The root's empty pointer
    // is shown as "/".
    void Error(const std::string& pointer, const std::string& message) {
        _errors.push_back(Engine::Format("{0}: {1}: {2}", _file, pointer.empty() ? "/" : pointer, message));
    }

    // A missing field quietly gives the fallback, while a malformed one adds its errors and the
    // walk goes on.
    Engine::Vec3 ReadVec(const Engine::Json& object, const char* key, const std::string& pointer,
                         Engine::Vec3 fallback) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return fallback;
        }
        Engine::JsonReader reader(_file, pointer + "/" + key);
        Engine::Vec3 value = fallback;
        reader.ReadValue(*it, value, {});
        _errors.insert(_errors.end(), reader.Errors().begin(), reader.Errors().end());
        return value;
    }

    // Picks out the component types the generator needs and passes over the rest without a
    // message. With several bosses in one template, the last one read sets the chunk's boss type.
    void ReadComponent(const Engine::Json& component, const std::string& pointer, const std::string& id,
                       const Engine::Vec3& euler) {
        if (!component.is_object()) {
            return Error(pointer, "expected an object");
        }
        const std::string type = component.value("$type", "");
        if (type == "SlowDownTrap") {
            if (id.empty()) {
                return Error(pointer, "a slow-down trap needs an id on its object so the level can turn it");
            }
            // This is the object's own rotation as written, not the one accumulated from its
            // parents.
            _chunk.SlowDownTraps.push_back({id, euler});
        } else if (type == "ChunkElement") {
            Engine::JsonReader reader(_file, pointer);
            ChunkElement element;
            reader.Read(component, element);
            _errors.insert(_errors.end(), reader.Errors().begin(), reader.Errors().end());
            // Added even after a failed read; the errors make the load drop the whole chunk
            // anyway.
            _chunk.Elements.push_back(element);
        } else if (type == "BossView") {
            const auto field = component.find("_bossType");
            if (field == component.end()) {
                return Error(pointer + "/_bossType", "a boss needs its boss type");
            }
            Engine::JsonReader reader(_file, pointer + "/_bossType");
            EBossType bossType = EBossType::None;
            if (reader.Read(*field, bossType)) {
                _chunk.BossType = bossType;
            }
            _errors.insert(_errors.end(), reader.Errors().begin(), reader.Errors().end());
        }
    }

    const std::string& _file;
    Chunk& _chunk;
    std::vector<std::string>& _errors;
};

// LoadJsonFile names the full path; messages name the content path designers wrote.
std::string LoadError(const std::string& contentPath, const std::filesystem::path& full,
                      const std::string& error) {
    // Only a prefix at the very start is cut: "/data/chunks/a.json: bad" becomes "chunks/a.json:
    // bad". An error without it is kept whole after the content path.
    const std::string prefix = full.string() + ": ";
    return contentPath + ": " + (error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error);
}

} // namespace

ChunkLibrary::ChunkLibrary(std::filesystem::path contentDir) : _contentDir(std::move(contentDir)) {}

// Judges the text of the path without touching the disk. Any ".." part is refused, even in
// "chunks/../a.json" which would stay inside the folder, while a name such as "a..b.json" passes
// because whole parts are compared.
bool ChunkLibrary::IsSafeContentPath(const std::string& contentPath) {
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so a path
    // containing one would mean different things on different platforms.
    if (contentPath.empty() || contentPath.find('\\') != std::string::npos ||
        contentPath.find('\0') != std::string::npos) {
        return false;
    }
    const std::filesystem::path path(contentPath);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

template <class T>
std::shared_ptr<const T> ChunkLibrary::Load(const std::string& contentPath, const char* componentType,
                                            std::vector<std::string>& errors) {
    // The path check can come after this lookup because only paths that passed it are ever stored.
    // A cached chunk of another type fails the cast and is reported instead of being loaded again.
    if (const auto cached = _cache.find(contentPath); cached != _cache.end()) {
        if (auto typed = std::dynamic_pointer_cast<const T>(cached->second)) {
            return typed;
        }
        errors.push_back(Engine::Format("{0}: /components: the template has no {1} component", contentPath,
                                        componentType));
        return nullptr;
    }
    if (!IsSafeContentPath(contentPath)) {
        errors.push_back(
            Engine::Format("{0}: not a content path (relative, inside the content folder)", contentPath));
        return nullptr;
    }
    std::string error;
    const auto json = Engine::LoadJsonFile(_contentDir / contentPath, error);
    if (!json) {
        errors.push_back(LoadError(contentPath, _contentDir / contentPath, error));
        return nullptr;
    }
    // The list may already hold errors from earlier loads; only those added from here on count
    // against this template.
    const size_t errorsBefore = errors.size();
    auto chunk = std::make_shared<T>();
    chunk->TemplatePath = contentPath;
    chunk->Name = json->is_object() ? json->value("name", "") : "";
    // Without a name the file's stem serves: "chunks/main/MeatRun.json" gives "MeatRun".
    if (chunk->Name.empty()) {
        chunk->Name = std::filesystem::path(contentPath).stem().string();
    }
    // The first matching component on the root is used; children are not searched. Its pointer is
    // kept so that field errors name the exact place. A file whose top level is not an object also
    // ends in the error below.
    const Engine::Json* designer = nullptr;
    std::string designerPointer;
    if (json->is_object()) {
        if (const auto components = json->find("components");
            components != json->end() && components->is_array()) {
            for (size_t i = 0; i < components->size(); ++i) {
                const auto& component = (*components)[i];
                if (component.is_object() && component.value("$type", "") == componentType) {
                    designer = &component;
                    designerPointer = Engine::Format("/components/{0}", i);
                    break;
                }
            }
        }
    }
    if (!designer) {
        errors.push_back(Engine::Format("{0}: /components: the template's root has no {1} component",
                                        contentPath, componentType));
        return nullptr;
    }
    Engine::JsonReader reader(contentPath, designerPointer);
    // Read errors do not return here, so the path checks and the walk can add theirs in the same
    // run.
    reader.Read(*designer, *chunk);
    errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
    // Has to precede the default path below, which fills in an empty list but cannot make sense of
    // a single point.
    if (chunk->PathPoints.size() == 1) {
        errors.push_back(
            Engine::Format("{0}: {1}/PathPoints: give at least two points (entry and exit) or none",
                           contentPath, designerPointer));
    }
    // Each end may be off by a thousandth of a unit: with the connector at (0, 0, 20), a last
    // point at z 20.0005 passes and one at z 20.01 is an error.
    if (chunk->PathPoints.size() >= 2 &&
        (glm::length(chunk->PathPoints.front()) > 1e-3f ||
         glm::length(chunk->PathPoints.back() - chunk->Connector.Position) > 1e-3f)) {
        // Otherwise the level path would jump at the joints and progress would be measured wrong.
        errors.push_back(
            Engine::Format("{0}: {1}/PathPoints: the path must start at [0, 0, 0] and end at the "
                           "connector's position",
                           contentPath, designerPointer));
    }
    if (chunk->PathPoints.empty()) {
        // A chunk without its own path runs straight from its entry to its connector.
        chunk->PathPoints = {Engine::Vec3(0.f), chunk->Connector.Position};
    }
    TemplateWalker walker(contentPath, *chunk, errors);
    walker.Walk(*json, "", ChunkPose{});
    // Failed templates are not cached, so asking for one again reads the file anew and reports its
    // errors again.
    if (errors.size() != errorsBefore) {
        return nullptr;
    }
    // Later loads of this path share this same object.
    _cache[contentPath] = chunk;
    return chunk;
}

std::shared_ptr<const Chunk> ChunkLibrary::LoadChunk(const std::string& contentPath,
                                                     std::vector<std::string>& errors) {
    return Load<Chunk>(contentPath, "Chunk", errors);
}

std::shared_ptr<const StartChunk> ChunkLibrary::LoadStartChunk(const std::string& contentPath,
                                                               std::vector<std::string>& errors) {
    return Load<StartChunk>(contentPath, "StartChunk", errors);
}

std::shared_ptr<const FinishChunk> ChunkLibrary::LoadFinishChunk(const std::string& contentPath,
                                                                 std::vector<std::string>& errors) {
    return Load<FinishChunk>(contentPath, "FinishChunk", errors);
}

std::optional<GenerationConfig> ChunkLibrary::LoadGenerationConfig(const std::string& contentPath,
                                                                   std::vector<std::string>& errors) {
    if (!IsSafeContentPath(contentPath)) {
        errors.push_back(
            Engine::Format("{0}: not a content path (relative, inside the content folder)", contentPath));
        return std::nullopt;
    }
    std::string error;
    const auto json = Engine::LoadJsonFile(_contentDir / contentPath, error);
    if (!json) {
        errors.push_back(LoadError(contentPath, _contentDir / contentPath, error));
        return std::nullopt;
    }
    GenerationConfigFile file;
    const size_t errorsBefore = errors.size();
    const auto readErrors = Engine::FromJson(*json, file, contentPath);
    errors.insert(errors.end(), readErrors.begin(), readErrors.end());
    // Errors in the file itself end the load before any template is opened.
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    GenerationConfig config;
    config.SelectionMutatorPassCount = file.SelectionMutatorPassCount;
    config.FixOrderPassCount = file.FixOrderPassCount;
    // An unset entry becomes a null pointer instead of being skipped, so positions match the file:
    // three entries with the second unset give a list of three with null in the middle.
    auto isSet = [](const std::optional<std::string>& entry) { return entry && !entry->empty(); };
    for (const auto& entry : file.Chunks) {
        config.Chunks.push_back(isSet(entry) ? LoadChunk(*entry, errors) : nullptr);
    }
    for (const auto& entry : file.StartChunks) {
        config.StartChunks.push_back(isSet(entry) ? LoadStartChunk(*entry, errors) : nullptr);
    }
    for (const auto& entry : file.FinishChunks) {
        config.FinishChunks.push_back(isSet(entry) ? LoadFinishChunk(*entry, errors) : nullptr);
    }
    // Checked only after all three lists, so the errors of every listed template come out
    // together. A failed load also leaves a null above, but then nothing is returned, so a null in
    // a returned config means an unset entry.
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    return config;
}

// Takes a file system path as it is, without the content folder or the content path check. A file
// that cannot be loaded is therefore reported with the loader's own message.
std::optional<LevelGenConfig> ChunkLibrary::LoadLevelGenConfig(const std::filesystem::path& file,
                                                               std::vector<std::string>& errors,
                                                               const std::string& displayName) {
    std::string error;
    const auto json = Engine::LoadJsonFile(file, error);
    if (!json) {
        errors.push_back(error);
        return std::nullopt;
    }
    LevelGenConfig config;
    // Set before reading because the read errors quote it as the file's name.
    config.SourceFile = displayName.empty() ? file.generic_string() : displayName;
    const auto readErrors = Engine::FromJson(*json, config, config.SourceFile);
    if (!readErrors.empty()) {
        errors.insert(errors.end(), readErrors.begin(), readErrors.end());
        return std::nullopt;
    }
    return config;
}

} // namespace Game::Generation
