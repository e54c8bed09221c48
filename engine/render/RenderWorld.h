// What there is to draw: the enabled render components of every loaded scene register here
// (OnEnable) and leave (OnDisable), so the renderer never walks the scene graph. Plain data,
// no GL: a headless run has a RenderWorld too, and simply never draws it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

// Where a component sits in the world's list, so that leaving is constant-time whatever the
// list's length (a level unload removes thousands), and the order in which it joined, which
// the renderer uses to break ties so that what is drawn does not depend on who left before.
class RenderWorldEntry {
public:
    uint64_t JoinOrder() const { return _joinOrder; }

private:
    friend class RenderWorld;
    static constexpr size_t kNotListed = SIZE_MAX;
    size_t _index = kNotListed;
    uint64_t _joinOrder = 0;
};

class MeshRenderer;
class ParticleSystem;
class TextLabel;
class Camera;
class DirectionalLight;
class RenderEnvironment;

class RenderWorld {
public:
    // Meshes, particle systems and labels (RenderWorldEntry) join and leave in constant time;
    // their list order is then arbitrary, and JoinOrder() gives the order they came in. The
    // short lists keep their order, as the first enabled camera, light or environment is the
    // one used.
    template <class T> void Add(T& item) {
        if constexpr (std::is_base_of_v<RenderWorldEntry, T>) {
            RenderWorldEntry& entry = item;
            if (entry._index != RenderWorldEntry::kNotListed) {
                return;
            }
            entry._index = List<T>().size();
            entry._joinOrder = ++_joins;
        }
        List<T>().push_back(&item);
    }
    template <class T> void Remove(T& item) {
        std::vector<T*>& list = List<T>();
        if constexpr (std::is_base_of_v<RenderWorldEntry, T>) {
            RenderWorldEntry& entry = item;
            const size_t index = entry._index;
            if (index >= list.size() || list[index] != &item) {
                return;
            }
            T* last = list.back();
            list[index] = last;
            static_cast<RenderWorldEntry&>(*last)._index = index;
            list.pop_back();
            entry._index = RenderWorldEntry::kNotListed;
            if constexpr (std::is_same_v<T, MeshRenderer>) {
                ++_meshRemovals;
            }
        } else {
            std::erase(list, &item);
        }
    }

    const std::vector<MeshRenderer*>& MeshRenderers() const { return _meshes; }
    // How many mesh renderers have left so far: the renderer frees GL meshes and textures
    // after many have gone (a level unloaded), not on every pickup eaten.
    uint64_t MeshRemovals() const { return _meshRemovals; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
    const std::vector<TextLabel*>& TextLabels() const { return _texts; }
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<DirectionalLight*>& Lights() const { return _lights; }
    const std::vector<RenderEnvironment*>& Environments() const { return _environments; }

    // Steps every playing particle system; called once per frame (FramePhase::Animate). When
    // nothing draws (headless) the systems keep their clocks and emission schedule but make no
    // particles: nobody would see them.
    void AdvanceParticles(float deltaTime, bool drawn = true);

private:
    template <class T> std::vector<T*>& List() {
        if constexpr (std::is_same_v<T, MeshRenderer>) {
            return _meshes;
        } else if constexpr (std::is_same_v<T, ParticleSystem>) {
            return _particles;
        } else if constexpr (std::is_same_v<T, TextLabel>) {
            return _texts;
        } else if constexpr (std::is_same_v<T, Camera>) {
            return _cameras;
        } else if constexpr (std::is_same_v<T, DirectionalLight>) {
            return _lights;
        } else {
            static_assert(std::is_same_v<T, RenderEnvironment>);
            return _environments;
        }
    }

    std::vector<MeshRenderer*> _meshes;
    std::vector<ParticleSystem*> _particles;
    std::vector<TextLabel*> _texts;
    std::vector<Camera*> _cameras;
    std::vector<DirectionalLight*> _lights;
    std::vector<RenderEnvironment*> _environments;
    uint64_t _joins = 0;
    uint64_t _meshRemovals = 0;
};

// Joins and leaves the world found in the component's services; the components below use it.
template <class T> void JoinRenderWorld(T& component, bool join);

} // namespace Engine
