// Scene and template building: objects, transforms, components with their designer values,
// template instances with overrides, and object references resolved per file.
#include "engine/scene/SceneLoader.h"

#include "engine/core/Format.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/ScenePrefetcher.h"
#include "engine/scene/TemplateFile.h"

#include <algorithm>
#include <unordered_set>

namespace Engine {

namespace {
// The structural keys of one object in a file; components, children and overrides are read by
// hand, in place: copying them would copy every subtree again at each level of nesting.
struct ObjectHeader {
    // Every field is optional so that an absent key changes nothing: a plain object keeps its
    // defaults, and a template instance keeps what the template gave it.
    std::optional<std::string> name;
    std::optional<std::string> id;
    std::optional<bool> active;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;
    std::optional<Vec3> scale;
    std::optional<JsonNode> components;
    std::optional<JsonNode> children;
    std::optional<JsonNode> overrides;
    std::optional<std::string> templatePath;

    template <class V> void Visit(V& v) {
        v("name", name);
        v("id", id);
        v("active", active);
        v("tag", tag);
        v("layer", layer, {.min = 0, .max = 31});
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
        v("components", components);
        v("children", children);
        v("overrides", overrides);
        v("template", templatePath);
    }
};

// What a template instance may change on an object inside it, named by its id there.
struct ObjectOverride {
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;
    std::optional<Vec3> scale;

    template <class V> void Visit(V& v) {
        v("active", active);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

} // namespace

// One build of a file: collects errors, keeps ids per file (a template instance has its own).
class SceneLoader::Build final : public ObjectRefResolver {
public:
    Build(SceneLoader& loader, Scene& scene, std::vector<std::string>& errors)
        : _loader(loader), _scene(scene), _errors(errors) {
        // JsonTraits<ObjectRef>::Read looks the resolver up in the reader's context, so this line
        // is what makes references inside components arrive at Request. It is set once, and the
        // same reader then serves every component of the build.
        _componentReader.SetContext<ObjectRefResolver>(this);
    }

    // A template used many times with an error in it gives the same message (its own file and
    // pointer) at every use: it is reported once.
    void Report(std::string error) {
        // The set stores its own copy, so the string can still be moved into the list afterwards.
        // The set lives as long as this build, so a later build may add the same message again.
        if (_reported.insert(error).second) {
            _errors.push_back(std::move(error));
        }
    }

    void Request(ObjectRef& ref, std::string errorPrefix) override {
        // Keeps the address of the field, not its value, so the ObjectRef must stay where it is
        // until the scope closes. The innermost scope takes the request: a reference written in a
        // template is looked up among that template's ids. A scope must be open.
        _idScopes.back().pending.push_back({&ref, std::move(errorPrefix)});
    }

    GameObject* BuildObject(JsonNode json, const std::string& file, const std::string& path,
                            Transform* parent) {
        ObjectHeader header;
        // Children built further down restart this same reader. Its errors are therefore reported
        // right after the read, and the values live in the local header, before any recursion
        // starts.
        _headerReader.Restart(file, path);
        _headerReader.Read(json, header);
        for (const auto& e : _headerReader.Errors()) {
            Report(e);
        }
        if (!json.is_object()) {
            return nullptr;
        }
        GameObject* object = nullptr;
        if (header.templatePath) {
            // The template's root becomes this object, and the fields beside "template" are then
            // applied over it. For example, a name or position given here replaces the one the
            // template set.
            object = InstantiateTemplate(*header.templatePath, file, path + "/template", parent);
            if (!object) {
                return nullptr;
            }
        } else {
            object = &_scene.CreateObject("GameObject", parent);
            _created.push_back(object);
        }
        // When the object came from a template, that template's id scope is already closed, so an
        // "id" given here is registered in the file that uses the template.
        ApplyObjectFields(*object, header, file, path);
        return object;
    }

