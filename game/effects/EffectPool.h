// The pool of one pooled effect kind: instances made from one template when the level scope is
// built, kept inactive under a named group object, handed out by Spawn and taken back by
// Despawn. When it runs empty it doubles, so play never waits on a missing instance.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Transform.h"
#include "engine/time/Timers.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game::Effects {

struct EffectPoolSettings {
    std::string templatePath; // content path of the effect template
    int initialSize = 1;
    std::string groupName; // scene object every instance is parented under
};

template <class TEffect> class EffectPool {
public:
    using Key = typename TEffect::KeyType;

    EffectPool(Engine::Scene& scene, Engine::SceneLoader& loader, Engine::Timers& timers,
               EffectPoolSettings settings)
        : _scene(scene), _loader(loader), _timers(timers), _settings(std::move(settings)) {
        _group = &_scene.CreateObject(_settings.groupName);
        Grow(std::max(1, _settings.initialSize));
    }
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;

    // Fired on the frame after an instance was made: the spawner subscribes only when it is
    // initialised, after the first instances exist.
    Engine::Signal<TEffect&> OnCreate;

    // A free instance, activated and re-initialised with the arguments; nullptr only when the
    // template cannot be built (that was reported when the pool tried).
    TEffect* Spawn(Engine::Vec3 position, Key type) {
        if (_free.empty()) {
            Grow(std::max<int>(1, int(_all.size())));
        }
        if (_free.empty()) {
            return nullptr;
        }
        TEffect* instance = _free.back();
        _free.pop_back();
        instance->Object().SetActive(true);
        instance->Reinitialize(position, type);
        return instance;
    }

    void Despawn(TEffect& instance) {
        if (std::find(_all.begin(), _all.end(), &instance) == _all.end() ||
            std::find(_free.begin(), _free.end(), &instance) != _free.end()) {
            Engine::Log::Warning("{0}: an effect was given back that is not out of this pool",
                                 _settings.groupName);
            return;
        }
        instance.Object().SetActive(false);
        _free.push_back(&instance);
    }

    int Capacity() const { return int(_all.size()); }
    int FreeCount() const { return int(_free.size()); }
    const std::vector<TEffect*>& Instances() const { return _all; }

private:
    void Grow(int count) {
        if (_templateBroken) {
            return;
        }
        for (int i = 0; i < count; ++i) {
            std::vector<std::string> errors;
            Engine::GameObject* object =
                _loader.Instantiate(_scene, _settings.templatePath, &_group->GetTransform(), errors);
            TEffect* effect = object ? object->GetComponent<TEffect>() : nullptr;
            if (!effect) {
                // Reported once: a broken template would otherwise be retried on every spawn.
                _templateBroken = true;
                for (const std::string& error : errors) {
                    Engine::Log::Error("{0}", error);
                }
                if (object) {
                    Engine::Log::Error("{0}: the template has no {1} component on its root",
                                       _settings.templatePath, _settings.groupName);
                    _scene.Destroy(*object);
                }
                return;
            }
            object->SetActive(false);
            _all.push_back(effect);
            _free.insert(_free.begin(), effect);
            _announcements += _timers.NextFrame([this, effect] { OnCreate.Fire(*effect); });
        }
    }

    Engine::Scene& _scene;
    Engine::SceneLoader& _loader;
    Engine::Timers& _timers;
    EffectPoolSettings _settings;
    Engine::GameObject* _group = nullptr;
    std::vector<TEffect*> _all;
    std::vector<TEffect*> _free; // taken from the back
    bool _templateBroken = false;
    Engine::SubscriptionBag _announcements;
};

} // namespace Game::Effects
