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

// The colour (RGBA8) that the cover found at coverIndex gives every pixel on screen, when it is
// one flat colour there: the same at its four corners, with no outline of another colour. The
// frame can then be cleared to it instead of drawing the quad; nothing for a gradient or an
// outlined cover.
std::optional<uint32_t> FlatCoverColor(const UiDrawList& list, uint32_t coverIndex);

} // namespace Engine