    GameObject* InstantiateTemplate(const std::string& templatePath, const std::string& file,
                                    const std::string& path, Transform* parent) {
        if (!IsSafeContentPath(templatePath)) {
            Error(file, path,
                  Format("template path '{0}' must be relative and stay inside the content folder",
                         templatePath));
            return nullptr;
        }
        // Only templates still being built are on the stack. If a.json holds b.json and b.json
        // holds a.json, the second a.json finds itself there and stops the recursion; two uses of
        // b.json side by side are fine, since the first is popped before the second starts.
        if (std::find(_templateStack.begin(), _templateStack.end(), templatePath) != _templateStack.end()) {
            Error(file, path, Format("template '{0}' contains itself", templatePath));
            return nullptr;
        }
        std::string error;
        const JsonDocument* document = _loader.Template(templatePath, error);
        if (!document) {
            Error(file, path, error);
            return nullptr;
        }
        _templateStack.push_back(templatePath);
        // The template gets its own scope, so its ids cannot clash with those of the file using it
        // or of another instance. The scope closes only after the whole subtree is built, which
        // lets a reference name an object that comes later in the file. Nothing between push and
        // pop may return early, or both stacks would be left out of step.
        _idScopes.emplace_back();
        GameObject* root = BuildObject(document->Root(), templatePath, "", parent);
        CloseIdScope(root);
        _templateStack.pop_back();
        return root;
    }

    // One object (and all it holds) built into the scene in one batch: nothing of it stays when
    // anything in it is wrong.
    // buildRoot(build) builds the object and returns it (nullptr when it could not).
    template <class BuildRoot>
    static GameObject* Run(SceneLoader& loader, Scene& scene, std::vector<std::string>& errors,
                           BuildRoot&& buildRoot) {
        // The caller's list may already hold messages, so success means that this build added
        // none, not that the list is empty.
        const size_t before = errors.size();
        Build build(loader, scene, errors);
        scene.BeginBatch();
        build.OpenIdScope();
        GameObject* root = buildRoot(build);
        // Must come before the error count is compared, because unknown ids are reported while the
        // scope closes.
        build.CloseIdScope();
        const bool ok = errors.size() == before && root;
        if (!ok && root) {
            // Requested while the batch is still open: EndBatch skips components whose object is
            // marked for destruction, so those on the failed root are not woken.
            scene.Destroy(*root);
        }
        scene.EndBatch();
        if (!ok) {
            // Frees the failed object at once instead of at the end of the frame. It works through
            // the scene's whole queue, so destructions requested earlier by others also run here.
            scene.ProcessDestroyed();
            return nullptr;
        }
        return root;
    }

    void OpenIdScope() { _idScopes.emplace_back(); }

    // instance: the root of the template instance whose ids these are, kept for references
    // and overrides that reach inside it from outside.
    void CloseIdScope(GameObject* instance = nullptr) {
        IdScope scope = std::move(_idScopes.back());
        _idScopes.pop_back();
        const std::unordered_map<std::string, GameObject*>* ids = &scope.ids;
        if (instance) {
            // Keyed by the instance's root object. When a template's root is itself a template
            // instance, both share that root; the outer template closes later and its ids replace
            // the inner ones in this entry.
            auto& kept = _instanceIds[instance];
            kept = std::move(scope.ids);
            ids = &kept;
        }
        for (auto& [ref, prefix] : scope.pending) {
            // Resolves against the ids of the file the reference was written in, never those of
            // the file around it. The prefix saved by Request names the file and field, so the
            // message points at the reference itself.
            ref->object = Lookup(*ids, ref->id);
            if (!ref->object) {
                Report(prefix + ": unknown object id '" + ref->id + "'");
            }
        }
    }

