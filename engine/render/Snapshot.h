// Pictures of one thing made with the real renderer: an offscreen framebuffer, a camera that
// frames the thing's bounds from a chosen direction, a transparent (or sky) background, and the
// RGBA read back. Tools use it to make interface pictures from models; it knows no game types.
//
//   Snapshot snapshot(renderer);
//   ViewPose pose = FramePoints(RenderPoints(root), {256, 256}, view); // every mesh under root
//   Image picture;
//   if (!snapshot.Render(pose, {256, 256}, options, picture, error)) ...
#pragma once

#include "engine/core/Math.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

struct Bounds {
    Vec3 min{0.f};
    Vec3 max{0.f};
    Vec3 Centre() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

// The world position of every vertex of every active mesh renderer on the object and below.
std::vector<Vec3> RenderPoints(const GameObject& root);
// The world-space box around those points; nothing when the object draws nothing.
std::optional<Bounds> RenderBounds(const GameObject& root);

struct SnapshotView {
    Vec3 direction{0.55f, -0.35f, -1.f}; // where the camera looks (world); need not be unit length
    float fieldOfView = 30.f;            // vertical degrees; small keeps the perspective gentle
    float margin = 0.06f;                // empty border on each side, as a fraction of the picture
};

// A camera pose looking along view.direction that shows every point inside the picture's
// margins, centred on what they show. Framing the points of RenderPoints is tight; framing a
// box's corners leaves room around a thing that stands diagonally to the view.
ViewPose FramePoints(const std::vector<Vec3>& points, Vec2i size, const SnapshotView& view);
ViewPose FrameBounds(const Bounds& bounds, Vec2i size, const SnapshotView& view);

struct SnapshotOptions {
    bool transparent = true; // alpha 0 where nothing is drawn; false: the scene's sky behind
    int supersample = 3;     // drawn this many times larger and averaged down (smooth edges)
};

class Snapshot {
public:
    explicit Snapshot(Renderer& renderer) : _renderer(renderer) {}
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Draws the renderer's world from pose into a picture of size. The renderer's own view
    // override is restored afterwards. False with a message when the GL context cannot do it.
    bool Render(const ViewPose& pose, Vec2i size, const SnapshotOptions& options, Image& out,
                std::string& error);

private:
    bool EnsureTarget(Vec2i size, std::string& error);
    void ReleaseTarget();

    Renderer& _renderer;
    Vec2i _targetSize{0};
    unsigned _framebuffer = 0, _colour = 0, _depth = 0;
};

// Averages factor×factor blocks, weighting colour by alpha so edges over a transparent
// background keep their colour instead of darkening.
Image Downsample(const Image& image, int factor);

// The same picture with every pixel's colour replaced by one colour; alpha is kept.
Image FillSilhouette(const Image& image, const Color& fill);

// Puts a border of the given colour, width pixels wide, around everything that is not
// transparent (for icons that must read on any background). Alpha grows by the border.
Image AddOutline(const Image& image, const Color& colour, int width);

} // namespace Engine
