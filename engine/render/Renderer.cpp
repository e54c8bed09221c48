// The forward renderer.
//
// [SECTION] GL objects: meshes, textures, the instance buffer
// [SECTION] View and light
// [SECTION] Frame: gathering, preparing, then submitting shadows, sky, opaque, blended
// [SECTION] Particles and text
// [SECTION] Overlays, statistics, screenshots
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DriverTime.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostAntiAliasing.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <unordered_set>

namespace Engine {

namespace {

// Floats per instance in the frame's instance buffer. Meshes: the model matrix, the colour, and
// the emission with whether the instance receives shadows in its fourth value. Shadow casters:
// the model matrix. Particles: centre and size, then colour.
constexpr int kInstanceFloats = 24;
constexpr int kShadowInstanceFloats = 16;
constexpr int kParticleFloats = 8;
// These numbers also index SubmitState::unitTexture, which has four entries, so a unit numbered 4
// or higher needs that array to grow. The shadow map has a unit of its own, so it stays bound
// while materials change the textures on the others.
constexpr GLuint kUnitMain = 0, kUnitShadow = 1, kUnitDist = 2, kUnitAtlas = 3;

// Our cameras look along +z with +x to the right; GL looks along -z. Mirroring z keeps +x on
// the right of the screen, and flips the winding of front faces (glFrontFace(GL_CW) below).
Mat4 ViewMatrix(const ViewPose& pose) {
    // Rotates first, then moves: the camera's pose as a local-to-world matrix, without scale. Its
    // inverse takes world points into camera space.
    const Mat4 world = glm::translate(Mat4(1.f), pose.position) * glm::mat4_cast(pose.rotation);
    // The mirror is applied after the inverse. A point 5 units in front of the camera is at z = 5
    // in camera space and leaves here at z = -5, which is the side glm::perspective treats as
    // visible.
    return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
}

// The field of view is vertical and in degrees; the width follows from the aspect, so 1920x1080
// gives about 1.78. A height of zero falls back to a square aspect instead of dividing by zero.
Mat4 Projection(const ViewPose& pose, Vec2i size) {
    const float aspect = size.y > 0 ? float(size.x) / float(size.y) : 1.f;
    // The far plane is kept at least 0.01 beyond the near one, because equal planes would make the
    // projection divide by zero.
    return glm::perspective(glm::radians(pose.fieldOfView), aspect, pose.nearPlane,
                            std::max(pose.farPlane, pose.nearPlane + 0.01f));
}

} // namespace

// One piece (see ToUnitMesh) of one renderer's mesh: the unit mesh moved and stretched into place.
struct Renderer::MeshInstance {
    // Borrowed from the RenderWorld for the length of the frame, not owned. The scale and offset
    // below are in the renderer's local space, ahead of its transform.
    MeshRenderer* renderer = nullptr;
    Vec3 scale{1.f};
    Vec3 offset{0.f};
};

namespace {

// The instance's model matrix: its transform with the unit piece moved and stretched into place.
void WriteInstanceModel(const Mat4& world, const Vec3& scale, const Vec3& offset, float* out) {
    Mat4 model = world;
    // The offset has to come before the scaling below, while the columns still hold the renderer's
    // own axes. With a world scale of 2 on x, an offset of 0.5 moves the piece by 1 unit; a piece
    // scale of 3 then makes the axis 6 long. In the other order the offset would be multiplied by
    // the piece scale too.
    model[3] += model[0] * offset.x + model[1] * offset.y + model[2] * offset.z;
    model[0] *= scale.x;
    model[1] *= scale.y;
    model[2] *= scale.z;
    // glm stores matrices by column, so the 16 floats are four columns in a row, the layout that
    // BindInstanceAttributes reads as four vec4 attributes.
    std::copy_n(glm::value_ptr(model), 16, out);
}

// The names looked up per instance, made once: a lookup by a literal would build a string each time.
const std::string kColorName = "_Color";
const std::string kEmissionName = "_Emission";

// What a property block may hold and still share an instanced draw: the values that travel in
// the instance data. Anything else becomes uniforms of its own draw.
bool InstanceableBlock(const MaterialPropertyBlock& block) {
    // An empty block passes. One other property is enough to refuse the whole block, even if it
    // also holds a colour.
    for (const auto& [name, value] : block.Properties()) {
        if (name != kColorName && name != kEmissionName) {
            return false;
        }
    }
    return true;
}

void SetVec4(GlProgram& p, const char* name, const Vec4& v) {
    // glUniform calls act on the program in use, so this helper and the two below need p.Use() to
    // have been called first.
    glUniform4fv(p.Uniform(name), 1, glm::value_ptr(v));
}
void SetVec3(GlProgram& p, const char* name, const Vec3& v) {
    glUniform3fv(p.Uniform(name), 1, glm::value_ptr(v));
}
void SetMat4(GlProgram& p, const char* name, const Mat4& m) {
    // No transpose is asked for, since glm and GL both store matrices by column.
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// Marks "nothing bound yet" in SubmitState. Zero would not do: it is the first index into the
// uniforms list, and a valid argument to glBindTexture.
constexpr uint32_t kNone = ~0u;

} // namespace

// GL objects of one unit mesh, owned through a unique_ptr in the mesh cache. Its address therefore
// stays the same when the cache grows, which the draw lists rely on as they hold GpuMesh pointers
// for the whole frame. A copy would delete the same GL names twice.
struct Renderer::GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Vec3 boundsMin{0.f}, boundsMax{0.f};
    // Calls GL, so the context must be current wherever a cache entry is dropped. GL ignores names
    // that are still zero.
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

struct Renderer::GpuTexture {
    // Stays zero when the image could not be loaded. Such an entry still sits in the cache and is
    // handed out as "no texture".
    GLuint handle = 0;
    ~GpuTexture() { glDeleteTextures(1, &handle); }
};

struct Renderer::Blended {
    enum class Kind { Mesh, Particles, Text } kind;
    // The type behind the pointer is given by kind, and PrepareBlended casts it back accordingly.
    // For a mesh the piece carries the renderer, and the pointer is not read.
    void* item;
    MeshInstance piece{}; // of a mesh
};

// A material's uniform values for one draw, looked up while preparing the frame.
struct Renderer::MaterialUniforms {
    // Tells which group below is filled in. MaterialUniformsFor leaves the other group at its
    // defaults, and BindMaterialUniforms sends the matching group alone.
    bool water = false;
    // Lit and unlit
    Vec4 tiling{1.f, 1.f, 0.f, 0.f};
    Vec4 groundTop{0.f}, groundSide{0.f};
    float glossiness = 0.f, rimScale = 1.f, edgeDarken = 0.f;
    bool unlit = false;
    // Texture handles, here and in the water group, are zero when the material has none;
    // SubmitMeshDraw then binds the white texture in their place.
    unsigned mainTexture = 0;
    // Water
    Vec4 waterColor{0.f}, borderColor{0.f}, waterTiling{0.f}, distTiling{0.f}, moveDirection{0.f};
    float textureVisibility = 0.f, waterHeight = 0.f, waterDeep = 0.f, waterDepth = 0.f, waterMinAlpha = 0.f,
          borderWidth = 0.f;
    unsigned waterTexture = 0, distTexture = 0;
};

// What the GL state already holds while a frame is submitted, so that draws in a row that
// share a program, a material or a texture do not set them again.
struct Renderer::SubmitState {
    const GlProgram* program = nullptr;
    // Indices into the frame's uniforms list, one for each program. GL keeps uniform values in the
    // program object, so a switch from lit to water and back does not lose what the lit program
    // was given.
    uint32_t litUniforms = kNone, waterUniforms = kNone;
    // Holds true as long as texture binds either go through BindTexture or are written here by
    // hand, as SubmitBlended does for the font atlas. An unrecorded bind would make a later draw
    // skip a bind it needs.
    std::array<unsigned, 4> unitTexture{kNone, kNone, kNone, kNone};
    void BindTexture(GLuint unit, unsigned handle) {
        if (unitTexture[unit] != handle) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, handle);
            unitTexture[unit] = handle;
        }
    }
};

// The frame's lists, kept between frames for their storage.
struct Renderer::FrameLists {
    // Gathered
    std::vector<MeshInstance> visibleOpaque;
    // The mesh comes first in the pair because PrepareShadows sorts on it to bring casters of one
    // mesh together.
    std::vector<std::pair<GpuMesh*, MeshInstance>> casters;
    // DrawItem::index points into visibleOpaque for these and into blended for the list below, so
    // sorting moves the small items and leaves the instances where they are.
    std::vector<DrawItem> opaqueItems;
    std::vector<DrawItem> blendedItems;
    std::vector<Blended> blended;