    // "a" is the object with id a in this file; "a/b" the object with id b inside the template
    // instance a, and so on down.
    GameObject* Lookup(const std::unordered_map<std::string, GameObject*>& ids,
                       const std::string& path) const {
        // For "door/lock/pin" the first step finds "door" in ids, then searches the ids kept for
        // that instance for "lock/pin", and so on until "pin" has no slash left. Without a slash,
        // substr takes the whole path.
        const size_t slash = path.find('/');
        auto it = ids.find(path.substr(0, slash));
        if (it == ids.end()) {
            return nullptr;
        }
        if (slash == std::string::npos) {
            return it->second;
        }
        // Only roots of template instances have an entry, so a path that tries to go inside a
        // plain object ends as not found.
        auto inner = _instanceIds.find(it->second);
        return inner == _instanceIds.end() ? nullptr : Lookup(inner->second, path.substr(slash + 1));
    }

    const std::vector<GameObject*>& Created() const { return _created; }

private:
    struct IdScope {
        std::unordered_map<std::string, GameObject*> ids;
        std::vector<std::pair<ObjectRef*, std::string>> pending;
    };

    void Error(const std::string& file, const std::string& path, std::string_view message) {
        // An empty path means the root of the file and is shown as "/", as in "door.json: /:
        // message".
        Report(file + ": " + (path.empty() ? "/" : path) + ": " + std::string(message));
    }

    void ApplyObjectFields(GameObject& object, const ObjectHeader& header, const std::string& file,
                           const std::string& path) {
        if (header.name) {
            object.SetName(*header.name);
        }
        if (header.id && !header.id->empty()) {
            auto& ids = _idScopes.back().ids;
            // The first object keeps the id and the second is reported. Building goes on after
            // this and other errors, so one load lists as many problems as it can before the
            // result is thrown away.
            if (ids.count(*header.id)) {
                Error(file, path + "/id", Format("id '{0}' is used twice in this file", *header.id));
            } else {
                ids[*header.id] = &object;
            }
        }
        if (header.tag) {
            object.SetTag(*header.tag);
        }
        if (header.layer) {
            object.SetLayer(*header.layer);
        }
        Transform& t = object.GetTransform();
        if (header.position) {
            t.SetLocalPosition(*header.position);
        }
        if (header.rotation) {
            t.SetLocalEulerAngles(*header.rotation);
        }
        if (header.scale) {
            t.SetLocalScale(*header.scale);
        }
        if (header.components) {
            if (!header.components->is_array()) {
                Error(file, path + "/components", "expected a list of components");
            } else {
                for (size_t i = 0; i < header.components->size(); ++i) {
                    BuildComponent(object, (*header.components)[i], file,
                                   path + "/components/" + std::to_string(i));
                }
            }
        }
        if (header.children) {
            if (!header.children->is_array()) {
                Error(file, path + "/children", "expected a list of objects");
            } else {
                for (size_t i = 0; i < header.children->size(); ++i) {
                    // Children listed on a template instance are added beside those the template
                    // made. Their ids belong to the current file, not to the template.
                    BuildObject((*header.children)[i], file, path + "/children/" + std::to_string(i), &t);
                }
            }
        }
        if (header.overrides) {
            ApplyOverrides(object, *header.overrides, file, path + "/overrides");
        }
        if (header.active) {
            object.SetActive(*header.active);
        }
    }

    void ApplyOverrides(GameObject& instance, JsonNode overrides, const std::string& file,
                        const std::string& path) {
        // Entries appear when a template's scope closes, so an object built without "template" has
        // none, and overrides on it are an error.
        auto ids = _instanceIds.find(&instance);
        if (!overrides.is_object() || ids == _instanceIds.end()) {
            return Error(file, path, "overrides need an object keyed by ids inside the instance's template");
        }
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            // The key may be a path such as "door/lock", and a slash inside one pointer segment
            // has to be escaped: the message then shows "door~1lock".
            const std::string at = path + "/" + EscapeJsonPointerSegment(it.key());
            GameObject* target = Lookup(ids->second, std::string(it.key()));
            if (!target) {
                Error(file, at, Format("no object with id '{0}' in the template", it.key()));
                continue;
            }
            ObjectOverride change;
            JsonReader reader(file, at);
            reader.Read(it.value(), change);
            for (const auto& e : reader.Errors()) {
                Report(e);
            }
            Transform& t = target->GetTransform();
            if (change.position) {
                t.SetLocalPosition(*change.position);
            }
            if (change.rotation) {
                t.SetLocalEulerAngles(*change.rotation);
            }
            if (change.scale) {
                t.SetLocalScale(*change.scale);
            }
            if (change.active) {
                target->SetActive(*change.active);
            }
        }
    }

