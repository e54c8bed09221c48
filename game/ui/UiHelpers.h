// Small helpers every screen and effect uses: the component behind a designer reference, a
// configured easing as the tween library takes it, and showing an optional object.
#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Services.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/configs/EaseName.h"

namespace Game::Ui {

// The component of type T on the referenced object; null when the reference is unset.
template <class T> T* RefComponent(const Engine::ObjectRef& ref) {
    return ref ? ref.Get()->GetComponent<T>() : nullptr;
}

inline void SetRefActive(const Engine::ObjectRef& ref, bool active) {
    if (ref) {
        ref.Get()->SetActive(active);
    }
}

// Puts a configured picture on an image; a picture that cannot be loaded (its error names the
// file) leaves the authored one, so a missing file shows the placeholder rather than nothing.
inline void SetSpriteOrKeep(const Engine::Services& services, Engine::UiImage& image,
                            const std::string& path) {
    auto* ui = services.Find<Engine::UiSystem>();
    if (path.empty() || (ui && !ui->LoadSprite(path))) {
        return;
    }
    image.SetSprite(path);
}

// Unknown names were refused when the configuration was read; linear is only a last resort.
inline Engine::EEase ToEase(const Configs::EaseName& name) {
    return Engine::EnumFromName<Engine::EEase>(name.Name).value_or(Engine::EEase::Linear);
}

} // namespace Game::Ui
