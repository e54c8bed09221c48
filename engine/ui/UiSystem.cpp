// Layout pass, hit testing and pointer event delivery.
#include "engine/ui/UiSystem.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameLoop.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiPicturePrefetch.h"
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace Engine {

UiSystem::UiSystem(std::filesystem::path contentRoot, bool keepPixels)
    : _contentRoot(std::move(contentRoot)), _keepPixels(keepPixels) {
    ChangeStamp::AddPlacementListener(*this);
}
UiSystem::~UiSystem() {
    ChangeStamp::RemovePlacementListener(*this);
    if (_fontLoading.valid()) {
        _fontLoading.wait();
    }
}

void UiSystem::SetScreen(Vec2i size, std::optional<Vec4> safeArea) {
    if (glm::max(size, Vec2i(1)) != _screenSize) {
        _laidOutAt = 0;
    }
    _screenSize = glm::max(size, Vec2i(1));
    _safeAreaGiven = safeArea.has_value();
    _safeArea = safeArea.value_or(Vec4(0.f, 0.f, float(_screenSize.x), float(_screenSize.y)));
}

void UiSystem::PrefetchPictures(const std::filesystem::path& sceneFile) {
    if (_keepPixels && !_prefetch) {
        _prefetch = std::make_unique<UiPicturePrefetch>(_contentRoot, sceneFile);
    }
}

void UiSystem::LoadFontInBackground() {
    if (_font || _fontLoading.valid()) {
        return;
    }
    _fontLoading =
        std::async(std::launch::async, [root = _contentRoot] { return UiFont::LoadDefault(root); });
}

const UiFont& UiSystem::Font() {
    if (!_font) {
        // A failed load stays failed: the next call reads again (and throws again) on this thread.
        _font = std::make_unique<UiFont>(_fontLoading.valid() ? _fontLoading.get()
                                                              : UiFont::LoadDefault(_contentRoot));
        if (!_keepPixels) {
            _font->ReleaseAtlasPixels();
        }
    }
    return *_font;
}

void UiSystem::SetFont(UiFont font) {
    if (_fontLoading.valid()) {
        _fontLoading.wait(); // its result, or its error, is not wanted any more
        _fontLoading = {};
    }
    _font = std::make_unique<UiFont>(std::move(font));
    if (_fontTexture != 0) {
        _textures.Remove(_fontTexture);
        _fontTexture = 0;
    }
}

uint32_t UiSystem::FontTexture() {
    if (_fontTexture == 0) {
        _fontTexture = _textures.Add(Font().TakeAtlasCopy());
    }
    return _fontTexture;
}

const UiSprite* UiSystem::LoadSprite(const std::string& contentPath) {
    auto it = _sprites.find(contentPath);
    if (it != _sprites.end()) {
        return it->second ? &*it->second : nullptr;
    }
    std::optional<UiSprite>& slot = _sprites[contentPath];
    UiPicture picture;
    std::string error;
    bool read = false;
    if (auto prefetched = _prefetch ? _prefetch->Take(contentPath) : std::nullopt) {
        read = prefetched->ok;
        picture = std::move(prefetched->picture);
        error = std::move(prefetched->error);
    } else {
        read = ReadUiPicture(_contentRoot, contentPath, _keepPixels, picture, error);
    }
    if (!read) {
        Log::Error("UI: picture '{0}': {1}", contentPath, error);
        return nullptr;
    }
    const int w = picture.width, h = picture.height;
    if (!_keepPixels) {
        slot = UiSprite{.size = {w, h}};
        return &*slot;
    }
    const uint8_t* pixels = picture.rgba.data();
    constexpr int kAtlasSize = 1024, kLargest = 256, kGap = 2;
    UiSprite sprite;
    sprite.size = {w, h};
    if (w > kLargest || h > kLargest) {
        UiTextureData data;
        data.width = w;
        data.height = h;
        data.pixels = std::move(picture.rgba);
        sprite.texture = _textures.Add(std::move(data));
    } else {
        if (_atlasPen.x + w + kGap > kAtlasSize) {
            _atlasPen = {1, _atlasPen.y + _atlasRowHeight + kGap};
            _atlasRowHeight = 0;
        }
        UiTextureData* atlas = _spriteAtlas ? _textures.Find(_spriteAtlas) : nullptr;
        if (!atlas || _atlasPen.y + h + kGap > kAtlasSize) {
            UiTextureData data; // a new page once the current one is full
            data.width = data.height = kAtlasSize;
            data.pixels.assign(size_t(kAtlasSize) * kAtlasSize * 4, 0);
            _spriteAtlas = _textures.Add(std::move(data));
            atlas = _textures.Find(_spriteAtlas);
            _atlasPen = {1, 1};
            _atlasRowHeight = 0;
        }
        for (int y = 0; y < h; ++y) {
            std::copy_n(pixels + size_t(y) * size_t(w) * 4, size_t(w) * 4,
                        atlas->pixels.begin() +
                            (size_t(_atlasPen.y + y) * kAtlasSize + size_t(_atlasPen.x)) * 4);
        }
        ++atlas->version;
        sprite.texture = _spriteAtlas;
        sprite.uv = Vec4(Vec2(_atlasPen) / float(kAtlasSize), Vec2(float(w), float(h)) / float(kAtlasSize));
        _atlasPen.x += w + kGap;
        _atlasRowHeight = std::max(_atlasRowHeight, h);
    }
    slot = sprite;
    return &*slot;
}

void UiSystem::AddCanvas(UiCanvas& canvas) {
    _laidOutAt = 0;
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
        _canvases.push_back(&canvas);
    }
}