    void BuildComponent(GameObject& object, JsonNode json, const std::string& file, const std::string& path) {
        if (!json.is_object()) {
            return Error(file, path, "expected a component object with a \"$type\"");
        }
        auto type = json.find("$type");
        if (type == json.end() || !type.value().is_string()) {
            return Error(file, path + "/$type", "missing component type");
        }
        const std::string_view typeName = type.value().StringView();
        const auto* entry = _loader.Registry().Find(typeName);
        if (!entry) {
            return Error(file, path + "/$type", Format("unknown component type '{0}'", typeName));
        }
        Component* target = nullptr;
        // A component of exactly this type is reused, so an instance that lists a type its
        // template already has changes that component's values instead of adding a second one. A
        // derived type does not match. Listing a type twice on one object likewise writes to the
        // same component.
        for (const auto& existing : object.Components()) {
            if (std::type_index(typeid(*existing)) == entry->type) {
                target = existing.get();
                break;
            }
        }
        if (!target) {
            target = &entry->create(object);
        }
        _componentReader.Restart(file, path);
        // The open batch holds back Awake, so the values are in place before the component wakes.
        // ObjectRef fields are still without a target at this point; they get it when the id scope
        // closes.
        entry->read(*target, json, _componentReader);
        for (const auto& e : _componentReader.Errors()) {
            Report(e);
        }
    }

