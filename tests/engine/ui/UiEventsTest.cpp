// Hit testing order and blocking, pointer event sequences with pointer ids, buttons, sliders
// and groups.
#include "support/UiTestScreen.h"

#include "engine/frame/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Timers.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

using namespace Engine;
using UiTest::Screen;

namespace {

// Writes every event it gets as "<name>:<event>:<pointer id>".
struct Recorder : Component, IUiPointerHandler {
    // Not owned, and Say uses it without a null check, so it has to be set before the first event
    // is dispatched. The Board constructor does this.
    std::vector<std::string>* log = nullptr;
    void Say(const char* what, const UiPointerEvent& e) {
        log->push_back(Object().Name() + ":" + what + ":" + std::to_string(e.pointerId));
    }
    void OnPointerDown(const UiPointerEvent& e) override { Say("down", e); }
    void OnPointerUp(const UiPointerEvent& e) override { Say("up", e); }
    void OnPointerEnter(const UiPointerEvent& e) override { Say("enter", e); }
    void OnPointerExit(const UiPointerEvent& e) override { Say("exit", e); }
    void OnPointerClick(const UiPointerEvent& e) override { Say("click", e); }
};

PointerEvent Down(int id, Vec2 p) {
    return {PointerEventType::Down, id, p};
}
PointerEvent Move(int id, Vec2 p) {
    return {PointerEventType::Move, id, p};
}
PointerEvent Up(int id, Vec2 p) {
    return {PointerEventType::Up, id, p};
}

// Members are initialised from top to bottom, and the order counts: the canvas comes from screen,
// the panel hangs on the canvas, and A and B hang on the panel.
struct Board : ::testing::Test {
    Screen screen;
    std::vector<std::string> log;
    GameObject* canvas = &screen.Canvas();
    // Two buttons side by side (A left, B right) and a panel behind both.
    UiImage& panel = screen.Image(*canvas, "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {1000.f, 400.f});
    UiImage& a = screen.Image(panel.Object(), "A", {0.5f, 0.5f}, {-200.f, 0.f}, {300.f, 200.f});
    UiImage& b = screen.Image(panel.Object(), "B", {0.5f, 0.5f}, {200.f, 0.f}, {300.f, 200.f});
    // The canvas centre is (540, 960). A covers x 190 to 490 and B x 590 to 890, both y 860 to
    // 1060. The panel covers x 40 to 1040 and y 760 to 1160, so atPanel lies on it below the
    // buttons, and outside lies above it.
    const Vec2 atA{340.f, 960.f}, atB{740.f, 960.f}, atPanel{540.f, 1100.f}, outside{540.f, 100.f};

    Board() {
        for (UiImage* image : {&panel, &a, &b}) {
            image->Object().AddComponent<Recorder>().log = &log;
        }
        // The first test calls Raycast before it sends anything, so the rectangles must be worked
        // out here.
        screen.ui.Layout();
    }
    // Lays out first, so the events meet the elements as the test has just changed them.
    void Send(std::vector<PointerEvent> events) {
        screen.ui.Layout();
        screen.ui.Dispatch(events);
    }
};

} // namespace

TEST_F(Board, TheTopmostTargetTakesThePointerAndBlocksTheWorld) {
    EXPECT_EQ(screen.ui.Raycast(atA), &a.Object()) << "children draw over their parent";
    EXPECT_EQ(screen.ui.Raycast(atPanel), &panel.Object());
    EXPECT_EQ(screen.ui.Raycast(outside), nullptr);

    a.SetRaycastTarget(false); // passes through to what is behind
    EXPECT_EQ(screen.ui.Raycast(atA), &panel.Object());
    // Set on the panel, the group also covers B, which is still a target by itself. Without the
    // group the ray at atB would stop at B.
    panel.Object().AddComponent<UiGroup>().SetBlocksRaycasts(false);
    screen.ui.Layout();
    EXPECT_EQ(screen.ui.Raycast(atB), nullptr) << "the group lets the whole subtree through";

    // A later canvas with a higher sort order covers this one wherever it has targets.
    GameObject& overlay = screen.Canvas("Overlay", 10);
    // Larger than the 1080 by 1920 screen, so it covers any point on it.
    UiImage& veil = screen.Image(overlay, "Veil", {0.5f, 0.5f}, {0.f, 0.f}, {2000.f, 3000.f});
    screen.ui.Layout();
    EXPECT_EQ(screen.ui.Raycast(outside), &veil.Object());
    // Now the overlay sorts below the first canvas, but that canvas has no target at this point,
    // so the veil is still hit.
    overlay.GetComponent<UiCanvas>()->SetSortOrder(-10);
    screen.ui.Layout();
    EXPECT_EQ(screen.ui.Raycast(outside), &veil.Object()) << "nothing else is there";

    Send({Down(0, outside)});
    EXPECT_TRUE(screen.ui.IsPointerOverUi(0));
    overlay.SetActive(false);
    // The state follows from dispatching, so an event has to be sent after the overlay is switched
    // off before the question is asked again.
    Send({Move(0, outside)});
    EXPECT_FALSE(screen.ui.IsPointerOverUi(0)) << "the world may take it";
}

TEST_F(Board, EnterExitDownUpAndClickArriveInOrderPerPointer) {
    // The mouse hovers across both buttons, then presses A and releases over B: no click.
    Send({Move(-1, atA), Move(-1, atB), Move(-1, atA), Down(-1, atA), Move(-1, atB), Up(-1, atB)});
    const std::vector<std::string> mouse{"A:enter:-1", "A:exit:-1", "B:enter:-1", "B:exit:-1", "A:enter:-1",
                                         "A:down:-1",  "A:exit:-1", "B:enter:-1", "A:up:-1"};
    EXPECT_EQ(log, mouse);
    log.clear();

    // Two fingers at once: each gets its own sequence; a finger leaves when it lifts.
    Send({Down(0, atA), Down(1, atB), Up(1, atB), Up(0, atA)});
    const std::vector<std::string> expected{"A:enter:0", "A:down:0", "B:enter:1", "B:down:1",  "B:up:1",
                                            "B:click:1", "B:exit:1", "A:up:0",    "A:click:0", "A:exit:0"};
    EXPECT_EQ(log, expected);
}

TEST_F(Board, ElementsThatGoAwayLetGoWithoutCalls) {
    Send({Down(0, atA)});
    a.Object().SetActive(false);
    // Drops the enter and down of the press, leaving only what happens after A is hidden.
    log.clear();
    Send({Up(0, atA)});
    // The finger lifts over the panel (A is hidden): the panel sees it come and go; hidden A
    // gets nothing, and a press that began on A neither ends nor clicks on the panel.
    const std::vector<std::string> expected{"Panel:enter:0", "Panel:exit:0"};
    EXPECT_EQ(log, expected);
}

TEST(UiButton, ClicksWhenInteractableAndShowsPressedAndDisabledLooks) {
    Screen screen;
    GameObject& canvas = screen.Canvas();
    UiImage& image = screen.Image(canvas, "Button", {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f});
    UiButton& button = image.Object().AddComponent<UiButton>();
    int clicks = 0;
    Subscription s = button.OnClick.Subscribe([&] { ++clicks; });
    const Vec2 centre(540.f, 960.f);
    // Press and release lay out before dispatching, so a group or state changed in between is
    // taken into account.
    auto press = [&](int id) {
        screen.ui.Layout();
        screen.ui.Dispatch({{PointerEventType::Down, id, centre}});
    };
    auto release = [&](int id) {
        screen.ui.Layout();
        screen.ui.Dispatch({{PointerEventType::Up, id, centre}});
    };

    press(0);
    EXPECT_TRUE(button.IsPressed());
    // The tint multiplies the image colour, so 1 means unchanged: pressing lowers the colour
    // channels, disabling lowers the alpha in w.
    EXPECT_LT(image.StateTint().x, 1.f) << "pressed tint";
    EXPECT_LT(image.Object().GetComponent<UiRect>()->StateScale(), 1.f) << "pressed shrink";
    press(1);
    release(1); // a second finger clicks on its own
    // Clicks are counted per pointer, while the pressed look lasts until the last finger is gone.
    // The first finger still holds the button here and brings its own click when it lifts.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.IsPressed()) << "the first finger still holds it";
    release(0);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FLOAT_EQ(image.StateTint().x, 1.f);

    button.SetInteractable(false);
    EXPECT_LT(image.StateTint().w, 1.f) << "disabled look";
    press(0);
    release(0);
    EXPECT_EQ(clicks, 2);

    // The button itself is switched on again, so only the group can stop the next click.
    button.SetInteractable(true);
    image.Object().AddComponent<UiGroup>().SetInteractable(false);
    press(0);
    release(0);
    EXPECT_EQ(clicks, 2) << "a non-interactable group holds its buttons";
}

TEST(UiButton, ALookReachesPartsAddedRemovedOrMovedUnderItAfterItFirstShowed) {
    Screen screen;
    GameObject& canvas = screen.Canvas();
    UiImage& image = screen.Image(canvas, "Button", {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f});
    UiButton& button = image.Object().AddComponent<UiButton>();
    UiImage& icon = screen.Image(image.Object(), "Icon", {0.5f, 0.5f}, {0.f, 0.f}, {50.f, 50.f});
    button.SetInteractable(false);
    EXPECT_LT(icon.StateTint().w, 1.f) << "a part there from the start greys out";

    // A part that arrives later, one that moves in from elsewhere and one that moves away.
    UiImage& badge = screen.Image(image.Object(), "Badge", {0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f});
    UiImage& moved = screen.Image(canvas, "Moved", {0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f});
    // From here on the set of parts differs from the one the look was first applied to, so a list
    // of children kept from that time would miss Moved and still hold Icon.
    moved.Object().GetTransform().SetParent(&image.Object().GetTransform());
    icon.Object().GetTransform().SetParent(&canvas.GetTransform());
    // Reset by hand, so that any later change to the icon's tint must have come from the button.
    icon.SetStateTint(Color(1.f));
    // The value is the same as before. The call must still reach the parts now under the button
    // and not return early because nothing changed.
    button.SetInteractable(false); // the look is applied again (as every frame)
    EXPECT_LT(badge.StateTint().w, 1.f) << "a part added later greys out too";
    EXPECT_LT(moved.StateTint().w, 1.f) << "a part moved under the button greys out";
    EXPECT_FLOAT_EQ(icon.StateTint().w, 1.f) << "a part moved away is left alone";

    button.SetInteractable(true);
    // Switching on again restores the adopted part as well, so it does not stay grey.
    EXPECT_FLOAT_EQ(moved.StateTint().w, 1.f);
    EXPECT_FLOAT_EQ(image.StateTint().w, 1.f);
}

TEST(UiSlider, FollowsThePointerAndDrivesItsFillAndHandle) {
    Screen screen;
    GameObject& canvas = screen.Canvas();
    GameObject& track = screen.Image(canvas, "Slider", {0.5f, 0.5f}, {0.f, 0.f}, {800.f, 60.f}).Object();
    UiImage& fill = screen.Image(track, "Fill", {0.5f, 0.5f}, {0.f, 0.f}, {800.f, 60.f});
    fill.SetFillMethod(EUiFillMethod::Horizontal);
    // The fill lies over the whole track, so it is taken out of hit testing to let the press land
    // on the object that carries the slider.
    fill.SetRaycastTarget(false);
    GameObject& handle = screen.Element(track, "Handle", {0.f, 0.5f}, {0.f, 0.f}, {60.f, 60.f});
    UiSlider& slider = track.AddComponent<UiSlider>();
    slider.SetRange(0.f, 10.f);
    slider.SetWholeNumbers(true);
    slider.SetFill(&fill.Object());
    slider.SetHandle(&handle);
    std::vector<float> seen;
    Subscription s = slider.OnValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    screen.ui.Layout();
    // The track is 800 wide and centred on 540, so it starts at x = 140. A quarter along is 2.5 on
    // the 0 to 10 range and rounds to 3, the middle gives 5, and x = 2000 is far past the end and
    // is held at 10. The press alone already sets a value, without a move.
    screen.ui.Dispatch({{PointerEventType::Down, 0, {140.f + 800.f * 0.25f, 960.f}},
                        {PointerEventType::Move, 0, {140.f + 800.f * 0.5f, 960.f}},
                        {PointerEventType::Move, 0, {2000.f, 960.f}}});
    EXPECT_EQ(seen, (std::vector<float>{3.f, 5.f, 10.f}));
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.f);
    // The handle is moved through its anchor, which is a share of the track: 1 is the right end.
    EXPECT_FLOAT_EQ(handle.GetComponent<UiRect>()->AnchorMin().x, 1.f);
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.f) << "whole numbers";
    // The fill follows the rounded value, 3 of 10, not the 3.4 that was passed in.
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.3f);
}