void UiSystem::RemoveCanvas(UiCanvas& canvas) {
    std::erase(_canvases, &canvas);
    _laidOutAt = 0;
    // Its objects may be on their way out (scene unload): forget the last layout rather than
    // walking it, and let pointers let go. The next Layout() rebuilds from live canvases.
    _elements.clear();
    _elementIndex.clear();
    for (auto& [id, track] : _tracks) {
        track.hovered = nullptr;
        track.pressed = nullptr;
        track.overUi = false;
    }
}

void UiSystem::Attach(FrameLoop& loop, Input& input) {
    _input = &input;
    loop.AddHook(
        FramePhase::Input,
        [this](float, float) {
            Layout();
            Dispatch(_input->FrameEvents());
        },
        -50);
}

void UiSystem::OnPlaced(GameObject& object) {
    // A system that is not laid out (nothing calls Layout) must not gather for ever: past a
    // screenful of changes it lays everything out next time instead.
    if (_placed.size() >= 4096) {
        _placed.clear();
        _laidOutAt = 0;
    }
    if (_laidOutAt != 0 && (_placed.empty() || _placed.back() != &object)) {
        _placed.push_back(&object);
    }
}

void UiSystem::Layout() {
    // Nothing laid out came, went or switched since the last layout (the usual frame, headless
    // or not: the world's changes do not move the stamp), so its elements still stand; only
    // the subtrees whose placement moved are laid out again.
    if (_laidOutAt != 0 && _laidOutAt == ChangeStamp::Current()) {
        if (_placed.empty() || LayoutPlaced()) {
            _placed.clear();
            return;
        }
    }
    LayoutAll();
}

bool UiSystem::LayoutPlaced() {
    std::vector<size_t> roots;
    roots.reserve(_placed.size());
    for (GameObject* object : _placed) {
        if (auto it = _elementIndex.find(object); it != _elementIndex.end()) {
            roots.push_back(it->second);
        }
        // Not laid out: hidden (showing it moves the stamp) or another system's.
    }
    std::sort(roots.begin(), roots.end());
    size_t covered = 0; // subtrees inside one already laid out again are done with it
    for (size_t index : roots) {
        if (index < covered) {
            continue;
        }
        Element& element = _elements[index];
        const Inherited from = element.from;
        const size_t end = element.end;
        size_t at = index;
        if (!LayoutObject(*element.object, from, element.canvasRoot, at, true) || at != end) {
            return false;
        }
        covered = end;
    }
    return true;
}

