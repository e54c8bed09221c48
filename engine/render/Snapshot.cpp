// Offscreen pictures: framing, the framebuffer round trip and the picture helpers.
#include "engine/render/Snapshot.h"

#include "engine/core/Format.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace Engine {

// Turns scene objects into RGBA pictures and touches up the pixels. World-space vertices are
// gathered from the meshes, a camera pose is fitted around them, and Render draws the renderer's
// world from that pose into an offscreen framebuffer and reads it back. Snapshot keeps the
// framebuffer between calls and rebuilds it when the drawn size changes, so its methods, the
// destructor included, need the GL context current while a target exists. The framing functions
// and the picture helpers make no GL calls; the helpers leave their input alone and return a new
// image.
std::vector<Vec3> RenderPoints(const GameObject& root) {
    std::vector<Vec3> points;
    std::unordered_map<MeshDesc, MeshData, MeshDescHash> meshes;
    for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) {
            continue;
        }
        // Renderers with equal mesh descriptions share one built mesh for the length of this call;
        // only the transform differs between them.
        auto it = meshes.find(renderer->Mesh());
        if (it == meshes.end()) {
            it = meshes.emplace(renderer->Mesh(), BuildMesh(renderer->Mesh())).first;
        }
        const Mat4& model = renderer->GetTransform().LocalToWorld();
        for (const MeshVertex& vertex : it->second.vertices) {
            points.push_back(Vec3(model * Vec4(vertex.position, 1.f)));
        }
    }
    return points;
}

std::optional<Bounds> RenderBounds(const GameObject& root) {
    const std::vector<Vec3> points = RenderPoints(root);
    if (points.empty()) {
        return std::nullopt;
    }
    // Starts from the first point, not from a zero box, which would wrongly pull the world origin
    // into the bounds.
    Bounds bounds{points[0], points[0]};
    for (const Vec3& p : points) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

ViewPose FrameBounds(const Bounds& bounds, Vec2i size, const SnapshotView& view) {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick min or max per axis: i = 5 (binary 101) gives max.x, min.y,
        // max.z.
        corners.push_back({(i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                           (i & 4) ? bounds.max.z : bounds.min.z});
    }
    return FramePoints(corners, size, view);
}

ViewPose FramePoints(const std::vector<Vec3>& points, Vec2i size, const SnapshotView& view) {
    // A near-zero direction cannot be normalized without dividing by about zero, so the camera
    // then looks along +z.
    const Vec3 forward = glm::length(view.direction) > 1e-6f ? glm::normalize(view.direction) : Vec3(0, 0, 1);
    // Looking straight up or down has no "up"; any horizontal axis serves then.
    const Vec3 worldUp = std::abs(forward.y) > 0.999f ? Vec3(0.f, 0.f, 1.f) : Vec3(0.f, 1.f, 0.f);
    ViewPose pose;
    // Kept well below 180 degrees, where the tangent of the half angle used below would grow
    // without bound.
    pose.fieldOfView = std::clamp(view.fieldOfView, 1.f, 170.f);
    pose.rotation = glm::quatLookAtLH(forward, worldUp);
    const Vec3 right = pose.rotation * Vec3(1.f, 0.f, 0.f);
    const Vec3 up = pose.rotation * Vec3(0.f, 1.f, 0.f);
    const float aspect = float(std::max(size.x, 1)) / float(std::max(size.y, 1));
    // The margin is taken from both sides, so 0.06 leaves 0.88 of the picture. The lower limit
    // keeps the tangents above zero, since they are divisors below.
    const float fill = std::clamp(1.f - 2.f * view.margin, 0.05f, 1.f);
    const float tanV = std::tan(glm::radians(pose.fieldOfView) * 0.5f) * fill;
    const float tanH = tanV * aspect;

    // With nothing to frame, the camera stands 5 units back from the world origin and the pose
    // keeps its default near and far planes.
    if (points.empty()) {
        pose.position = -forward * 5.f;
        return pose;
    }
    Vec3 lo = points[0], hi = points[0];
    for (const Vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const std::vector<Vec3>& corners = points;
    // Distance so every corner fits, then slide sideways so the projected box is centred; a few
    // rounds settle it (the slide changes the depths a little).
    Vec3 target = (lo + hi) * 0.5f;
    float distance = 1.f;
    // Each round works out the distance afresh, so it can shrink as well as grow once the target
    // has moved.
    for (int round = 0; round < 4; ++round) {
        distance = 0.01f;
        for (const Vec3& c : corners) {
            const Vec3 q = c - target;
            const float z = glm::dot(q, forward);
            // A point z beyond the target lies at depth distance + z and fits while its sideways
            // offset is at most tan * depth; solved for distance, that is offset / tan - z. With
            // 30 degrees and a margin of 0.06, tanV is about 0.236, so a point 1 unit up at z = 0
            // needs about 4.24.
            distance = std::max(
                {distance, std::abs(glm::dot(q, right)) / tanH - z, std::abs(glm::dot(q, up)) / tanV - z});
        }
        const Vec3 eye = target - forward * distance;
        float loX = 1e9f, hiX = -1e9f, loY = 1e9f, hiY = -1e9f;
        for (const Vec3& c : corners) {
            const Vec3 q = c - eye;
            // The fitted distance can put a point on the view axis right at the eye; the floor
            // avoids dividing by zero there.
            const float depth = std::max(glm::dot(q, forward), 1e-4f);
            const float x = glm::dot(q, right) / depth, y = glm::dot(q, up) / depth;
            loX = std::min(loX, x), hiX = std::max(hiX, x), loY = std::min(loY, y), hiY = std::max(hiY, y);
        }
        // The middle of the projected box is a slope (offset per unit of depth), so multiplying by
        // distance turns it into a world offset at the target's depth.
        target += (right * (loX + hiX) * 0.5f + up * (loY + hiY) * 0.5f) * distance;
    }
    pose.position = target - forward * distance;
    const float radius = glm::length(hi - lo) * 0.5f;
    // The planes bracket a sphere around the points with room to spare: distance 10 and radius 2
    // give near 4 and far 14. The limits keep near positive and far beyond it when the camera is
    // close.
    pose.nearPlane = std::max(0.01f, (distance - radius) * 0.5f);
    pose.farPlane = std::max(pose.nearPlane * 2.f, distance + radius * 2.f);
    return pose;
}

Snapshot::~Snapshot() {
    ReleaseTarget();
}

void Snapshot::ReleaseTarget() {
    // The three names are generated together, so a non-zero framebuffer stands for all of them.
    // Zeroing them afterwards makes a second call harmless.
    if (_framebuffer) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_colour);
        glDeleteRenderbuffers(1, &_depth);
    }
    _framebuffer = _colour = _depth = 0;
    _targetSize = Vec2i(0);
}