    // Prepared: every draw of the frame, with its instances in one buffer (offsets in floats).
    struct ShadowDraw {
        GpuMesh* mesh;
        // first counts floats into the instance buffer, while count is a number of instances. The
        // same goes for mesh and particle draws.
        uint32_t first, count;
    };
    struct MeshDraw {
        GpuMesh* mesh;
        uint32_t first, count;
        uint32_t uniforms; // into `uniforms`
        bool water;
        bool transparent;
        EBlendMode blend;
    };
    struct ParticleDraw {
        ParticleSystem* system;
        uint32_t first, count;
    };
    struct TextDraw {
        TextLabel* label;
        // Unlike the other draws, this one counts in indices into textIndices, since text has no
        // instance data.
        uint32_t firstIndex, count;
    };
    enum class BlendedKind : uint8_t { Mesh, Particles, Text };
    std::vector<ShadowDraw> shadowDraws;
    std::vector<MeshDraw> meshDraws; // the opaque ones first
    std::vector<ParticleDraw> particleDraws;
    std::vector<TextDraw> textDraws;
    // The number indexes meshDraws, particleDraws or textDraws, depending on the kind beside it.
    std::vector<std::pair<BlendedKind, uint32_t>> blendedDraws; // in drawing order
    std::vector<MaterialUniforms> uniforms;
    // Keyed by the material's address and emptied with the other lists, so a material changed
    // between frames has its values looked up afresh.
    std::unordered_map<const Material*, uint32_t> uniformsOfMaterial; // without a property block
    std::vector<DrawBatch> batches;
    std::vector<MeshInstance> run;
    std::vector<float> instances;
    std::vector<float> textVertices;
    std::vector<uint32_t> textIndices;

    // Clearing a vector keeps its capacity, so once the lists have grown to the size of the scene
    // a frame reuses that memory. The entries point at renderers, labels and GPU meshes they do
    // not own, so they are dropped before the next frame is gathered.
    void Clear() {
        visibleOpaque.clear();
        casters.clear();
        opaqueItems.clear();
        blendedItems.clear();
        blended.clear();
        shadowDraws.clear();
        meshDraws.clear();
        particleDraws.clear();
        textDraws.clear();
        blendedDraws.clear();
        uniforms.clear();
        uniformsOfMaterial.clear();
        batches.clear();
        run.clear();
        instances.clear();
        textVertices.clear();
        textIndices.clear();
    }
};

struct Renderer::FrameContext {
    FrameLists& lists;
    Vec2i size{0};
    ViewPose pose;
    Mat4 view{1.f}, projection{1.f}, viewProjection{1.f};
    Vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    Frustum frustum;
    // These defaults hold when the world has no active light. The same scheme covers the fog,
    // ambient and rim values below when there is no active environment.
    Vec3 towardsLight{0.3f, 0.8f, -0.4f};
    Vec3 lightColor{1.f};
    // Zero switches the shadow pass off: PrepareShadows and SubmitShadows both return at once, and
    // the lit programs receive zero as their shadow strength.
    float shadowStrength = 0.f;
    float shadowDistance = 60.f;
    bool shadows = false;
    Mat4 lightViewProjection{1.f};
    bool fog = false;
    Color fogColor{0.7f, 0.8f, 0.9f, 1.f};
    float fogStart = 65.f, fogEnd = 300.f;
    Color ambientSky{0.6f, 0.65f, 0.75f, 1.f}, ambientGround{0.35f, 0.3f, 0.28f, 1.f};
    Color rimColor{1.f};
    float rimStrength = 0.2f;
    Material* sky = nullptr;
    // Number of entries at the front of meshDraws that are opaque. PrepareOpaque sets it before
    // PrepareBlended appends its meshes behind them.
    size_t opaqueDraws = 0;
    // One flag for each program that takes lighting uniforms. They start false with each new
    // frame, so the first draw of a program sends it the frame's camera, light and fog.
    bool litLightingSet = false, waterLightingSet = false;
};

// Makes no GL calls, so a Renderer can be made before there is a context. The world and the
// materials are held by reference and must outlive it.
Renderer::Renderer(RenderWorld& world, MaterialLibrary& materials)
    : _world(world), _materials(materials), _lists(std::make_unique<FrameLists>()) {}

Renderer::~Renderer() {
    if (!_initialized) {
        return;
    }
    // Dropping the entries deletes their GL objects, so the context has to be current here, as it
    // must be for the calls below. A shadow texture that was not created has the name zero, which
    // GL skips.
    _meshes.clear();
    _textures.clear();
    GLuint buffers[] = {_instanceBuffer, _dynamicVbo, _dynamicIbo, _quadVbo};
    glDeleteBuffers(4, buffers);
    GLuint arrays[] = {_dynamicVao, _quadVao, _emptyVao};
    glDeleteVertexArrays(3, arrays);
    GLuint textures[] = {_shadowTexture, _whiteTexture, _fontTexture};
    glDeleteTextures(3, textures);
    glDeleteFramebuffers(1, &_shadowFbo);
}

void Renderer::LoadFontInBackground() {
    // Has an effect once, and only before Initialize: a second call finds the pending future, and
    // a later one finds the renderer initialized.
    if (_initialized || _fontLoading.valid()) {
        return;
    }
    // The content root is copied into the lambda, so the worker does not reach into the material
    // library. The font and its error text come back by value and are picked up by Initialize,
    // which also uploads the atlas, as GL calls need the thread that has the context.
    _fontLoading = std::async(std::launch::async, [root = _materials.ContentRoot()] {
        FontLoad load;
        load.loaded = load.font.LoadDefault(root, load.error);
        return load;
    });
}

// Needs a current GL context, and returns true at once when already done. A missing context or a
// program that does not build is fatal and fills error; a missing font or smoothing pass is logged
// and the renderer goes on without it.
bool Renderer::Initialize(std::string& error) {
    if (_initialized) {
        return true;
    }
    // Without a current context glGetString returns null, which makes it a cheap test before the
    // first real GL call.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        error = "no current OpenGL ES context";
        return false;
    }
    struct ProgramSource {
        std::unique_ptr<GlProgram>* slot;
        const char* name;
        const char* vs;
        const char* fs;
    };
    using namespace ShaderSources;
    const ProgramSource programs[] = {
        {&_lit, "Lit", LitVertex, LitFragment},
        {&_shadow, "Shadow", ShadowVertex, ShadowFragment},
        {&_sky, "Sky", SkyVertex, SkyFragment},
        {&_water, "Water", WaterVertex, WaterFragment},
        {&_particle, "Particle", ParticleVertex, ParticleFragment},
        {&_text, "Text", TextVertex, TextFragment},
    };
    for (const auto& p : programs) {
        *p.slot = std::make_unique<GlProgram>();
        if (!(*p.slot)->Build(p.name, p.vs, p.fs, error)) {
            return false;
        }
    }

    glGenBuffers(1, &_instanceBuffer);
    glGenVertexArrays(1, &_emptyVao);

    // Text quads: position (3) and uv (2), rebuilt per label.
    glGenVertexArrays(1, &_dynamicVao);
    glGenBuffers(1, &_dynamicVbo);
    glGenBuffers(1, &_dynamicIbo);
    // The attribute layout and the element buffer set below are recorded in this vertex array, so
    // drawing text later takes no more than binding it.
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
    glEnableVertexAttribArray(0);
    // Five floats make a vertex of 20 bytes, with the uv starting at byte 12. BuildTextQuads
    // writes its vertices in this order, and the two must change together.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    // The element buffer belongs to the bound vertex array, unlike the array buffer. Code that
    // refills the text buffers therefore binds _dynamicVao first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _dynamicIbo);

    // Particle corners, drawn instanced.
    const float corners[] = {-1.f, -1.f, 1.f, -1.f, 1.f, 1.f, -1.f, -1.f, 1.f, 1.f, -1.f, 1.f};
    glGenVertexArrays(1, &_quadVao);
    glGenBuffers(1, &_quadVbo);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Two triangles spanning -1 to 1, six vertices without an index buffer. The per-particle
    // attributes are added to this vertex array by BindParticleAttributes, since their offset
    // differs from draw to draw.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);

    const uint8_t white[] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. A texture with a single level counts as
    // incomplete under it and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    std::string fontError;
    bool fontLoaded = false;
    // get() waits for the worker if it is still loading, and leaves the future empty. Without a
    // background load the font is read here, on this thread.
    if (_fontLoading.valid()) {
        FontLoad load = _fontLoading.get();
        fontLoaded = load.loaded;
        fontError = std::move(load.error);
        if (fontLoaded) {
            _font = std::move(load.font);
        }
    } else {
        fontLoaded = _font.LoadDefault(_materials.ContentRoot(), fontError);
    }
    if (fontLoaded) {
        glGenTextures(1, &_fontTexture);
        glBindTexture(GL_TEXTURE_2D, _fontTexture);
        // The atlas has one byte for each pixel and tightly packed rows. Under GL's default
        // alignment of 4, a row of 510 bytes would be read as 512 and the glyphs would come out
        // slanted. The default is put back after the upload.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _font.AtlasWidth(), _font.AtlasHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, _font.Atlas().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        // Text is decoration; the game still runs without it.
        Log::Error("3D text and the statistics overlay are off: {0}", fontError);
        _fontFailed = true;
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    auto post = std::make_unique<PostAntiAliasing>();
    std::string postError;
    if (post->Initialize(postError)) {
        _windowSmoothsEdges = post->WindowSmoothsEdges();
        // The pass is kept only when it initialized, and it is switched on only when the window
        // does not smooth edges itself. So _postAntiAliasingOn being true implies that the pointer
        // is set.
        _postAntiAliasing = std::move(post);
        _postAntiAliasingOn = !_windowSmoothsEdges;
    } else {
        // Smooth edges are a nicety: without the pass the frames are still drawn.
        Log::Warning("Edge smoothing pass unavailable: {0}", postError);
    }
    Log::Info("Renderer: {0} on {1}; edges smoothed by {2}", version,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              _windowSmoothsEdges ? "multisampling" : (_postAntiAliasingOn ? "the post pass" : "nothing"));
    // Set last: until then Render returns without touching GL, and the destructor leaves the GL
    // names alone.
    _initialized = true;
    return true;
}