void UiSystem::LayoutAll() {
    _laidOutAt = ChangeStamp::Current();
    _placed.clear();
    _elements.clear();
    _elementIndex.clear();
    std::vector<UiCanvas*> canvases = _canvases;
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const UiCanvas* a, const UiCanvas* b) { return a->SortOrder() < b->SortOrder(); });
    const Vec2 screen(_screenSize);
    for (UiCanvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled()) {
            continue;
        }
        const float k = canvas->ScaleFactor(screen);
        Inherited from;
        from.rect = Vec4(0.f, 0.f, screen / k);
        from.map.scale = Vec2(k);
        size_t at = _elements.size();
        LayoutObject(canvas->Object(), from, true, at, false);
    }
    // Pointers whose elements went away (destroyed, hidden) let go of them silently.
    for (auto& [id, track] : _tracks) {
        if (track.hovered && !_elementIndex.count(track.hovered)) {
            track.hovered = nullptr;
        }
        if (track.pressed && !_elementIndex.count(track.pressed)) {
            track.pressed = nullptr;
        }
    }
}

bool UiSystem::LayoutObject(GameObject& object, const Inherited& from, bool isCanvasRoot, size_t& at,
                            bool again) {
    // Children are reached only through an active parent, so their own flag is enough; the
    // canvas root is asked the whole way up once.
    if (isCanvasRoot ? !object.ActiveInHierarchy() : !object.ActiveSelf()) {
        return true;
    }
    if (again && (at >= _elements.size() || _elements[at].object != &object)) {
        return false; // the tree changed without the stamp knowing: lay everything out
    }
    // Every object laid out is watched, the canvas's root too: its activity, its components, its
    // children and its scale then reach the layout, and nothing else in the scenes does.
    object.GetTransform().WatchScale();
    // Laid out again, the object has the components it had (a change of them moves the stamp).
    UiRect* rect = again ? _elements[at].rect : object.GetComponent<UiRect>();
    const UiGroup* group = again ? _elements[at].group : object.GetComponent<UiGroup>();
    Inherited down;
    down.rect = rect && !isCanvasRoot ? rect->Place(from.rect) : from.rect;
    down.map = from.map;
    down.alpha = from.alpha;
    down.interactable = from.interactable;
    down.blocks = from.blocks;
    if (!isCanvasRoot) {
        const Vec3 s3 = object.GetTransform().LocalScale();
        const Vec2 s = Vec2(s3.x, s3.y) * (rect ? rect->StateScale() : 1.f);
        const Vec4& r = down.rect;
        const Vec2 pivotPoint = Vec2(r.x, r.y) + (rect ? rect->Pivot() : Vec2(0.5f)) * Vec2(r.z, r.w);
        down.map.offset = from.map.Apply(pivotPoint - pivotPoint * s);
        down.map.scale = from.map.scale * s;
    }
    if (group && group->Enabled()) {
        down.alpha *= group->Alpha();
        down.interactable = down.interactable && group->Interactable();
        down.blocks = down.blocks && group->BlocksRaycasts();
    }
    if (rect) {
        rect->SetLayout(down.rect, down.map);
    }
    const size_t index = at++;
    Element element;
    element.object = &object;
    element.rect = rect;
    element.group = group;
    element.screenRect = rect ? rect->ScreenRect() : Vec4(0.f);
    element.alpha = down.alpha;
    element.interactable = down.interactable;
    element.blocksRaycasts = down.blocks;
    // Nor have its graphics, nor what blocks pointers above it.
    element.raycastTarget =
        again ? _elements[index].raycastTarget : rect && down.blocks && TakesPointers(object);
    element.canvasRoot = isCanvasRoot;
    element.from = from;
    element.end = index + 1;
    if (again) {
        _elements[index] = element;
    } else {
        _elementIndex[&object] = index;
        _elements.push_back(element);
    }
    for (Transform* child : object.GetTransform().Children()) {
        if (!LayoutObject(child->Object(), down, false, at, again)) {
            return false;
        }
    }
    _elements[index].end = at;
    return true;
}

bool UiSystem::TakesPointers(const GameObject& object) {
    for (const auto& component : object.Components()) {
        const auto* graphic = dynamic_cast<const UiGraphic*>(component.get());
        if (graphic && !graphic->IsDestroyed() && graphic->Enabled() && graphic->RaycastTarget()) {
            return true;
        }
    }
    return false;
}

GameObject* UiSystem::Raycast(Vec2 position) const {
    // Asked for every pointer event and every button the bot looks at. While the change stamp
    // stands, no graphic came, went, switched or stopped taking pointers since the layout, so
    // what it found stands; after a change the graphics are asked as they are now.
    const bool laidOutNow = _laidOutAt != 0 && _laidOutAt == ChangeStamp::Current();
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        if (!it->blocksRaycasts || !it->rect || !UiRect::Contains(it->screenRect, position)) {
            continue;
        }
        if (laidOutNow ? it->raycastTarget : TakesPointers(*it->object)) {
            return it->object;
        }
    }
    return nullptr;
}

