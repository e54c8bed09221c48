// A small interface world for the toolkit's tests: services, a scene, the UI service on a
// portrait screen, and helpers that build elements in code.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include <memory>

namespace UiTest {

using namespace Engine;

struct Screen {
    Services services;
    Time time;
    UiSystem ui{HATCHLING_DEFAULT_CONTENT_DIR};
    std::unique_ptr<Scene> scene;

    explicit Screen(Vec2i size = {1080, 1920}) {
        services.Register(time);
        services.Register(ui);
        ui.SetScreen(size);
        scene = std::make_unique<Scene>(services, "ui");
    }
    ~Screen() { scene.reset(); }

    GameObject& Canvas(const char* name = "Canvas", int sortOrder = 0) {
        GameObject& o = scene->CreateObject(name);
        o.AddComponent<UiCanvas>().SetSortOrder(sortOrder);
        return o;
    }
    // An element with pivot 0.5 anchored at one point of its parent.
    GameObject& Element(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
        GameObject& o = scene->CreateObject(name, &parent.GetTransform());
        UiRect& rect = o.AddComponent<UiRect>();
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return o;
    }
    UiImage& Image(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
        return Element(parent, name, anchor, position, size).AddComponent<UiImage>();
    }
};

} // namespace UiTest
