// The interface's engine service: the screen (size and safe area), the canvases, layout, hit
// testing, pointer event delivery and building the frame's draw list. Needs no GL: layout and
// hit tests run headless; UiRenderer draws the list where there is a context.
//
// Frame use: Attach() adds Layout + pointer dispatch to the Input phase (after Input), so
// components see this frame's UI events and IsPointerOverUi() in their Update. The render pass
// calls BuildDrawList() (which lays out again, taking this frame's changes) and hands the list
// to UiRenderer::Draw.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiPointerEvents.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTextures.h"

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

class FrameLoop;
class GameObject;
class UiCanvas;
class UiPicturePrefetch;
class UiGroup;
class UiRect;

struct UiSprite {
    uint32_t texture = 0;
    Vec4 uv{0.f, 0.f, 1.f, 1.f}; // x, y, width, height in the texture
    Vec2i size{0};               // pixels
};

class UiSystem final : private ChangeStamp::IPlacementListener {
public:
    // keepPixels false (nothing draws): pictures are read for their size only, no texture, and
    // the font keeps its metrics without its atlas.
    explicit UiSystem(std::filesystem::path contentRoot, bool keepPixels = true);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Drawable size in pixels and the safe area (x, y, width, height in pixels, origin top
    // left); without one the safe area is the whole screen.
    void SetScreen(Vec2i size, std::optional<Vec4> safeArea = std::nullopt);
    Vec2i ScreenSize() const { return _screenSize; }
    Vec4 SafeArea() const { return _safeArea; }

    // The display font, loaded on first use (throws Error with what to install when missing).
    const UiFont& Font();
    // Starts reading the display font on a worker thread, so that Font() finds it read: the
    // start calls this before the window and the GL driver come up, which take longer.
    // Font() waits for the worker and throws what loading threw; the destructor waits too.
    void LoadFontInBackground();
    void SetFont(UiFont font);
    uint32_t FontTexture();
    UiTextures& Textures() { return _textures; }
    // Starts decoding, on worker threads, the pictures that scene file names, for LoadSprite
    // to take (see UiPicturePrefetch). Nothing where the pictures' pixels are not kept.
    void PrefetchPictures(const std::filesystem::path& sceneFile);
    // A PNG from the content folder, loaded once. Small pictures share one atlas texture so a
    // screen of icons stays one batch. Null (and a logged error naming it) on failure.
    const UiSprite* LoadSprite(const std::string& contentPath);

    void AddCanvas(UiCanvas& canvas);
    void RemoveCanvas(UiCanvas& canvas);

    void Attach(FrameLoop& loop, Input& input);

    void Layout();
    void Dispatch(const std::vector<PointerEvent>& events);
    void HandlePointer(const PointerEvent& event);

    // The topmost element under a point that takes pointers, or null.
    GameObject* Raycast(Vec2 position) const;
    bool IsOverUi(Vec2 position) const { return Raycast(position) != nullptr; }
    // Whether that pointer was over an element at its last event: the world behind ignores it.
    bool IsPointerOverUi(int pointerId) const;
    // The same for the input's primary pointer (false when no pointer has been seen).
    bool IsPointerOverUi() const;
    // Whether that pointer's current press began over an element: a drag that starts on a
    // button must not steer the world even after it slides off.
    bool PressStartedOverUi(int pointerId) const;

    void BuildDrawList(UiDrawList& list);

private:
    // What a parent hands down to a child's layout.
    struct Inherited {
        Vec4 rect{0.f};
        UiMapping map;
        float alpha = 1.f;
        bool interactable = true;
        bool blocks = true;
    };
    struct Element {
        GameObject* object = nullptr;
        UiRect* rect = nullptr;
        const UiGroup* group = nullptr;
        Vec4 screenRect{0.f}; // the rectangle's, in drawable pixels
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool raycastTarget = false; // an enabled graphic on it takes pointers, as of the layout
        bool canvasRoot = false;
        // What its parent handed down, to lay its subtree out again alone, and one past the
        // subtree's last element (a subtree's elements follow each other in draw order).
        Inherited from;
        size_t end = 0;
    };
    struct Track {
        GameObject* hovered = nullptr;
        GameObject* pressed = nullptr;
        Vec2 pressPosition{0.f};
        bool overUi = false;
        bool pressedOverUi = false;
    };

    // Lays out an object and its subtree from element `at` on (appending, or over the same
    // objects when laying a subtree out again). False when a subtree laid out again did not
    // match the elements it was to replace.
    bool LayoutObject(GameObject& object, const Inherited& from, bool isCanvasRoot, size_t& at, bool again);
    void LayoutAll();
    // The subtrees whose placement changed since the last layout, laid out again alone. False
    // when that could not be done (the caller lays everything out).
    bool LayoutPlaced();
    void OnPlaced(GameObject& object) override;
    static bool TakesPointers(const GameObject& object);
    IUiPointerHandler* HandlerOf(GameObject* object) const;
    GameObject* HandlerObject(GameObject* hit) const;
    UiPointerEvent MakeEvent(const PointerEvent& e, const Track& track, GameObject* target) const;
    void Forget(GameObject* object);

    std::filesystem::path _contentRoot;
    bool _keepPixels = true;
    Vec2i _screenSize{1080, 1920};
    Vec4 _safeArea{0.f, 0.f, 1080.f, 1920.f};
    bool _safeAreaGiven = false;
    std::unique_ptr<UiFont> _font;
    std::future<UiFont> _fontLoading;
    std::unique_ptr<UiPicturePrefetch> _prefetch;
    uint32_t _fontTexture = 0;
    UiTextures _textures;
    std::unordered_map<std::string, std::optional<UiSprite>> _sprites;
    uint32_t _spriteAtlas = 0;
    Vec2i _atlasPen{1, 1};
    int _atlasRowHeight = 0;
    std::vector<UiCanvas*> _canvases;
    std::vector<Element> _elements; // draw order
    std::unordered_map<GameObject*, size_t> _elementIndex;
    std::unordered_map<int, Track> _tracks;
    // The change stamp the last layout ran at; 0 forces the next one (canvases, screen size).
    uint64_t _laidOutAt = 0;
    // Objects whose placement changed since (possibly not laid out, possibly gone: only looked
    // up in _elementIndex, never followed).
    std::vector<GameObject*> _placed;
    Input* _input = nullptr;
};

} // namespace Engine