// [SECTION] GL objects: meshes, textures, the instance buffer

Renderer::GpuMesh& Renderer::MeshFor(const MeshDesc& desc) {
    // Meshes are built on first use and shared by everything with the same description. Gather
    // passes unit pieces, so boxes of different sizes can share one entry if their unit mesh is
    // the same. The reference stays valid until ReleaseUnused drops the entry.
    auto it = _meshes.find(desc);
    if (it != _meshes.end()) {
        return *it->second;
    }
    const MeshData data = BuildMesh(desc);
    auto mesh = std::make_unique<GpuMesh>();
    mesh->indexCount = GLsizei(data.indices.size());
    mesh->boundsMin = data.boundsMin;
    mesh->boundsMax = data.boundsMax;
    glGenVertexArrays(1, &mesh->vao);
    glGenBuffers(1, &mesh->vbo);
    glGenBuffers(1, &mesh->ibo);
    glBindVertexArray(mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Bound while the mesh's vertex array is, so the vertex array remembers it and a draw need not
    // bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Without this, a later bind of another element buffer would replace the one recorded for this
    // mesh.
    glBindVertexArray(0);
    // Taken before the unique_ptr is moved into the cache. The move hands over ownership and
    // leaves the mesh itself where it is.
    GpuMesh& ref = *mesh;
    _meshes.emplace(desc, std::move(mesh));
    return ref;
}

unsigned Renderer::TextureFor(const std::string& contentPath) {
    // Zero stands for "no texture" throughout, both for an empty path and for an image that failed
    // to load.
    if (contentPath.empty()) {
        return 0;
    }
    auto it = _textures.find(contentPath);
    if (it != _textures.end()) {
        return it->second->handle;
    }
    auto texture = std::make_unique<GpuTexture>();
    Image image;
    std::string error;
    if (LoadImageFile(_materials.ContentRoot() / contentPath, image, error)) {
        glGenTextures(1, &texture->handle);
        glBindTexture(GL_TEXTURE_2D, texture->handle);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        // The minifying filter below blends between mipmap levels, so the whole chain has to
        // exist.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        Log::Error("{0} (texture of a material)", error); // once: the empty entry is cached
    }
    const unsigned handle = texture->handle;
    _textures.emplace(contentPath, std::move(texture));
    return handle;
}

namespace {
// The content paths of the textures a renderer draws with (see BindMaterialUniforms).
template <class F> void ForEachTexture(MeshRenderer& renderer, F&& f) {
    const Material& material = *renderer.SharedMaterial();
    const MaterialPropertyBlock& block = renderer.PropertyBlock();
    // Has to list the texture names that MaterialUniformsFor looks up. One missing here would be
    // freed by each sweep and loaded from disk again at the next draw that wants it.
    for (const char* name : {"_MainTex", "_WaterTex", "_DistTex"}) {
        // The block's texture wins over the material's, the same order as in MaterialUniformsFor.
        // With a different order the sweep would keep the wrong file and drop the one being drawn.
        std::string path = block.Empty() ? std::string() : block.GetTexture(name);
        if (path.empty()) {
            path = material.GetTexture(name);
        }
        if (!path.empty()) {
            f(path);
        }
    }
}

// A sweep waits for this many removals, then this many frames, so that the scene loaded after
// an unload has joined by then and its meshes are not freed only to be built again.
constexpr uint64_t kRemovalsBeforeSweep = 256;
constexpr int kFramesBeforeSweep = 30;
} // namespace

void Renderer::ReleaseUnused() {
    // Collects what the world's renderers still refer to, whether on screen or not, then drops the
    // rest of both caches. Must not run between Gather and the last draw of a frame, as the draw
    // lists hold GpuMesh pointers and texture handles; Render calls it before it gathers.
    std::unordered_set<MeshDesc, MeshDescHash> meshes;
    std::unordered_set<std::string> textures;
    for (MeshRenderer* renderer : _world.MeshRenderers()) {
        // The cache is keyed by unit pieces, not by the renderer's own description, so the mesh is
        // split here in the same way as in Gather.
        for (const UnitMesh& piece : ToUnitMesh(renderer->Mesh())) {
            meshes.insert(piece.unit);
        }
        ForEachTexture(*renderer, [&](const std::string& path) { textures.insert(path); });
    }
    std::erase_if(_meshes, [&](const auto& entry) { return !meshes.contains(entry.first); });
    std::erase_if(_textures, [&](const auto& entry) { return !textures.contains(entry.first); });
    // Counting starts again from the present number of removals, and -1 disarms the countdown.
    _sweptRemovals = _world.MeshRemovals();
    _sweepCountdown = -1;
}

namespace {
// Points the per-instance attributes of the bound VAO at the frame's instance buffer, from the
// given float: meshes read the model matrix, colour and emission, shadow casters the matrix only.
void BindInstanceAttributes(size_t firstFloat, bool shaded) {
    const GLsizei stride = GLsizei((shaded ? kInstanceFloats : kShadowInstanceFloats) * sizeof(float));
    // GL takes a byte offset into the bound buffer in the guise of a pointer. With firstFloat 48,
    // the colour of a shaded instance starts at (48 + 16) * 4 = 256 bytes. OpenGL ES 3.0 has no
    // draw call that starts at a given instance, so the attributes are pointed anew for each draw.
    const auto at = [&](size_t f) { return reinterpret_cast<void*>((firstFloat + f) * sizeof(float)); };
    for (GLuint i = 0; i < 4; ++i) {
        // A matrix attribute takes up four locations, here 3 to 6, one for each column. The
        // divisor of 1 makes it advance once per instance instead of once per vertex.
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, at(i * 4));
        glVertexAttribDivisor(3 + i, 1);
    }
    for (GLuint i = 0; i < 2; ++i) {
        if (shaded) {
            glEnableVertexAttribArray(7 + i);
            glVertexAttribPointer(7 + i, 4, GL_FLOAT, GL_FALSE, stride, at(16 + i * 4));
            glVertexAttribDivisor(7 + i, 1);
        } else {
            // A mesh has one vertex array for both passes. Colour and emission left enabled from a
            // shaded draw would be fetched at offsets that mean nothing in the shadow pass, so
            // they are switched off here and on again by the next shaded draw.
            glDisableVertexAttribArray(7 + i);
        }
    }
}

void BindParticleAttributes(size_t firstFloat) {
    // Particles use locations 3 and 7, with a stride of 8 floats or 32 bytes. The buffer that
    // holds them must be bound before the call, because glVertexAttribPointer records the buffer
    // bound at that moment.
    const GLsizei stride = GLsizei(kParticleFloats * sizeof(float));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(firstFloat * sizeof(float)));
    glVertexAttribDivisor(3, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>((firstFloat + 4) * sizeof(float)));
    glVertexAttribDivisor(7, 1);
}
} // namespace

// [SECTION] View and light

void Renderer::SetViewOverride(const Vec3& position, const Quat& rotation, float fieldOfViewDegrees) {
    // Starts from the present view so that the near and far planes carry over, from the active
    // camera or from an earlier override.
    ViewPose pose = CurrentView();
    pose.position = position;
    pose.rotation = rotation;
    // At 180 degrees the tangent of half the angle has no finite value, and at 0 the projection
    // would divide by zero.
    pose.fieldOfView = std::clamp(fieldOfViewDegrees, 1.f, 179.f);
    _viewOverride = pose;
}

ViewPose Renderer::CurrentView() const {
    ViewPose pose;
    if (_viewOverride) {
        pose = *_viewOverride;
    } else {
        // An override comes first, then the first active camera in the world's order. With
        // neither, the default pose is used, tilted by 20 degrees about x.
        for (Camera* camera : _world.Cameras()) {
            if (camera->IsActiveAndEnabled()) {
                const Transform& t = camera->GetTransform();
                pose.position = t.Position();
                pose.rotation = t.Rotation();
                pose.fieldOfView = camera->FieldOfView;
                pose.nearPlane = camera->Near;
                pose.farPlane = camera->Far;
                return pose;
            }
        }
        pose.rotation = QuatFromEulerDegrees({20.f, 0.f, 0.f});
    }
    return pose;
}

Mat4 Renderer::ViewProjection(Vec2i size) const {
    const ViewPose pose = CurrentView();
    // Read from right to left: world to camera space, then to clip space. It depends on the size
    // through the aspect alone.
    return Projection(pose, size) * ViewMatrix(pose);
}

// Gives pixels from the top-left corner. A point in front of the camera but beyond an edge still
// gets a position, outside 0 to size, so callers that need it on screen must check.
std::optional<Vec2> Renderer::WorldToScreen(const Vec3& world, Vec2i size) const {
    const Vec4 clip = ViewProjection(size) * Vec4(world, 1.f);
    // w is the distance along the viewing direction. At or behind the camera the division would
    // blow up or mirror the point onto the screen, so there is no answer.
    if (clip.w <= 1e-5f) {
        return std::nullopt;
    }
    const Vec3 ndc = Vec3(clip) / clip.w;
    // GL's y grows upwards and the result's grows downwards. For 800x600, a point at (0, 0.5)
    // lands on x = 400 and y = (1 - 0.75) * 600 = 150.
    return Vec2((ndc.x * 0.5f + 0.5f) * float(size.x), (1.f - (ndc.y * 0.5f + 0.5f)) * float(size.y));
}

