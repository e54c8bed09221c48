// Registers the interface components by name for scene and template files:
// UiCanvas, UiRect, UiImage, UiText, UiButton, UiSlider, UiGroup (fields: see each Visit).
#pragma once

namespace Engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

} // namespace Engine
