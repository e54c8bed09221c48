// The battle screen's tap field strikes: a finger or the mouse on it presses the attack button
// on the same object, lifting it releases it, and a field hidden under a held finger lets go.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/UiPointerEvents.h"
#include "game/input/MobileButton.h"
#include "game/ui/battle/UiTapField.h"

#include <gtest/gtest.h>

namespace Game::Ui {
namespace {

struct TapField : ::testing::Test {
    Engine::Services services;
    Engine::Scene scene{services, "battle"};
    Engine::GameObject& field = scene.CreateObject("TapField");
    Input::MobileButton& button = field.AddComponent<Input::MobileButton>();
    UiTapField& tap = field.AddComponent<UiTapField>();

    static Engine::UiPointerEvent Pointer(int id) {
        Engine::UiPointerEvent e;
        e.pointerId = id;
        return e;
    }
};

TEST_F(TapField, AFingerOrTheMouseStrikesWhileDown) {
    for (int pointer : {0, -1}) { // a finger, the mouse
        tap.OnPointerDown(Pointer(pointer));
        EXPECT_TRUE(button.IsPressed().Value()) << pointer;
        tap.OnPointerUp(Pointer(pointer));
        EXPECT_FALSE(button.IsPressed().Value()) << pointer;
    }
}

TEST_F(TapField, HidingTheFieldUnderAHeldFingerReleasesTheStrike) {
    tap.OnPointerDown(Pointer(0));
    ASSERT_TRUE(button.IsPressed().Value());
    field.SetActive(false);
    EXPECT_FALSE(button.IsPressed().Value());
    // The next fight starts from a released button: a new tap presses it again.
    field.SetActive(true);
    tap.OnPointerDown(Pointer(1));
    EXPECT_TRUE(button.IsPressed().Value());
}

} // namespace
} // namespace Game::Ui