// [SECTION] Frame: gathering, preparing, then submitting shadows, sky, opaque, blended

void Renderer::Render(Vec2i size, float deltaTime) {
    Render(size, deltaTime, RenderTarget{});
}

void Renderer::Render(Vec2i size, float deltaTime, const RenderTarget& target) {
    if (!_initialized || size.x <= 0 || size.y <= 0) {
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    const double cpuStarted = DriverTime::ThreadCpuMs();
    // The negative countdown means no sweep is pending, so further removals during the wait do not
    // start it over.
    if (_sweepCountdown < 0 && _world.MeshRemovals() - _sweptRemovals >= kRemovalsBeforeSweep) {
        _sweepCountdown = kFramesBeforeSweep;
    }
    // Armed with 30 and counted down from this same frame on, the test first meets 0 thirty frames
    // later. The decrement then leaves -1, so the sweep runs once.
    if (_sweepCountdown >= 0 && _sweepCountdown-- == 0) {
        ReleaseUnused();
    }
    _time += deltaTime;
    // frameCpuMs is not measured in this method, so it is carried across the reset; the other
    // figures start again from their defaults.
    const float frameCpu = _stats.frameCpuMs;
    _stats = FrameStats{};
    _stats.frameCpuMs = frameCpu;

    _lists->Clear();
    FrameContext frame{*_lists};
    frame.size = size;
    frame.pose = CurrentView();
    _lastView = frame.pose;
    frame.view = ViewMatrix(frame.pose);
    frame.projection = Projection(frame.pose, size);
    frame.viewProjection = frame.projection * frame.view;
    frame.cameraRight = frame.pose.rotation * Vec3(1.f, 0.f, 0.f);
    frame.cameraUp = frame.pose.rotation * Vec3(0.f, 1.f, 0.f);
    frame.cameraForward = frame.pose.rotation * Vec3(0.f, 0.f, 1.f);
    frame.frustum = Frustum::FromMatrix(frame.viewProjection);
    // The query is asked only when the overlays will be drawn and there is at least one, since
    // they are what would hide the scene.
    const bool covered = target.overlays && !_overlays.empty() && _coverQuery && _coverQuery(size);

    // The first active environment decides and the loop stops there; others are ignored. The
    // lights below are handled in the same way.
    for (RenderEnvironment* env : _world.Environments()) {
        if (!env->IsActiveAndEnabled()) {
            continue;
        }
        frame.fog = env->Fog;
        frame.fogColor = env->FogColor;
        frame.fogStart = env->FogStart;
        frame.fogEnd = env->FogEnd;
        frame.ambientSky = env->AmbientSky;
        frame.ambientGround = env->AmbientGround;
        frame.rimColor = env->RimColor;
        frame.rimStrength = env->RimStrength;
        frame.sky = env->SkyMaterial().get();
        break;
    }
    for (DirectionalLight* light : _world.Lights()) {
        if (!light->IsActiveAndEnabled()) {
            continue;
        }
        // Forward is the way the light travels, so it is negated to point from a surface towards
        // the light, which is what the shaders and the shadow camera are given.
        frame.towardsLight = -glm::normalize(light->GetTransform().Forward());
        frame.lightColor = Vec3(light->LightColor) * light->Intensity;
        frame.shadows = light->Shadows;
        frame.shadowStrength = light->Shadows ? light->ShadowStrength : 0.f;
        frame.shadowDistance = light->ShadowDistance;
        break;
    }

    // Each step leans on the one before: Gather fills the lists, shadows take the front of the
    // instance buffer, and opaque draws must be complete before blended ones are appended. Covered
    // frames go through this as well, so the meshes and textures of the hidden scene are already
    // loaded when it appears.
    Gather(frame);
    PrepareShadows(frame);
    PrepareOpaque(frame);
    PrepareBlended(frame);
    const double prepared = DriverTime::ThreadCpuMs();
    _stats.prepareCpuMs = float(prepared - cpuStarted);

    if (covered) {
        // The overlays paint every pixel; the clear only gives the frame defined contents.
        _stats.sceneCovered = true;
        DriverTime::Scope driver;
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, size.x, size.y);
        // glClear obeys the write masks, so a mask left off by earlier code would keep the old
        // contents.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    } else {
        DriverTime::Scope driver;
        // Before anything binds: the lit programs sample the map even on frames without
        // shadows (the driver's program variant depends on the texture on that unit).
        EnsureShadowMap();
        // Starts out knowing nothing, and is made after EnsureShadowMap, which binds textures
        // without telling it.
        SubmitState state;
        FrameLists& lists = frame.lists;
        // Fresh storage every frame: rewriting a buffer that queued draws still read would make
        // the driver wait for them.
        if (!lists.instances.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lists.instances.size() * sizeof(float)),
                         lists.instances.data(), GL_STREAM_DRAW);
        }
        if (!lists.textIndices.empty()) {
            // The vertex array comes first because the element buffer upload below goes to
            // whichever buffer it has recorded.
            glBindVertexArray(_dynamicVao);
            glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lists.textVertices.size() * sizeof(float)),
                         lists.textVertices.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(lists.textIndices.size() * sizeof(uint32_t)),
                         lists.textIndices.data(), GL_STREAM_DRAW);
            glBindVertexArray(0);
        }
        // Comes before the scene's framebuffer is bound, since it switches framebuffer and
        // viewport, and the lit programs sample its result. It may also set the shadow strength to
        // zero, which has to happen before the lighting uniforms are sent.
        SubmitShadows(frame);

        // Window frames without multisampling go through the edge smoothing pass.
        unsigned sceneFramebuffer = target.framebuffer;
        if (_postAntiAliasingOn && target.framebuffer == 0 && !target.transparent) {
            // Begin returns the framebuffer to draw into. On zero the scene goes straight to the
            // target, and the comparison further down then skips Resolve.
            if (const unsigned post = _postAntiAliasing->Begin(size)) {
                sceneFramebuffer = post;
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
        glViewport(0, 0, size.x, size.y);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (target.transparent) {
            // An alpha of zero leaves pixels that nothing draws on see-through. The sky is left
            // out for the same reason, as it would fill them.
            glClearColor(0.f, 0.f, 0.f, 0.f);
        } else {
            const Color clear = frame.fog ? frame.fogColor : frame.ambientSky;
            glClearColor(clear.x, clear.y, clear.z, 1.f);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!target.transparent) {
            DrawSky(frame);
        }
        // DrawSky turns depth testing and culling off, so the state for the solid meshes is set
        // after it.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        // Solid meshes fill the depth buffer first. Blended ones test against it without writing,
        // so a wall hides the glass behind it.
        for (size_t i = 0; i < frame.opaqueDraws; ++i) {
            SubmitMeshDraw(frame, state, i);
        }
        SubmitBlended(frame, state);

        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        if (sceneFramebuffer != target.framebuffer) {
            _postAntiAliasing->Resolve(target.framebuffer, size);
        }
    }
    const double submitted = DriverTime::ThreadCpuMs();
    _stats.submitCpuMs = float(submitted - prepared);
    if (!target.overlays) {
        // Leaves the window's framebuffer bound, whichever target was drawn into.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _stats.renderCpuMs =
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
        return;
    }
    const double driverBefore = DriverTime::TotalMs();
    for (auto& [order, pass] : _overlays) {
        pass(size);
        // A pass may bind a framebuffer or viewport of its own, so both are put back for the next
        // one.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
    }
    // Thread time spent in the passes, less what DriverTime counted meanwhile. With 5 ms of thread
    // time and 2 ms counted as the driver's, 3 ms is the overlays' own.
    _stats.overlayOwnCpuMs =
        float((DriverTime::ThreadCpuMs() - submitted) - (DriverTime::TotalMs() - driverBefore));
    _stats.renderCpuMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Drawn after the figures are taken, so the cost of showing them is not part of what they
    // report.
    if (_statsOverlay) {
        DriverTime::Scope driver;
        DrawStatsOverlay(size);
    }
}