IUiPointerHandler* UiSystem::HandlerOf(GameObject* object) const {
    if (!object) {
        return nullptr;
    }
    for (const auto& component : object->Components()) {
        if (auto* handler = dynamic_cast<IUiPointerHandler*>(component.get());
            handler && component->Enabled() && !component->IsDestroyed()) {
            return handler;
        }
    }
    return nullptr;
}

GameObject* UiSystem::HandlerObject(GameObject* hit) const {
    for (GameObject* o = hit; o;
         o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->Object() : nullptr) {
        if (!_elementIndex.count(o)) {
            break; // left the canvas
        }
        if (HandlerOf(o)) {
            return o;
        }
    }
    return nullptr;
}

UiPointerEvent UiSystem::MakeEvent(const PointerEvent& e, const Track& track, GameObject* target) const {
    UiPointerEvent out;
    out.pointerId = e.id;
    out.position = e.position;
    out.pressPosition = track.pressPosition;
    auto it = target ? _elementIndex.find(target) : _elementIndex.end();
    out.interactable = it == _elementIndex.end() || _elements[it->second].interactable;
    return out;
}

void UiSystem::Dispatch(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) {
        HandlePointer(e);
    }
}

void UiSystem::HandlePointer(const PointerEvent& e) {
    Track& track = _tracks[e.id];
    GameObject* hit = Raycast(e.position);
    track.overUi = hit != nullptr;
    GameObject* target = HandlerObject(hit);
    // Handlers may destroy or hide objects: re-check what we hold after each call.
    auto send = [&](GameObject* object, void (IUiPointerHandler::*method)(const UiPointerEvent&)) {
        if (IUiPointerHandler* handler = HandlerOf(object)) {
            (handler->*method)(MakeEvent(e, track, object));
        }
    };
    if (target != track.hovered) {
        GameObject* old = track.hovered;
        track.hovered = target;
        send(old, &IUiPointerHandler::OnPointerExit);
        send(target, &IUiPointerHandler::OnPointerEnter);
    }
    switch (e.type) {
    case PointerEventType::Down:
        track.pressed = target;
        track.pressPosition = e.position;
        track.pressedOverUi = hit != nullptr;
        send(target, &IUiPointerHandler::OnPointerDown);
        break;
    case PointerEventType::Move:
        if (track.pressed) {
            send(track.pressed, &IUiPointerHandler::OnPointerDrag);
        }
        break;
    case PointerEventType::Up: {
        GameObject* pressed = track.pressed;
        track.pressed = nullptr;
        track.pressedOverUi = false;
        send(pressed, &IUiPointerHandler::OnPointerUp);
        if (pressed && pressed == target) {
            send(pressed, &IUiPointerHandler::OnPointerClick);
        }
        if (e.id != Input::kMousePointerId) {
            // A finger that lifts is no longer anywhere.
            GameObject* old = track.hovered;
            track.hovered = nullptr;
            send(old, &IUiPointerHandler::OnPointerExit);
            _tracks.erase(e.id);
        }
        break;
    }
    }
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
    auto it = _tracks.find(pointerId);
    return it != _tracks.end() && it->second.overUi;
}

bool UiSystem::IsPointerOverUi() const {
    return _input && IsPointerOverUi(_input->PrimaryPointerId());
}

bool UiSystem::PressStartedOverUi(int pointerId) const {
    auto it = _tracks.find(pointerId);
    return it != _tracks.end() && it->second.pressedOverUi;
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    Layout();
    list.Clear();
    list.screenSize = Vec2(_screenSize);
    UiDrawBuilder builder(list);
    for (const Element& element : _elements) {
        if (!element.rect || element.alpha <= 0.f) {
            continue;
        }
        for (UiGraphic* graphic : element.object->GetComponents<UiGraphic>()) {
            if (graphic->Enabled()) {
                graphic->Build(builder, UiBuildContext{*this, *element.rect, element.alpha});
            }
        }
    }
}

} // namespace Engine
