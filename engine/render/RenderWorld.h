// What there is to draw: the enabled render components of every loaded scene register here
// (OnEnable) and leave (OnDisable), so the renderer never walks the scene graph. Plain data,
// no GL: a headless run has a RenderWorld too, and simply never draws it.
#pragma once

#include <algorithm>
#include <vector>

namespace Engine {

class MeshRenderer;
class ParticleSystem;
class TextLabel;
class Camera;
class DirectionalLight;
class RenderEnvironment;

class RenderWorld {
public:
    template <class T> void Add(T& item) { List<T>().push_back(&item); }
    template <class T> void Remove(T& item) { std::erase(List<T>(), &item); }

    const std::vector<MeshRenderer*>& MeshRenderers() const { return _meshes; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
    const std::vector<TextLabel*>& TextLabels() const { return _texts; }
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<DirectionalLight*>& Lights() const { return _lights; }
    const std::vector<RenderEnvironment*>& Environments() const { return _environments; }

    // Steps every playing particle system; called once per frame (FramePhase::Animate).
    void AdvanceParticles(float deltaTime);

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
};

// Joins and leaves the world found in the component's services; the components below use it.
template <class T> void JoinRenderWorld(T& component, bool join);

} // namespace Engine
