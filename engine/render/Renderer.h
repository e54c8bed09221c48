// The OpenGL ES 3.0 forward renderer. Each frame: the sun's shadow map, then the sky, the
// opaque queue (instanced where mesh and material match), the blended queue far to near
// (water, transparent meshes, particles, 3D text), then the overlay passes (the interface) and
// the statistics overlay. Needs a current GL ES 3 context for Initialize and Render only.
//
// The view: SetViewOverride(position, rotation, fov) (virtual cameras) wins; otherwise the
// first enabled Camera component; otherwise a default pose looking down the track.
// Conventions: cameras look along their +z, +x is screen right, +y screen up.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/SdfFont.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class RenderWorld;
class MaterialLibrary;
class Material;
class MeshRenderer;
class GlProgram;
class PostAntiAliasing;

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int visibleObjects = 0;
    int culledObjects = 0;
    int instancedBatches = 0;
    float renderCpuMs = 0.f; // building and submitting this frame's draws
    float frameCpuMs = 0.f;  // the whole frame's CPU time, set by the application loop
    // This thread's CPU time, split: the renderer's own work for the 3D scene (gathering,
    // culling, sorting, batching, filling the instance data), the GL calls that hand it to the
    // driver, and the overlay passes without their GL calls (see DriverTime).
    float prepareCpuMs = 0.f;
    float submitCpuMs = 0.f;
    float overlayOwnCpuMs = 0.f;
    bool sceneCovered = false; // the overlays painted over the whole frame: no 3D scene drawn
};

struct ViewPose {
    Vec3 position{0.f, 6.f, -10.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 50.f; // vertical degrees
    float nearPlane = 0.3f;
    float farPlane = 400.f;
};

// Where and how one frame is drawn. The defaults are the window's frame.
struct RenderTarget {
    unsigned framebuffer = 0; // GL framebuffer name; 0 is the window's
    bool transparent = false; // clear to alpha 0 and leave the sky out (pictures of one thing)
    bool overlays = true;     // run the overlay passes and the statistics overlay
};

class Renderer {
public:
    using OverlayPass = std::function<void(Vec2i drawableSize)>;
    using CoverQuery = std::function<bool(Vec2i drawableSize)>;

    Renderer(RenderWorld& world, MaterialLibrary& materials);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Creates programs and GL objects; false with a message when the context cannot do it.
    // Starts reading the 3D text font on a worker thread; Initialize waits for it (and says
    // what went wrong, as when it reads the font itself). Needs no GL context: the start calls
    // it before the window and the driver come up, which take longer.
    void LoadFontInBackground();
    bool Initialize(std::string& error);
    bool Initialized() const { return _initialized; }

    // Draws the world into the current framebuffer. deltaTime advances animated materials.
    void Render(Vec2i drawableSize, float deltaTime);
    void Render(Vec2i drawableSize, float deltaTime, const RenderTarget& target);

    void SetViewOverride(const Vec3& position, const Quat& rotation, float fieldOfViewDegrees);
    void SetViewOverride(const ViewPose& pose) { _viewOverride = pose; } // near and far planes too
    void ClearViewOverride() { _viewOverride.reset(); }
    bool HasViewOverride() const { return _viewOverride.has_value(); }
    // The view of the last frame (or the one the next frame would use before the first).
    ViewPose CurrentView() const;
    Mat4 ViewProjection(Vec2i drawableSize) const;
    // Pixel (origin top left) where a world point lands; nothing when behind the camera.
    std::optional<Vec2> WorldToScreen(const Vec3& world, Vec2i drawableSize) const;

    // Runs after the 3D scene, before the statistics overlay and the buffer swap, in ascending
    // order. The pass gets the GL state the renderer leaves (blend off, depth test off, the
    // default framebuffer bound, viewport = drawable) and must not rely on anything else.
    void AddOverlayPass(OverlayPass pass, int order = 0);
    // Asked before the 3D scene of a frame that runs the overlays: true when they will paint
    // every pixel opaquely (a veil over a level change), so nothing of the scene would be seen.
    // The scene is then prepared (its meshes and textures uploaded, so the first frame the
    // player sees after the cover builds nothing new) but not drawn; at 720x1280 on a software
    // rasteriser the drawing is most of a frame.
    void SetCoverQuery(CoverQuery query) { _coverQuery = std::move(query); }

    const FrameStats& Stats() const { return _stats; }
    void SetFrameCpuTime(float milliseconds) { _stats.frameCpuMs = milliseconds; }
    bool StatsOverlayVisible() const { return _statsOverlay; }
    void SetStatsOverlayVisible(bool visible) { _statsOverlay = visible; }