bool Snapshot::EnsureTarget(Vec2i size, std::string& error) {
    // Pictures of the same size in a row reuse the target; any other size, even a smaller one,
    // rebuilds it.
    if (_framebuffer && _targetSize == size) {
        return true;
    }
    ReleaseTarget();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (size.x > maxSize || size.y > maxSize) {
        error =
            Format("snapshot: {0}x{1} is larger than this GL context allows ({2})", size.x, size.y, maxSize);
        return false;
    }
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_colour);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Drops the half-made target, so the next call starts anew instead of taking it for a
        // usable one.
        ReleaseTarget();
        error = Format("snapshot: the offscreen framebuffer is incomplete (status 0x{0})", unsigned(status));
        return false;
    }
    _targetSize = size;
    return true;
}

bool Snapshot::Render(const ViewPose& pose, Vec2i size, const SnapshotOptions& options, Image& out,
                      std::string& error) {
    if (!_renderer.Initialized()) {
        error = "snapshot: the renderer has no GL context";
        return false;
    }
    if (size.x <= 0 || size.y <= 0) {
        error = Format("snapshot: {0}x{1} is not a picture size", size.x, size.y);
        return false;
    }
    // The size check and the target use the enlarged size: 256x256 at factor 3 is drawn at
    // 768x768.
    const int factor = std::clamp(options.supersample, 1, 8);
    const Vec2i drawn = size * factor;
    if (!EnsureTarget(drawn, error)) {
        return false;
    }
    // Put the caller's view back afterwards: the override is shared with whoever drives it.
    const ViewPose previous = _renderer.CurrentView();
    const bool hadOverride = _renderer.HasViewOverride();
    _renderer.SetViewOverride(pose);
    _renderer.Render(
        drawn, 0.f,
        RenderTarget{.framebuffer = _framebuffer, .transparent = options.transparent, .overlays = false});
    // ReadPixels is given no framebuffer, so the target is bound around the call; afterwards
    // binding 0 is left, not whatever the caller had bound.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    Image picture = _renderer.ReadPixels(drawn, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Without an earlier override the pose must be cleared, not set back, or the renderer would
    // stay pinned to the view saved above.
    if (hadOverride) {
        _renderer.SetViewOverride(previous);
    } else {
        _renderer.ClearViewOverride();
    }
    // The caller's image is first written here, so a failed call leaves it untouched.
    out = factor > 1 ? Downsample(picture, factor) : std::move(picture);
    if (!options.transparent) {
        for (size_t i = 3; i < out.rgba.size(); i += 4) {
            out.rgba[i] = 255;
        }
    }
    return true;
}