// Culls, splits into opaque and blended, and notes the shadow casters.
void Renderer::Gather(FrameContext& frame) {
    FrameLists& lists = frame.lists;
    // Same point as the centre of the light's box in PrepareShadows. At a shadow distance of 60 it
    // lies 30 units ahead of the camera. The two have to move together, or casters would be picked
    // for an area the map does not cover.
    const Vec3 shadowFocus = frame.pose.position + frame.cameraForward * (frame.shadowDistance * 0.5f);
    for (MeshRenderer* renderer : _world.MeshRenderers()) {
        const Material& material = *renderer->SharedMaterial();
        // Sky materials are drawn by DrawSky from the environment, not as meshes.
        if (material.Shader() == EShader::Sky) {
            continue;
        }
        const Mat4& model = renderer->GetTransform().LocalToWorld();
        const Vec3 centre{model[3]};
        // The longest axis is used, so the sphere still encloses the mesh under uneven scaling. A
        // size of (2, 2, 1) has a diagonal of 3 and a radius of 1.5; with a largest scale of 2
        // that becomes 3.
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        const float radius = glm::length(renderer->Mesh().size) * 0.5f * scale;
        const UnitMeshes pieces = ToUnitMesh(renderer->Mesh());
        std::array<GpuMesh*, 3> meshes{};
        // Looked up only for what is drawn somewhere: most of a level is neither seen nor casting.
        auto lookUpMeshes = [&] {
            // Stops at the first slot that is filled, so the second call for a renderer that both
            // casts and is seen does no lookups.
            for (int p = 0; p < pieces.count && !meshes[size_t(p)]; ++p) {
                meshes[size_t(p)] = &MeshFor(pieces.parts[size_t(p)].unit);
            }
        };
        auto piece = [&](int p) {
            return MeshInstance{renderer, pieces.parts[size_t(p)].scale, pieces.parts[size_t(p)].offset};
        };
        // Tested ahead of the frustum, because an object outside the view can still throw its
        // shadow into it. Transparent materials cast none.
        if (frame.shadows && renderer->CastShadows() && !material.IsTransparent() &&
            glm::distance(centre, shadowFocus) < frame.shadowDistance + radius) {
            lookUpMeshes();
            for (int p = 0; p < pieces.count; ++p) {
                lists.casters.push_back({meshes[size_t(p)], piece(p)});
            }
        }
        if (!frame.frustum.IntersectsSphere(centre, radius)) {
            ++_stats.culledObjects;
            continue;
        }
        ++_stats.visibleObjects;
        lookUpMeshes();
        DrawItem item;
        item.queue = material.RenderQueue();
        // Measured from the renderer's origin, so the pieces of one mesh share the same sort
        // distance.
        item.distance = glm::distance(centre, frame.pose.position);
        item.materialId = material.Id();
        item.order = renderer->JoinOrder();
        const MaterialPropertyBlock& block = renderer->PropertyBlock();
        item.instanceable = block.Empty() || InstanceableBlock(block);
        for (int p = 0; p < pieces.count; ++p) {
            // The GPU mesh's address serves as the sort key and is turned back into a pointer by
            // PrepareOpaque and PrepareBlended.
            item.meshKey = reinterpret_cast<uint64_t>(meshes[size_t(p)]);
            if (material.IsTransparent()) {
                item.index = uint32_t(lists.blended.size());
                lists.blended.push_back({Blended::Kind::Mesh, renderer, piece(p)});
                lists.blendedItems.push_back(item);
            } else {
                item.index = uint32_t(lists.visibleOpaque.size());
                lists.visibleOpaque.push_back(piece(p));
                lists.opaqueItems.push_back(item);
            }
        }
    }
    for (ParticleSystem* system : _world.ParticleSystems()) {
        if (system->ParticleCount() == 0) {
            continue;
        }
        const Vec3 centre = system->GetTransform().Position();
        DrawItem item;
        item.queue = system->SharedMaterial()->RenderQueue();
        item.distance = glm::distance(centre, frame.pose.position);
        item.order = (uint64_t(1) << 56u) | system->JoinOrder(); // after meshes, before labels
        item.index = uint32_t(lists.blended.size());
        lists.blended.push_back({Blended::Kind::Particles, system});
        lists.blendedItems.push_back(item);
    }
    // Without a font there are no labels to draw, so SubmitText is not reached and needs no check
    // of its own.
    if (_font.Loaded()) {
        for (TextLabel* label : _world.TextLabels()) {
            if (label->Text.empty()) {
                continue;
            }
            const Vec3 centre = label->GetTransform().Position();
            if (!frame.frustum.IntersectsSphere(centre, label->Height * float(label->Text.size()))) {
                continue;
            }
            DrawItem item;
            item.queue = label->OnTop ? 4000 : kTransparentQueueDefault;
            item.distance = glm::distance(centre, frame.pose.position);
            item.order = (uint64_t(2) << 56u) | label->JoinOrder();
            item.index = uint32_t(lists.blended.size());
            lists.blended.push_back({Blended::Kind::Text, label});
            lists.blendedItems.push_back(item);
        }
    }
}

