// The bot's taps on a small interface: it presses only what a player could press (shown,
// interactable, not covered), by name, and its tap arrives through the input as a touch does.
#include "game/autoplay/ButtonTapper.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace Engine;
using Game::Autoplay::ButtonTapper;

namespace {

// Builds a small interface in code and lets the tapper press it through the same input path as a
// finger. Button adds a centred button whose clicks go to a counter owned by the test, and Frame
// carries touches from the input to the interface before the tapper runs. A test therefore lays
// out the interface, asks for a tap or a hold, steps frames and then reads the counters. The
// tapper refers to the scenes, interface and input, so it is declared after them.
struct Menu : ::testing::Test {
    Services services;
    Time time;
    UiSystem ui{HATCHLING_DEFAULT_CONTENT_DIR};
    ComponentRegistry registry;
    SceneLoader loader{registry, HATCHLING_DEFAULT_CONTENT_DIR};
    SceneManager scenes{services, loader};
    Input input;
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;
    ButtonTapper tapper{scenes, ui, input, 3};

    Menu() {
        services.Register(time);
        services.Register(ui);
        // Layout and input get the same size, so a point taken from a button's rectangle means the
        // same place as a touch.
        ui.SetScreen({1080, 1920});
        input.SetScreenSize({1080, 1920});
        scene = &scenes.CreateScene("main");
        canvas = &scene->CreateObject("Canvas");
        canvas->AddComponent<UiCanvas>();
    }
    // Unloading is only a request until ProcessRequests runs. Doing both here removes the buttons
    // while the subscriptions and the tapper still exist.
    ~Menu() override { scenes.UnloadSceneAsync("main"), scenes.ProcessRequests(); }

    UiButton& Button(GameObject& parent, const char* name, Vec2 position, int* clicks) {
        GameObject& o = scene->CreateObject(name, &parent.GetTransform());
        UiRect& rect = o.AddComponent<UiRect>();
        // With both anchors at the parent's centre, the position is an offset from there and the
        // size delta is the full size: a button at y 300 spans 225 to 375.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta({300.f, 150.f});
        o.AddComponent<UiImage>();
        UiButton& button = o.AddComponent<UiButton>();
        _subscriptions += button.OnClick.Subscribe([clicks] { ++*clicks; });
        return button;
    }
    // One frame as the game runs it: input applied, layout, events delivered, then the bot.
    void Frame() {
        input.Update();
        ui.Layout();
        ui.Dispatch(input.FrameEvents());
        // Running last, the tapper can have its touch delivered in the next frame at the earliest.
        tapper.Update();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }

    SubscriptionBag _subscriptions;
};

} // namespace

TEST_F(Menu, TapsAShownButtonByNameWithADownAndAnUpOnLaterFrames) {
    int clicks = 0;
    UiButton& button = Button(*canvas, "ContinueButton", {0.f, -300.f}, &clicks);
    // Layout places the new button; without it the tapper would have no rectangle to aim at.
    ui.Layout();
    ASSERT_TRUE(tapper.TryTap("ContinueButton"));
    EXPECT_EQ(clicks, 0) << "nothing happens before the input delivers the touch";
    EXPECT_FALSE(tapper.TryTap("ContinueButton")) << "one finger, one tap at a time";
    Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(clicks, 0);
    // The first frame delivered the press; the release, and with it the click, arrives within
    // these two.
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FALSE(tapper.Busy());
}

TEST_F(Menu, PressesOnlyWhatAPlayerCouldPress) {
    int hiddenClicks = 0, disabledClicks = 0, coveredClicks = 0, shownClicks = 0;
    UiButton& hidden = Button(*canvas, "Hidden", {0.f, 0.f}, &hiddenClicks);
    hidden.Object().SetActive(false);
    UiButton& disabled = Button(*canvas, "Disabled", {0.f, 300.f}, &disabledClicks);
    disabled.SetInteractable(false);
    Button(*canvas, "Covered", {0.f, 600.f}, &coveredClicks);
    // A later canvas drawn over the covered button (an advertisement card, a veil).
    GameObject& overlay = scene->CreateObject("Overlay");
    // The higher order puts this canvas on top, so the veil at the same position takes the touch
    // meant for Covered.
    overlay.AddComponent<UiCanvas>().SetSortOrder(10);
    int veilClicks = 0;
    Button(overlay, "Veil", {0.f, 600.f}, &veilClicks);
    ui.Layout();

    for (const char* name : {"Hidden", "Disabled", "Covered", "Missing"}) {
        EXPECT_EQ(tapper.FindPressable(name), nullptr) << name;
        EXPECT_FALSE(tapper.TryTap(name)) << name;
    }
    // A whole tap takes three frames, so a touch sent by mistake would show in the counters, the
    // veil's included.
    Frames(3);
    EXPECT_EQ(hiddenClicks + disabledClicks + coveredClicks + veilClicks, 0);

    // The same name on two screens: the one on show is pressed.
    UiButton& twin = Button(*canvas, "Hidden", {0.f, -600.f}, &shownClicks);
    ui.Layout();
    // The inactive button of this name was created first, so the search must go on past a match
    // that cannot be pressed.
    EXPECT_EQ(tapper.FindPressable("Hidden"), &twin.Object());
    ASSERT_TRUE(tapper.TryTap("Hidden"));
    Frames(3);
    EXPECT_EQ(shownClicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
}

TEST_F(Menu, HoldsAButtonUntilLifted) {
    int clicks = 0;
    UiButton& attack = Button(*canvas, "AttackButton", {300.f, 700.f}, &clicks);
    ui.Layout();
    ASSERT_TRUE(tapper.TryHold("AttackButton"));
    // Well beyond the three frames of a tap, so a hold that ended like one would fail here.
    Frames(10);
    EXPECT_TRUE(attack.IsPressed()) << "a hold is not lifted by the frames going by";
    tapper.Lift();
    // Lift takes effect when the input delivers it in this frame; released over the same button,
    // the hold counts as one click.
    Frame();
    EXPECT_FALSE(attack.IsPressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Menu, SearchesKeptBetweenFramesFollowButtonsThatComeGoOrAreRenamed) {
    int clicks = 0;
    // Asked before a button exists, so that an empty answer is already kept and has to be renewed
    // later.
    EXPECT_EQ(tapper.FindPressable("Play"), nullptr);
    EXPECT_TRUE(tapper.AllPressable().empty());
    UiButton& first = Button(*canvas, "Later", {0.f, 0.f}, &clicks);
    Frame();
    EXPECT_EQ(tapper.FindPressable("Play"), nullptr);
    // No frame runs between the rename and the searches, so kept results must follow a name change
    // at once.
    first.Object().SetName("Play");
    EXPECT_EQ(tapper.FindPressable("Play"), &first.Object()) << "a renamed button is found by its new name";
    EXPECT_EQ(tapper.FindPressable("Later"), nullptr);
    UiButton& second = Button(*canvas, "Shop", {0.f, 400.f}, &clicks);
    Frame();
    // The comparison includes order: the button created first comes first.
    EXPECT_EQ(tapper.AllPressable(), (std::vector<GameObject*>{&first.Object(), &second.Object()}));
    scene->Destroy(first.Object());
    // Destroy is followed by this step to carry out the removal; a kept pointer to the button
    // would dangle from here on.
    scene->ProcessDestroyed();
    Frame();
    EXPECT_EQ(tapper.FindPressable("Play"), nullptr) << "a destroyed button is gone from the kept search";
    EXPECT_EQ(tapper.AllPressable(), std::vector<GameObject*>{&second.Object()});
    EXPECT_TRUE(tapper.IsShown("Shop"));
}
