// The registry entries of the interface components.
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

namespace Engine {

// Ties each interface component type to the string it is registered under. Scene and template
// files name components by these strings, so renaming one here breaks the files that still use the
// old name.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<UiCanvas>("UiCanvas");
    registry.Register<UiRect>("UiRect");
    registry.Register<UiImage>("UiImage");
    registry.Register<UiText>("UiText");
    registry.Register<UiButton>("UiButton");
    registry.Register<UiSlider>("UiSlider");
    registry.Register<UiGroup>("UiGroup");
}

} // namespace Engine