TEST(UiGroup, FadesOnRealTime) {
    Screen screen;
    GameObject& canvas = screen.Canvas();
    UiGroup& group = canvas.AddComponent<UiGroup>();
    group.FadeTo(0.f, 0.5f);
    // Game time stands still from here on, so a fade that used scaled time would never move.
    screen.time.SetTimeScale(0.f);
    for (int i = 0; i < 15; ++i) {
        screen.time.BeginFrame(1.f / 60.f);
        screen.scene->Update();
    }
    // 15 frames of 1/60 s make 0.25 s, half of the 0.5 s fade, so alpha is halfway from 1 to 0.
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-3f);
    for (int i = 0; i < 20; ++i) {
        screen.time.BeginFrame(1.f / 60.f);
        screen.scene->Update();
    }
    // 35 frames are about 0.58 s, past the end of the fade: alpha must stop at exactly 0 and not
    // run below it.
    EXPECT_FLOAT_EQ(group.Alpha(), 0.f);
    EXPECT_FALSE(group.IsFading());
}

TEST(UiInput, PointerOverUiFollowsThePrimaryPointer) {
    Screen screen;
    GameObject& canvas = screen.Canvas();
    screen.Image(canvas, "Button", {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f});
    Input input;
    input.SetScreenSize({1080, 1920});
    input.InjectPointerDown(0, {540.f, 960.f});
    // An injected event turns up in FrameEvents only after Update, so this comes before the
    // dispatch.
    input.Update();
    screen.ui.Layout();
    screen.ui.Dispatch(input.FrameEvents());
    EXPECT_TRUE(screen.ui.IsPointerOverUi(input.PrimaryPointerId()));
    // In the frame loop the UI reads the input's frame events itself.
    Timers timers;
    ComponentRegistry registry;
    // Nothing is loaded in this test; the loader and the scene manager are there because a
    // FrameLoop cannot be built without them.
    SceneLoader loader(registry, std::filesystem::temp_directory_path());
    SceneManager scenes(screen.services, loader);
    FrameLoop loop(screen.time, timers, scenes);
    input.Attach(loop);
    screen.ui.Attach(loop, input);
    // The button ends at y = 1060, so this drags the held pointer off it.
    input.InjectPointerMove(0, {540.f, 1500.f});
    loop.RunFrame(1.f / 60.f);
    EXPECT_FALSE(screen.ui.IsPointerOverUi());
    // Where the pointer is and where its press began are kept apart: a drag that leaves the button
    // still counts as started on the UI until the pointer lifts.
    EXPECT_TRUE(screen.ui.PressStartedOverUi(0)) << "the drag began on the button";
    input.InjectPointerUp(0, {540.f, 1500.f});
    loop.RunFrame(1.f / 60.f);
    EXPECT_FALSE(screen.ui.PressStartedOverUi(0));
}
