// Finds where the interface paints over the whole screen with something opaque (a veil during a
// level change, a full-screen panel): what lies beneath, the 3D scene and the elements drawn
// before it, cannot be seen that frame and need not be drawn.
#pragma once

#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <optional>

namespace Engine {

// The first index (into list.indices) of the last flat, unturned, fully opaque rectangle that
// covers every pixel of list.screenSize, its rounded corners and soft edge outside the screen;
// nothing when there is none.
std::optional<uint32_t> FindOpaqueCover(const UiDrawList& list);

} // namespace Engine
