// Per-frame pointer and key edges, pointer ids for mouse and fingers, SDL event translation.
#include "engine/input/Input.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <SDL.h>

using namespace Engine;

TEST(Input, PrimaryPointerEdgesBelongToOneFrame) {
    Input input;
    input.SetScreenSize({1000, 2000});
    input.InjectPointerDown(Input::kMousePointerId, {100.f, 200.f});
    EXPECT_FALSE(input.PointerWentDown()) << "queued until the frame's input phase";
    input.Update();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerWentUp());
    EXPECT_EQ(input.PointerViewportPosition(), Vec2(0.1f, 0.1f));

    input.InjectPointerMove(Input::kMousePointerId, {500.f, 200.f});
    input.Update();
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FLOAT_EQ(input.PointerViewportPosition().x, 0.5f);

    input.InjectPointerUp(Input::kMousePointerId, {500.f, 200.f});
    input.Update();
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
    input.Update();
    EXPECT_FALSE(input.PointerWentUp());

    // A tap inside one frame reports both edges and is not held.
    input.InjectPointerDown(0, {10.f, 10.f});
    input.InjectPointerUp(0, {10.f, 10.f});
    input.Update();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.FrameEvents().size(), 2u);
}

TEST(Input, TheFirstFingerIsPrimaryAndOthersKeepTheirIds) {
    Input input;
    input.SetScreenSize({1000, 1000});
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    input.HandleSdlEvent(finger(SDL_FINGERDOWN, 77, 0.2f, 0.5f));
    input.HandleSdlEvent(finger(SDL_FINGERDOWN, 91, 0.8f, 0.5f));
    input.Update();
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_EQ(input.Pointers()[0].id, 0);
    EXPECT_EQ(input.Pointers()[1].id, 1);
    EXPECT_EQ(input.PrimaryPointerId(), 0);
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 200.f) << "the second finger does not move the primary";

    input.HandleSdlEvent(finger(SDL_FINGERUP, 77, 0.2f, 0.5f));
    input.HandleSdlEvent(finger(SDL_FINGERMOTION, 91, 0.9f, 0.5f));
    input.Update();
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld()) << "the primary left; the other finger does not take over";
    ASSERT_NE(input.FindPointer(1), nullptr);
    EXPECT_FLOAT_EQ(input.FindPointer(1)->position.x, 900.f);

    input.HandleSdlEvent(finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f));
    input.Update();
    ASSERT_NE(input.FindPointer(0), nullptr) << "the freed id is reused";
    EXPECT_TRUE(input.PointerWentDown()) << "finger 1 rests elsewhere; the new finger steers";
    EXPECT_EQ(input.PrimaryPointerId(), 0);

    // Mouse events SDL makes up from touches would count the finger twice.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    input.HandleSdlEvent(synthetic);
    input.Update();
    EXPECT_EQ(input.FindPointer(Input::kMousePointerId), nullptr);
}

TEST(Input, KeysAreNamedAsSdlNamesThem) {
    Input input;
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_LEFT;
    input.HandleSdlEvent(down);
    input.InjectKeyDown("space");
    input.Update();
    EXPECT_TRUE(input.KeyWentDown("Left"));
    EXPECT_TRUE(input.KeyWentDown("Space"));
    EXPECT_TRUE(input.KeyHeld("left")) << "names are matched the way SDL reads them";

    SDL_Event repeat = down;
    repeat.key.repeat = 1;
    input.HandleSdlEvent(repeat);
    input.Update();
    EXPECT_FALSE(input.KeyWentDown("Left")) << "auto-repeat is not a new press";
    EXPECT_TRUE(input.KeyHeld("Left"));

    SDL_Event up = down;
    up.type = SDL_KEYUP;
    input.HandleSdlEvent(up);
    input.InjectKeyDown("A");
    input.InjectKeyUp("A");
    input.Update();
    EXPECT_TRUE(input.KeyWentUp("Left"));
    EXPECT_FALSE(input.KeyHeld("Left"));
    EXPECT_TRUE(input.KeyWentDown("A"));
    EXPECT_TRUE(input.KeyWentUp("A"));

    ScopedLogCapture log;
    input.InjectKeyDown("NoSuchKey");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchKey"));
    EXPECT_EQ(Input::CanonicalKeyName("return"), "Return");
    EXPECT_EQ(Input::CanonicalKeyName("NoSuchKey"), "");
}