Image Downsample(const Image& image, int factor) {
    Image out;
    // Too small a factor or picture gives back an unchanged copy, which also rules out dividing by
    // zero below.
    if (factor < 1 || image.width < factor || image.height < factor) {
        return image;
    }
    // Whole blocks only: a width of 10 at factor 3 gives 3 columns, and the last source column is
    // dropped.
    out.width = image.width / factor;
    out.height = image.height / factor;
    out.rgba.resize(size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
            for (int sy = 0; sy < factor; ++sy) {
                const uint8_t* p =
                    &image.rgba[(size_t(y * factor + sy) * image.width + size_t(x * factor)) * 4];
                for (int sx = 0; sx < factor; ++sx, p += 4) {
                    const float w = p[3];
                    // One opaque red pixel among three clear ones in a 2x2 block keeps red at 255
                    // (255 * 255 / 255), while alpha becomes 255 / 4, rounded to 64.
                    r += p[0] * w, g += p[1] * w, b += p[2] * w, a += w;
                }
            }
            uint8_t* q = &out.rgba[(size_t(y) * out.width + size_t(x)) * 4];
            const float count = float(factor * factor);
            // A fully transparent block has no weight to divide by and becomes black with alpha 0.
            q[0] = a > 0.f ? uint8_t(std::lround(r / a)) : 0;
            q[1] = a > 0.f ? uint8_t(std::lround(g / a)) : 0;
            q[2] = a > 0.f ? uint8_t(std::lround(b / a)) : 0;
            q[3] = uint8_t(std::lround(a / count));
        }
    }
    return out;
}

Image FillSilhouette(const Image& image, const Color& fill) {
    Image out = image;
    const auto channel = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    const std::array<uint8_t, 3> rgb{channel(fill.x), channel(fill.y), channel(fill.z)};
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        // Fully clear pixels get black instead of the fill, so no colour hides under alpha 0. The
        // fill's own alpha is not used.
        if (out.rgba[i + 3] == 0) {
            out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 0;
            continue;
        }
        std::copy(rgb.begin(), rgb.end(), out.rgba.begin() + std::ptrdiff_t(i));
    }
    return out;
}

Image AddOutline(const Image& image, const Color& colour, int width) {
    if (width <= 0 || image.width <= 0) {
        return image;
    }
    const int w = image.width, h = image.height;
    // Coverage of the outline: the largest alpha within a disc of the given radius.
    std::vector<uint8_t> grown(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t best = 0;
            for (int dy = -width; dy <= width; ++dy) {
                for (int dx = -width; dx <= width; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    // Tests the disc and the picture's edges: at width 2 the offset (1, 1) counts,
                    // as 2 <= 4, but (2, 1) does not, as 5 > 4. The picture is not enlarged, so a
                    // border past its edge is cut off.
                    if (dx * dx + dy * dy > width * width || sx < 0 || sy < 0 || sx >= w || sy >= h) {
                        continue;
                    }
                    best = std::max(best, image.rgba[(size_t(sy) * w + size_t(sx)) * 4 + 3]);
                }
            }
            grown[size_t(y) * w + size_t(x)] = best;
        }
    }
    Image out = image;
    for (size_t i = 0; i < grown.size(); ++i) {
        uint8_t* p = &out.rgba[i * 4];
        const float a = p[3] / 255.f, o = grown[i] / 255.f;
        // Coverage of the picture over the outline: a = 0.5 with o = 1 gives total 1 and an even
        // mix of both colours. Where both are 0 the pixel stays as it was, which also avoids
        // dividing by zero.
        const float total = a + o * (1.f - a);
        if (total <= 0.f) {
            continue;
        }
        // The picture over its outline.
        for (int c = 0; c < 3; ++c) {
            const float under = colour[c] * 255.f;
            p[c] = uint8_t(std::lround((p[c] * a + under * o * (1.f - a)) / total));
        }
        p[3] = uint8_t(std::lround(total * 255.f));
    }
    return out;
}

} // namespace Engine