    // Reads the current framebuffer (rows top to bottom), opaque unless keepAlpha.
    Image ReadPixels(Vec2i drawableSize, bool keepAlpha = false) const;
    bool SaveScreenshot(const std::filesystem::path& file, Vec2i drawableSize, std::string& error) const;

    const SdfFont& Font() const { return _font; }

    // Edge smoothing of the window's frames: the window's own multisampling where it really
    // blends edges (checked by drawing one at start), otherwise a post pass over the 3D scene,
    // on by default then. Pictures drawn into other targets are left alone.
    bool WindowSmoothsEdges() const { return _windowSmoothsEdges; }
    bool PostAntiAliasingOn() const { return _postAntiAliasingOn; }
    void SetPostAntiAliasing(bool on) { _postAntiAliasingOn = on && _postAntiAliasing != nullptr; }

    // Frees the GL meshes and textures that no renderer in the world uses. Render() does it by
    // itself a little after many renderers have left (a scene unloaded); this is for callers that
    // know better, and for tests.
    void ReleaseUnused();
    size_t MeshCount() const { return _meshes.size(); }
    size_t TextureCount() const { return _textures.size(); }

private:
    struct GpuMesh;
    struct GpuTexture;
    struct FrameContext;
    struct FrameLists;
    struct Blended;
    struct MeshInstance;
    struct MaterialUniforms;
    struct SubmitState;

    GpuMesh& MeshFor(const MeshDesc& desc);
    unsigned TextureFor(const std::string& contentPath);
    // A frame is prepared whole (no GL calls but first-time mesh and texture uploads), then
    // submitted: the instance data of all its draws goes to the driver in one upload.
    void Gather(FrameContext& frame);
    void PrepareShadows(FrameContext& frame);
    void PrepareOpaque(FrameContext& frame);
    void PrepareBlended(FrameContext& frame);
    void AppendMeshInstances(FrameContext& frame, const MeshInstance* instances, size_t count,
                             bool transparent, GpuMesh* mesh);
    uint32_t MaterialUniformsFor(FrameContext& frame, const Material& material,
                                 const class PropertySet* block);
    void PrepareParticles(FrameContext& frame, class ParticleSystem& system);
    void PrepareText(FrameContext& frame, class TextLabel& label);
    // False when the driver cannot render into it (said once; shadows stay off).
    bool EnsureShadowMap();
    void SubmitShadows(FrameContext& frame);
    void DrawSky(FrameContext& frame);
    void SubmitMeshDraw(FrameContext& frame, SubmitState& state, size_t draw);
    void SubmitBlended(FrameContext& frame, SubmitState& state);
    void SubmitParticles(FrameContext& frame, size_t draw);
    void SubmitText(FrameContext& frame, size_t draw);
    void DrawStatsOverlay(Vec2i drawableSize);
    void DrawScreenText(const std::string& text, Vec2 pixel, float height, Vec2i drawableSize,
                        const Color& color);
    void BindLightingUniforms(GlProgram& program, FrameContext& frame, SubmitState& state);
    void BindMaterialUniforms(GlProgram& program, const MaterialUniforms& values);

    RenderWorld& _world;
    MaterialLibrary& _materials;
    bool _initialized = false;
    std::optional<ViewPose> _viewOverride;
    ViewPose _lastView;
    std::vector<std::pair<int, OverlayPass>> _overlays;
    CoverQuery _coverQuery;
    FrameStats _stats;
    bool _statsOverlay = false;
    float _time = 0.f;
    SdfFont _font;
    bool _fontFailed = false;
    struct FontLoad {
        SdfFont font;
        bool loaded = false;
        std::string error;
    };
    std::future<FontLoad> _fontLoading;

    std::unique_ptr<GlProgram> _lit, _shadow, _sky, _water, _particle, _text;
    std::unordered_map<MeshDesc, std::unique_ptr<GpuMesh>, MeshDescHash> _meshes;
    std::unordered_map<std::string, std::unique_ptr<GpuTexture>> _textures;
    unsigned _instanceBuffer = 0;
    unsigned _dynamicVao = 0, _dynamicVbo = 0, _dynamicIbo = 0;
    unsigned _quadVao = 0, _quadVbo = 0;
    unsigned _emptyVao = 0;
    unsigned _shadowFbo = 0, _shadowTexture = 0;
    int _shadowSize = 2048;
    bool _shadowMapFailed = false;
    unsigned _whiteTexture = 0, _fontTexture = 0;
    std::unique_ptr<FrameLists> _lists;
    std::unique_ptr<PostAntiAliasing> _postAntiAliasing;
    bool _postAntiAliasingOn = false;
    bool _windowSmoothsEdges = false;
    uint64_t _sweptRemovals = 0;
    int _sweepCountdown = -1; // frames until the pending sweep, -1 when none is pending
};

} // namespace Engine