void Renderer::PrepareShadows(FrameContext& frame) {
    if (frame.shadowStrength <= 0.f) {
        return;
    }
    const float range = frame.shadowDistance * 0.5f;
    const Vec3 focus = frame.pose.position + frame.cameraForward * range;
    // lookAt needs an up vector that is not parallel to the viewing direction. With the light
    // almost straight overhead the y axis would be, so z is used.
    const Vec3 up = std::abs(frame.towardsLight.y) > 0.99f ? Vec3(0.f, 0.f, 1.f) : Vec3(0.f, 1.f, 0.f);
    // The light's eye stands two ranges from the focus and the box is four ranges deep, which puts
    // the focus near the middle. For a shadow distance of 60 that is a range of 30, an eye 60
    // units away and a box of 60 by 60, 120 deep.
    const Mat4 lightView = glm::lookAt(focus + frame.towardsLight * range * 2.f, focus, up);
    Mat4 lightProjection = glm::ortho(-range, range, -range, range, 0.1f, range * 4.f);
    // Snap to whole texels so shadow edges do not crawl while the camera moves.
    Vec4 origin = lightProjection * lightView * Vec4(0.f, 0.f, 0.f, 1.f);
    // Half the map's size turns clip coordinates, which run from -1 to 1, into texels. On a 2048
    // map 0.3001 is texel 307.30; rounding asks for a shift of -0.30 texels, or about -0.0003 back
    // in clip units.
    origin *= float(_shadowSize) * 0.5f;
    const Vec2 offset = (glm::round(Vec2(origin)) - Vec2(origin)) * (2.f / float(_shadowSize));
    // w is 1 in an orthographic projection, so adding to the translation column shifts the whole
    // map by exactly that much.
    lightProjection[3][0] += offset.x;
    lightProjection[3][1] += offset.y;
    frame.lightViewProjection = lightProjection * lightView;

    FrameLists& lists = frame.lists;
    // The order among casters does not matter to a depth map, so they are sorted purely to bring
    // equal meshes side by side, and each run becomes one instanced draw.
    std::sort(lists.casters.begin(), lists.casters.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const size_t start = lists.instances.size();
    lists.instances.resize(start + lists.casters.size() * kShadowInstanceFloats);
    float* out = lists.instances.data() + start;
    for (const auto& [mesh, instance] : lists.casters) {
        WriteInstanceModel(instance.renderer->GetTransform().LocalToWorld(), instance.scale, instance.offset,
                           out);
        out += kShadowInstanceFloats;
        if (lists.shadowDraws.empty() || lists.shadowDraws.back().mesh != mesh) {
            // out has already moved past this instance, so one instance is taken off again. If the
            // third caster starts a new mesh, out stands at 48 and the draw begins at float 32.
            const size_t at = size_t(out - lists.instances.data()) - kShadowInstanceFloats;
            lists.shadowDraws.push_back({mesh, uint32_t(at), 0});
        }
        ++lists.shadowDraws.back().count;
    }
}

void Renderer::PrepareOpaque(FrameContext& frame) {
    FrameLists& lists = frame.lists;
    SortOpaque(lists.opaqueItems, lists.batches);
    for (const DrawBatch& batch : lists.batches) {
        lists.run.clear();
        for (uint32_t i = 0; i < batch.count; ++i) {
            // Follows the sorted items back to their instances and lines them up, since
            // AppendMeshInstances expects one contiguous array. The batch's first item names the
            // mesh for the whole run.
            lists.run.push_back(lists.visibleOpaque[lists.opaqueItems[batch.first + i].index]);
        }
        AppendMeshInstances(frame, lists.run.data(), lists.run.size(), false,
                            reinterpret_cast<GpuMesh*>(lists.opaqueItems[batch.first].meshKey));
    }
    frame.opaqueDraws = lists.meshDraws.size();
}

void Renderer::PrepareBlended(FrameContext& frame) {
    FrameLists& lists = frame.lists;
    // Meshes, particles and labels are sorted in one list, so they can be interleaved as the order
    // demands.
    SortTransparent(lists.blendedItems);
    for (const DrawItem& item : lists.blendedItems) {
        const Blended& b = lists.blended[item.index];
        switch (b.kind) {
        case Blended::Kind::Mesh:
            // One instance at a time: merging blended meshes into a batch could change the order
            // in which they are laid over one another.
            AppendMeshInstances(frame, &b.piece, 1, true, reinterpret_cast<GpuMesh*>(item.meshKey));
            // Names the draw that the call above has just appended. Particles and text add their
            // own entry, as a label may turn out to have nothing to draw.
            lists.blendedDraws.push_back(
                {FrameLists::BlendedKind::Mesh, uint32_t(lists.meshDraws.size() - 1)});
            break;
        case Blended::Kind::Particles:
            PrepareParticles(frame, *static_cast<ParticleSystem*>(b.item));
            break;
        case Blended::Kind::Text:
            PrepareText(frame, *static_cast<TextLabel*>(b.item));
            break;
        }
    }
}

// One draw of instances that share a material and a mesh. Each instance carries its model
// matrix, its colour, its emission and whether it receives shadows, so renderers differing
// only in those share the draw.
void Renderer::AppendMeshInstances(FrameContext& frame, const MeshInstance* instances, size_t count,
                                   bool transparent, GpuMesh* mesh) {
    FrameLists& lists = frame.lists;
    // The first renderer stands for all: the material, shader and blend mode are read from it, and
    // the rest contribute their instance data alone.
    MeshRenderer& first = *instances[0].renderer;
    const Material& material = *first.SharedMaterial();
    const MaterialPropertyBlock& firstBlock = first.PropertyBlock();
    // A block that fits in the instance data is passed on as null, so its renderer shares the
    // material's cached uniforms. Any other block gets a set of its own.
    const PropertySet* block = firstBlock.Empty() || InstanceableBlock(firstBlock) ? nullptr : &firstBlock;
    FrameLists::MeshDraw draw{};
    draw.mesh = mesh;
    draw.first = uint32_t(lists.instances.size());
    draw.count = uint32_t(count);
    draw.uniforms = MaterialUniformsFor(frame, material, block);
    draw.water = material.Shader() == EShader::Water;
    draw.transparent = transparent;
    draw.blend = material.Blend();
    lists.meshDraws.push_back(draw);

    const Color baseColor = material.GetColor(kColorName, Colors::White);
    const Vec4 baseEmission = material.GetVector(kEmissionName, Vec4(0.f));
    lists.instances.resize(lists.instances.size() + count * kInstanceFloats);
    // Fetched after the resize, which may move the storage; an earlier pointer would dangle.
    float* out = lists.instances.data() + draw.first;
    for (size_t i = 0; i < count; ++i, out += kInstanceFloats) {
        const MeshRenderer& renderer = *instances[i].renderer;
        WriteInstanceModel(renderer.GetTransform().LocalToWorld(), instances[i].scale, instances[i].offset,
                           out);
        const MaterialPropertyBlock& own = renderer.PropertyBlock();
        Color colour = baseColor;
        Vec4 emission = baseEmission;
        if (!own.Empty()) {
            // The block's values replace the material's for this instance. A property it lacks
            // falls back to the material's, and that to white or no emission.
            colour = own.GetColor(kColorName, baseColor);
            if (own.Has(kEmissionName)) {
                emission = own.GetVector(kEmissionName, baseEmission);
            }
        }
        out[16] = colour.x;
        out[17] = colour.y;
        out[18] = colour.z;
        out[19] = colour.w;
        out[20] = emission.x;
        out[21] = emission.y;
        out[22] = emission.z;
        // The emission's own fourth component is dropped; its slot carries the flag.
        out[23] = renderer.ReceiveShadows() ? 1.f : 0.f;
    }
}

// Returns an index into lists.uniforms rather than a reference, since the list grows while the
// frame is prepared and would move its entries. A null block means that the material's plain
// values will do, and these are looked up once per frame however many draws use them.
uint32_t Renderer::MaterialUniformsFor(FrameContext& frame, const Material& material,
                                       const PropertySet* block) {
    FrameLists& lists = frame.lists;
    const auto index = uint32_t(lists.uniforms.size());
    if (!block) {
        // Reserves the index at which the new entry will be appended below. If the material is
        // already known nothing is inserted, and the earlier index is returned.
        const auto [it, added] = lists.uniformsOfMaterial.try_emplace(&material, index);
        if (!added) {
            return it->second;
        }
    }
    auto vec = [&](const char* name, const Vec4& fallback) {
        // Order of precedence: the block, then the material, then the default given at the call.
        if (block && block->Has(name)) {
            return block->GetVector(name, fallback);
        }
        return material.GetVector(name, fallback);
    };
    auto num = [&](const char* name, float fallback) {
        if (block && block->Has(name)) {
            return block->GetFloat(name, fallback);
        }
        return material.GetFloat(name, fallback);
    };
    auto tex = [&](const char* name) {
        std::string path = block ? block->GetTexture(name) : std::string();
        // The first use of a path loads the image, so this may read from disk and make GL calls
        // while the frame is being prepared.
        return TextureFor(path.empty() ? material.GetTexture(name) : path);
    };
    MaterialUniforms& u = lists.uniforms.emplace_back();
    if (material.Shader() == EShader::Water) {
        u.water = true;
        u.waterColor = vec("_WaterColor", Color(0.2f, 0.55f, 0.85f, 1.f));
        u.borderColor = vec("_BorderColor", Color(1.f, 1.f, 1.f, 0.8f));
        u.waterTiling = vec("_Tiling", Vec4(4.f, 4.f, 0.f, 0.f));
        u.distTiling = vec("_DistTiling", Vec4(1.f, 1.f, 0.f, 0.f));
        u.moveDirection = vec("_MoveDirection", Vec4(0.f, 0.f, 0.05f, 0.f));
        u.textureVisibility = num("_TextureVisibility", 0.35f);
        u.waterHeight = num("_WaterHeight", 0.05f);
        u.waterDeep = num("_WaterDeep", 0.35f);
        u.waterDepth = num("_WaterDepth", 2.f);
        u.waterMinAlpha = num("_WaterMinAlpha", 0.55f);
        u.borderWidth = num("_BorderWidth", 0.f);
        u.waterTexture = tex("_WaterTex");
        u.distTexture = tex("_DistTex");
        return index;
    }
    u.tiling = vec("_Tiling", Vec4(1.f, 1.f, 0.f, 0.f));
    u.glossiness = num("_Glossiness", 0.f);
    u.groundTop = vec("_GroundTop", Vec4(0.f));
    u.groundSide = vec("_GroundSide", Vec4(0.f));
    u.rimScale = num("_RimScale", 1.f);
    u.edgeDarken = num("_EdgeDarken", 0.f);
    u.unlit = material.Shader() == EShader::Unlit;
    u.mainTexture = tex("_MainTex");
    return index;
}

// Made on the first frame that draws the lit scene, not at the start: the game's first frames
// are covered by its loading screen, and on a software driver allocating the 2048x2048 depth
// texture is a twentieth of the start-up.
bool Renderer::EnsureShadowMap() {
    // A name other than zero means that creation was tried, so a framebuffer that came out
    // incomplete is not attempted again in later frames.
    if (_shadowTexture != 0) {
        return !_shadowMapFailed;
    }
    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _shadowSize, _shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Together with the compare mode below, linear filtering blends the results of neighbouring
    // depth comparisons instead of the depths, which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A comparison passes, meaning lit, when the point's depth is no greater than the nearest one
    // stored in the map.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth and no colour, so colour output is declared off for both drawing
    // and reading.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Shadows are a nicety: the scene is still drawn, without them.
        Log::Error("Shadows are off: the shadow map framebuffer is incomplete (status {0})", status);
        _shadowMapFailed = true;
    }
    return !_shadowMapFailed;
}