    SceneLoader& _loader;
    Scene& _scene;
    std::vector<std::string>& _errors;
    std::unordered_set<std::string> _reported;
    std::vector<IdScope> _idScopes;
    // Paths of the templates being built right now, outermost first.
    std::vector<std::string> _templateStack;
    std::vector<GameObject*> _created;
    std::unordered_map<GameObject*, std::unordered_map<std::string, GameObject*>> _instanceIds;
    // One reader each for objects and components, restarted for every one: a level reads
    // thousands of them, and a reader's strings and lists are kept from one to the next.
    JsonReader _headerReader{""};
    JsonReader _componentReader{""};
};

SceneLoader::SceneLoader(ComponentRegistry& registry, std::filesystem::path contentRoot)
    : _registry(registry), _contentRoot(std::move(contentRoot)) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::SetContentRoot(std::filesystem::path root) {
    _contentRoot = std::move(root);
    // Comes after the new root is stored, because ClearCache hands _contentRoot to the prefetcher.
    ClearCache();
}

void SceneLoader::ClearCache() {
    // Frees the parsed documents, so a pointer returned by Template must not be used after this.
    _templates.clear();
    if (_prefetcher) {
        _prefetcher->Reset(_contentRoot);
    }
}

void SceneLoader::Prefetch(const std::vector<std::filesystem::path>& sceneFiles) {
    if (!_prefetcher) {
        _prefetcher = std::make_unique<ScenePrefetcher>(_contentRoot);
        // Templates read before the first prefetch are kept here: the worker must not read
        // them again (a second copy nobody would take).
        std::vector<std::string> kept;
        kept.reserve(_templates.size());
        for (const auto& [path, json] : _templates) {
            kept.push_back(path);
        }
        _prefetcher->Claim(kept);
    }
    _prefetcher->Prefetch(sceneFiles);
}

const JsonDocument* SceneLoader::Template(const std::string& templatePath, std::string& error) {
    if (auto it = _templates.find(templatePath); it != _templates.end()) {
        return &it->second;
    }
    std::optional<JsonDocument> json;
    // Two levels of optional: the outer one says whether the prefetcher had a result at all, the
    // inner json whether reading it worked. A prefetched failure brings its own error and is not
    // read again here.
    if (auto prefetched = _prefetcher ? _prefetcher->TakeTemplate(templatePath) : std::nullopt) {
        json = std::move(prefetched->json);
        error = std::move(prefetched->error);
    } else {
        json = ReadTemplateFile(_contentRoot, templatePath, error);
    }
    if (!json) {
        // A failure is not stored in _templates, so the next request for this path tries again.
        return nullptr;
    }
    // Callers keep this pointer while nested templates add more entries, so the container must not
    // move its elements when it grows.
    return &(_templates[templatePath] = std::move(*json));
}

bool SceneLoader::LoadSceneFile(Scene& scene, const std::filesystem::path& file,
                                std::vector<std::string>& errors) {
    std::string error;
    std::optional<JsonDocument> json;
    if (auto prefetched = _prefetcher ? _prefetcher->TakeScene(file) : std::nullopt) {
        json = std::move(prefetched->json);
        error = std::move(prefetched->error);
    } else {
        json = LoadJsonDocument(file, error);
    }
    if (!json) {
        errors.push_back(error);
        return false;
    }
    // Messages carry only the last part of the path: "levels/one.json" is reported as "one.json".
    return LoadSceneDocument(scene, json->Root(), file.filename().string(), errors);
}

bool SceneLoader::LoadSceneJson(Scene& scene, const Json& json, const std::string& fileName,
                                std::vector<std::string>& errors) {
    const JsonDocument document = JsonDocument::FromJson(json);
    return LoadSceneDocument(scene, document.Root(), fileName, errors);
}

bool SceneLoader::LoadSceneDocument(Scene& scene, JsonNode json, const std::string& fileName,
                                    std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const auto objectList = json.find("objects");
    if (objectList == json.end() || !objectList.value().is_array()) {
        errors.push_back(fileName + ": /objects: a scene file needs a list of objects");
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Keys starting with "$" are let through, so "$note" passes while "lights" is reported.
        // The emptiness test comes first because the next one reads the first character.
        if (it.key() != "objects" && (it.key().empty() || it.key()[0] != '$')) {
            errors.push_back(fileName + ": /" + EscapeJsonPointerSegment(it.key()) + ": unknown field");
        }
    }
    Build build(*this, scene, errors);
    scene.BeginBatch();
    // One scope and one batch cover the whole file: objects may refer to each other in any order,
    // and nothing wakes until all of them are built.
    build.OpenIdScope();
    std::vector<GameObject*> roots;
    const JsonNode objects = objectList.value();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (GameObject* root =
                build.BuildObject(objects[i], fileName, "/objects/" + std::to_string(i), nullptr)) {
            roots.push_back(root);
        }
    }
    build.CloseIdScope();
    const bool ok = errors.size() == before;
    if (!ok) {
        // Only the roots built by this call are removed; their children go with them, and objects
        // that were in the scene before stay.
        for (GameObject* root : roots) {
            scene.Destroy(*root);
        }
    }
    scene.EndBatch();
    if (!ok) {
        scene.ProcessDestroyed();
    }
    return ok;
}

GameObject* SceneLoader::Instantiate(Scene& scene, const std::string& templatePath, Transform* parent,
                                     std::vector<std::string>& errors) {
    // As an object {"template": templatePath} of a file named by the path would be built.
    return Build::Run(*this, scene, errors, [&](Build& build) {
        // The path is passed twice, as the template to build and as the file to name in errors,
        // since no file surrounds this instance.
        return build.InstantiateTemplate(templatePath, templatePath, "/template", parent);
    });
}

GameObject* SceneLoader::InstantiateJson(Scene& scene, const Json& object, const std::string& fileName,
                                         Transform* parent, std::vector<std::string>& errors) {
    // Held here for the whole of Run, because the build reads its nodes in place.
    const JsonDocument document = JsonDocument::FromJson(object);
    return Build::Run(*this, scene, errors,
                      [&](Build& build) { return build.BuildObject(document.Root(), fileName, "", parent); });
}

} // namespace Engine