void Renderer::SubmitShadows(FrameContext& frame) {
    if (frame.shadowStrength <= 0.f) {
        return;
    }
    if (!EnsureShadowMap()) {
        // Tells the lit and water programs, whose uniforms are sent later in the frame, to take no
        // shadow from the map.
        frame.shadowStrength = 0.f;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides are drawn, so a flat mesh facing away from the light still casts a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light. Without it a lit surface would often
    // find itself behind its own rounded depth and show stripes.
    glPolygonOffset(1.5f, 3.f);
    _shadow->Use();
    SetMat4(*_shadow, "uViewProj", frame.lightViewProjection);
    for (const FrameLists::ShadowDraw& draw : frame.lists.shadowDraws) {
        glBindVertexArray(draw.mesh->vao);
        // Has to come after the vertex array and before the attributes, because
        // glVertexAttribPointer records the array buffer that is bound when it is called.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        BindInstanceAttributes(draw.first, false);
        glDrawElementsInstanced(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(draw.count));
        ++_stats.drawCalls;
        _stats.triangles += int(draw.mesh->indexCount / 3 * GLsizei(draw.count));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Sends what is the same for the whole frame. The program must be in use; SubmitMeshDraw sees to
// that and calls this once per program and frame.
void Renderer::BindLightingUniforms(GlProgram& p, FrameContext& frame, SubmitState& state) {
    SetMat4(p, "uViewProj", frame.viewProjection);
    SetVec3(p, "uCameraPos", frame.pose.position);
    SetVec3(p, "uLightDir", frame.towardsLight);
    SetVec3(p, "uLightColor", frame.lightColor);
    SetVec3(p, "uAmbientSky", Vec3(frame.ambientSky));
    SetVec3(p, "uAmbientGround", Vec3(frame.ambientGround));
    SetVec4(p, "uRim", Vec4(Vec3(frame.rimColor), frame.rimStrength));
    SetVec4(p, "uFogColor", frame.fogColor);
    // The third value is the fog's switch, so start and end are sent even when it is off.
    SetVec3(p, "uFogRange", Vec3(frame.fogStart, frame.fogEnd, frame.fog ? 1.f : 0.f));
    SetMat4(p, "uLightViewProj", frame.lightViewProjection);
    // The second value is the width of one texel in texture coordinates, such as 1/2048.
    glUniform2f(p.Uniform("uShadowParams"), frame.shadowStrength, 1.f / float(_shadowSize));
    state.BindTexture(kUnitShadow, _shadowTexture);
    glUniform1i(p.Uniform("uShadowMap"), GLint(kUnitShadow));
}

// Sends values and the numbers of the texture units. The textures themselves are bound by
// SubmitMeshDraw, since two materials can differ in their textures while the units stay the same.
void Renderer::BindMaterialUniforms(GlProgram& p, const MaterialUniforms& u) {
    if (u.water) {
        SetVec4(p, "uWaterColor", u.waterColor);
        SetVec4(p, "uBorderColor", u.borderColor);
        SetVec4(p, "uTilingW", u.waterTiling);
        SetVec4(p, "uDistTiling", u.distTiling);
        SetVec4(p, "uMoveDirection", u.moveDirection);
        glUniform1f(p.Uniform("uTextureVisibility"), u.textureVisibility);
        glUniform1f(p.Uniform("uWaterHeight"), u.waterHeight);
        glUniform1f(p.Uniform("uWaterDeep"), u.waterDeep);
        glUniform1f(p.Uniform("uWaterDepth"), u.waterDepth);
        glUniform1f(p.Uniform("uWaterMinAlpha"), u.waterMinAlpha);
        glUniform1f(p.Uniform("uBorderWidth"), u.borderWidth);
        // Time moves on without the material changing. That works because SubmitState is new each
        // frame, so a water material's first draw sends its uniforms again.
        glUniform1f(p.Uniform("uTime"), _time);
        glUniform1i(p.Uniform("uHasWaterTex"), u.waterTexture ? 1 : 0);
        glUniform1i(p.Uniform("uHasDistTex"), u.distTexture ? 1 : 0);
        glUniform1i(p.Uniform("uWaterTex"), GLint(kUnitMain));
        glUniform1i(p.Uniform("uDistTex"), GLint(kUnitDist));
        return;
    }
    SetVec4(p, "uTiling", u.tiling);
    glUniform1f(p.Uniform("uGlossiness"), u.glossiness);
    SetVec4(p, "uGroundTop", u.groundTop);
    SetVec4(p, "uGroundSide", u.groundSide);
    glUniform1f(p.Uniform("uRimScale"), u.rimScale);
    glUniform1f(p.Uniform("uEdgeDarken"), u.edgeDarken);
    glUniform1i(p.Uniform("uUnlit"), u.unlit ? 1 : 0);
    glUniform1i(p.Uniform("uMainTex"), GLint(kUnitMain));
}

void Renderer::DrawSky(FrameContext& frame) {
    if (!frame.sky) {
        return;
    }
    const Material& sky = *frame.sky;
    glDisable(GL_DEPTH_TEST);
    // The sky leaves the depth buffer at its cleared value, so whatever is drawn afterwards
    // appears in front of it.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _sky->Use();
    SetMat4(*_sky, "uInverseViewProj", glm::inverse(frame.viewProjection));
    SetVec4(*_sky, "uTopColor", sky.GetColor("_TopColor", Color(0.35f, 0.6f, 0.95f, 1.f)));
    // Without colours of its own, the sky's horizon and lower part take the fog's colour, so
    // distant fogged ground runs into them without a seam.
    SetVec4(*_sky, "uHorizonColor", sky.GetColor("_HorizonColor", frame.fogColor));
    SetVec4(*_sky, "uBottomColor", sky.GetColor("_BottomColor", frame.fogColor));
    SetVec4(*_sky, "uSunColor", sky.GetColor("_SunColor", Color(1.f, 0.95f, 0.8f, 0.02f)));
    SetVec3(*_sky, "uLightDir", frame.towardsLight);
    glUniform1f(_sky->Uniform("uExponent"), sky.GetFloat("_Exponent", 0.6f));
    // The three vertices carry no attributes, so the vertex shader has to work out their positions
    // itself. A vertex array without enabled attributes is bound so that none left over from
    // another mesh are read.
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    ++_stats.triangles;
    glDepthMask(GL_TRUE);
}

// Draws one entry of meshDraws, opaque or blended, and sets only the state that the previous draws
// have not left in place. The caller sets depth testing and culling.
void Renderer::SubmitMeshDraw(FrameContext& frame, SubmitState& state, size_t index) {
    const FrameLists::MeshDraw& draw = frame.lists.meshDraws[index];
    const MaterialUniforms& values = frame.lists.uniforms[draw.uniforms];
    GlProgram& program = draw.water ? *_water : *_lit;
    if (state.program != &program) {
        program.Use();
        state.program = &program;
    }
    // The light, fog, view and shadow map are the frame's: a program keeps them once set.
    bool& lightingSet = draw.water ? frame.waterLightingSet : frame.litLightingSet;
    if (!lightingSet) {
        BindLightingUniforms(program, frame, state);
        lightingSet = true;
    }
    // So are a material's values, until another material's are set.
    uint32_t& bound = draw.water ? state.waterUniforms : state.litUniforms;
    if (bound != draw.uniforms) {
        BindMaterialUniforms(program, values);
        bound = draw.uniforms;
    }
    if (draw.water) {
        state.BindTexture(kUnitMain, values.waterTexture ? values.waterTexture : _whiteTexture);
        state.BindTexture(kUnitDist, values.distTexture ? values.distTexture : _whiteTexture);
    } else {
        state.BindTexture(kUnitMain, values.mainTexture ? values.mainTexture : _whiteTexture);
    }
    if (draw.transparent) {
        glEnable(GL_BLEND);
        if (draw.blend == EBlendMode::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            // Alpha is blended apart from colour so that it adds up as coverage: 0.5 over an empty
            // pixel gives 0.5, where the colour's factors would give 0.25. This matters for
            // targets whose alpha is kept.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        // Depth is tested but not written, so blended surfaces do not cut holes into one another.
        glDepthMask(GL_FALSE);
    }
    glBindVertexArray(draw.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    BindInstanceAttributes(draw.first, true);
    glDrawElementsInstanced(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            GLsizei(draw.count));
    ++_stats.drawCalls;
    _stats.triangles += int(draw.mesh->indexCount / 3) * int(draw.count);
    if (draw.count > 1) {
        ++_stats.instancedBatches;
    }
    if (draw.transparent) {
        // Puts back what the next draw expects. A depth mask left off would also stop later clears
        // of the depth buffer.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void Renderer::SubmitBlended(FrameContext& frame, SubmitState& state) {
    for (const auto& [kind, index] : frame.lists.blendedDraws) {
        switch (kind) {
        case FrameLists::BlendedKind::Mesh:
            // Particles and text before this may have switched culling or depth testing to suit
            // themselves.
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            SubmitMeshDraw(frame, state, index);
            break;
        case FrameLists::BlendedKind::Particles:
            _particle->Use();
            // Records the switch of program, or the next mesh would believe its own still in use.
            // The uniform indices can stay, as the lit and water programs keep their values.
            state.program = _particle.get();
            SubmitParticles(frame, index);
            break;
        case FrameLists::BlendedKind::Text:
            _text->Use();
            state.program = _text.get();
            // SubmitText binds the atlas directly, so the cache is told here.
            state.unitTexture[kUnitAtlas] = _fontTexture;
            SubmitText(frame, index);
            break;
        }
    }
}

// [SECTION] Particles and text

void Renderer::PrepareParticles(FrameContext& frame, ParticleSystem& system) {
    FrameLists& lists = frame.lists;
    const Mat4& world = system.GetTransform().LocalToWorld();
    const auto first = uint32_t(lists.instances.size());
    uint32_t count = 0;
    for (const Particle& p : system.Particles()) {
        // World-space particles stay where they are when the system moves; the others follow its
        // transform. The size is written as SizeOf returns it, without the transform's scale.
        const Vec3 centre = system.WorldSpace() ? p.position : Vec3(world * Vec4(p.position, 1.f));
        const Color c = system.ColorOf(p);
        // Centre and size, then colour.
        lists.instances.insert(lists.instances.end(),
                               {centre.x, centre.y, centre.z, system.SizeOf(p), c.x, c.y, c.z, c.w});
        ++count;
    }
    lists.blendedDraws.push_back({FrameLists::BlendedKind::Particles, uint32_t(lists.particleDraws.size())});
    lists.particleDraws.push_back({&system, first, count});
}

void Renderer::SubmitParticles(FrameContext& frame, size_t index) {
    const FrameLists::ParticleDraw& draw = frame.lists.particleDraws[index];
    const Material& material = *draw.system->SharedMaterial();
    SetMat4(*_particle, "uViewProj", frame.viewProjection);
    SetVec3(*_particle, "uCameraRight", frame.cameraRight);
    SetVec3(*_particle, "uCameraUp", frame.cameraUp);
    SetVec3(*_particle, "uCameraPos", frame.pose.position);
    SetVec4(*_particle, "uFogColor", frame.fogColor);
    SetVec3(*_particle, "uFogRange", Vec3(frame.fogStart, frame.fogEnd, frame.fog ? 1.f : 0.f));
    SetVec4(*_particle, "uTint", material.GetColor("_Color", Colors::White));
    const bool additive = material.Blend() == EBlendMode::Additive;
    glUniform1i(_particle->Uniform("uAdditive"), additive ? 1 : 0);
    glEnable(GL_BLEND);
    if (additive) {
        // Adds the source colour as it is, not scaled by alpha as for additive meshes. uAdditive
        // tells the shader which of the two blends is in force.
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // All particle systems share one quad, so the instance attributes are pointed at this system's
    // stretch of the buffer.
    BindParticleAttributes(draw.first);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(draw.count));
    ++_stats.drawCalls;
    _stats.triangles += 2 * int(draw.count);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

namespace {
// Quads of one line of text, centred on the origin, in line-height units (y up).
void BuildTextQuads(const SdfFont& font, const std::string& text, std::vector<float>& vertices,
                    std::vector<uint32_t>& indices, const std::function<Vec3(Vec2)>& place) {
    const SdfGlyph& h = font.Glyph('H');
    // Glyph offsets grow downwards, so the signs are turned around below. For an H of height 0.7
    // this makes the top 0.35 and the bottom -0.35.
    const float baseline = h.offset.y + h.size.y * 0.5f; // centres capitals vertically
    float pen = -font.MeasureWidth(text) * 0.5f;
    for (size_t i = 0; i < text.size(); ++i) {
        const SdfGlyph& g = font.Glyph(text[i]);
        // Spaces and glyphs without an outline add no quad but still move the pen.
        if (g.size.x > 0.f && text[i] != ' ') {
            const float x0 = pen + g.offset.x, x1 = x0 + g.size.x;
            const float y0 = -(g.offset.y - baseline), y1 = -(g.offset.y + g.size.y - baseline);
            // Five floats to a vertex. Taken from the vertices already present, so several labels
            // can share one buffer without a base vertex in the draw call.
            const uint32_t base = uint32_t(vertices.size() / 5);
            const Vec3 corners[] = {place({x0, y0}), place({x1, y0}), place({x1, y1}), place({x0, y1})};
            const Vec2 uvs[] = {{g.uvMin.x, g.uvMin.y},
                                {g.uvMax.x, g.uvMin.y},
                                {g.uvMax.x, g.uvMax.y},
                                {g.uvMin.x, g.uvMax.y}};
            for (int c = 0; c < 4; ++c) {
                vertices.insert(vertices.end(),
                                {corners[c].x, corners[c].y, corners[c].z, uvs[c].x, uvs[c].y});
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        // Kerning belongs to a pair, so the last character has none.
        pen += g.advance + (i + 1 < text.size() ? font.Kerning(text[i], text[i + 1]) : 0.f);
    }
}
} // namespace

void Renderer::PrepareText(FrameContext& frame, TextLabel& label) {
    FrameLists& lists = frame.lists;
    const auto firstIndex = uint32_t(lists.textIndices.size());
    const Transform& t = label.GetTransform();
    const float height = label.Height;
    if (label.Billboard) {
        const Vec3 centre = t.Position();
        // A billboard takes its axes from the camera, so of the label's transform just the
        // position and the y scale count.
        const float scale = t.LossyScale().y;
        BuildTextQuads(_font, label.Text, lists.textVertices, lists.textIndices, [&](Vec2 p) {
            return centre + (frame.cameraRight * p.x + frame.cameraUp * p.y) * height * scale;
        });
    } else {
        const Mat4& world = t.LocalToWorld();
        // Text that does not face the camera lies in the label's own xy plane and takes on its
        // full rotation and scale.
        BuildTextQuads(_font, label.Text, lists.textVertices, lists.textIndices,
                       [&](Vec2 p) { return Vec3(world * Vec4(p.x * height, p.y * height, 0.f, 1.f)); });
    }
    const auto count = uint32_t(lists.textIndices.size()) - firstIndex;
    // A label made up of spaces yields no quads. Leaving it out here spares the submit step an
    // empty draw.
    if (count == 0) {
        return;
    }
    lists.blendedDraws.push_back({FrameLists::BlendedKind::Text, uint32_t(lists.textDraws.size())});
    lists.textDraws.push_back({&label, firstIndex, count});
}

void Renderer::SubmitText(FrameContext& frame, size_t index) {
    const FrameLists::TextDraw& draw = frame.lists.textDraws[index];
    const TextLabel& label = *draw.label;
    SetMat4(*_text, "uViewProj", frame.viewProjection);
    SetVec3(*_text, "uCameraPos", frame.pose.position);
    SetVec4(*_text, "uFogColor", frame.fogColor);
    SetVec3(*_text, "uFogRange", Vec3(frame.fogStart, frame.fogEnd, frame.fog ? 1.f : 0.f));
    // Labels on top are drawn without fog and, further down, without the depth test, so they stay
    // readable through distance and walls.
    glUniform1i(_text->Uniform("uUseFog"), label.OnTop ? 0 : 1);
    SetVec4(*_text, "uTextColor", label.TextColor);
    SetVec4(*_text, "uOutlineColor", label.OutlineColor);
    glUniform1f(_text->Uniform("uOutlineWidth"), label.OutlineWidth);
    glUniform1f(_text->Uniform("uEdge"), SdfFont::kEdgeValue);
    glActiveTexture(GL_TEXTURE0 + kUnitAtlas);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glUniform1i(_text->Uniform("uAtlas"), GLint(kUnitAtlas));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (label.OnTop) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_dynamicVao);
    // The offset is in bytes: a label that starts at index 12 begins at byte 48. The indices
    // already count from the start of the shared vertex buffer.
    glDrawElements(GL_TRIANGLES, GLsizei(draw.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(draw.firstIndex) * sizeof(uint32_t)));
    ++_stats.drawCalls;
    _stats.triangles += int(draw.count / 3);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // A label on top turned depth testing off; later blended draws need it again.
    glEnable(GL_DEPTH_TEST);
}

// [SECTION] Overlays, statistics, screenshots

void Renderer::AddOverlayPass(OverlayPass pass, int order) {
    // Kept in order here, not sorted every frame: after the passes of lower or equal order.
    const auto at = std::upper_bound(_overlays.begin(), _overlays.end(), order,
                                     [](int value, const auto& entry) { return value < entry.first; });
    // With passes of order 0, 10 and 20, a new one of order 10 goes between the 10 and the 20.
    // Passes of equal order therefore run in the order they were added.
    _overlays.emplace(at, order, std::move(pass));
}

// Draws one line at once, outside the frame's lists, in pixels of the bound framebuffer. It leaves
// depth testing, culling and blending off.
void Renderer::DrawScreenText(const std::string& text, Vec2 pixel, float height, Vec2i size,
                              const Color& color) {
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    const float width = _font.MeasureWidth(text) * height;
    // Lay out centred, then shift so pixel is the top-left corner; screen y grows downwards.
    BuildTextQuads(_font, text, vertices, indices, [&](Vec2 p) {
        // With a height of 20, a width of 100 and pixel (10, 10), the left edge p.x = -2.5 gives
        // 10 + 50 - 50 = 10, and p.y = 0.5 gives 10 + 10 - 10 = 10.
        return Vec3(pixel.x + width * 0.5f + p.x * height, pixel.y + height * 0.5f - p.y * height, 0.f);
    });
    if (indices.empty()) {
        return;
    }
    _text->Use();
    // Bottom and top are swapped on purpose, so that y = 0 is the upper edge and one unit is one
    // pixel.
    SetMat4(*_text, "uViewProj", glm::ortho(0.f, float(size.x), float(size.y), 0.f, -1.f, 1.f));
    glUniform1i(_text->Uniform("uUseFog"), 0);
    SetVec4(*_text, "uTextColor", color);
    SetVec4(*_text, "uOutlineColor", Color(0.f, 0.f, 0.f, 0.85f));
    glUniform1f(_text->Uniform("uOutlineWidth"), 0.2f);
    glUniform1f(_text->Uniform("uEdge"), SdfFont::kEdgeValue);
    glActiveTexture(GL_TEXTURE0 + kUnitAtlas);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glUniform1i(_text->Uniform("uAtlas"), GLint(kUnitAtlas));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Shares its buffers with the labels of the scene and overwrites them. That is fine after the
    // scene has been submitted, and Render uploads the labels anew next frame.
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _dynamicIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void Renderer::DrawStatsOverlay(Vec2i size) {
    if (!_font.Loaded()) {
        return;
    }
    // One line is a 48th of the height, so 22.5 pixels at 1080, but not below 14, to stay readable
    // in a small window.
    const float line = std::max(14.f, float(size.y) / 48.f);
    // Times are cut, not rounded, to two decimals: 16.678 becomes 1667 as an integer and then
    // 16.67.
    const std::string lines[] = {
        Format("frame {0} ms  render {1} ms", int(_stats.frameCpuMs * 100.f) / 100.f,
               int(_stats.renderCpuMs * 100.f) / 100.f),
        Format("draw calls {0}  triangles {1}", _stats.drawCalls, _stats.triangles),
        Format("objects {0} visible, {1} culled, {2} batches", _stats.visibleObjects, _stats.culledObjects,
               _stats.instancedBatches),
    };
    float y = line * 0.5f;
    for (const std::string& text : lines) {
        DrawScreenText(text, {line * 0.5f, y}, line, size, Color(1.f, 1.f, 0.6f, 1.f));
        y += line * 1.1f;
    }
}

// Reads the framebuffer that is bound at the moment, so call it after Render and before the
// buffers are swapped, with the size that was drawn. An empty size gives an empty image.
Image Renderer::ReadPixels(Vec2i size, bool keepAlpha) const {
    Image image;
    if (size.x <= 0 || size.y <= 0) {
        return image;
    }
    image.width = size.x;
    image.height = size.y;
    std::vector<uint8_t> raw(size_t(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    image.rgba.resize(raw.size());
    const size_t row = size_t(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        // GL returns the bottom row first and images start at the top. With three rows, row 0 of
        // the image comes from row 2 of the raw data.
        std::copy_n(raw.data() + size_t(size.y - 1 - y) * row, row, image.rgba.data() + size_t(y) * row);
    }
    // The window's alpha is whatever blending left; a screenshot is opaque.
    for (size_t i = 3; !keepAlpha && i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, Vec2i size, std::string& error) const {
    // Has the same needs as ReadPixels: the drawn frame must still be in the bound framebuffer. A
    // failure to write is reported through the result and error.
    return WritePng(file, ReadPixels(size), error);
}

} // namespace Engine
