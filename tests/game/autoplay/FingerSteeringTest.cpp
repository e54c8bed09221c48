// The steering finger against a model of the game's steering (sideways speed = drag of the
// frame times the sensitivity): it brings the hero to the target and holds it there.
#include "game/autoplay/FingerSteering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using Game::Autoplay::FingerSteering;

namespace {

// Stands in for the input state and the hero: reads the finger as the game does.
struct SteeredHero : Game::Input::IPointerInjector {
    float sensitivity = 850.f;
    float lateral = 0.f;
    std::optional<float> finger;
    int downs = 0;
    void InjectDown(float x) override {
        finger = x;
        ++downs;
    }
    void InjectMove(float x) override {
        if (finger) {
            lateral += (x - *finger) * sensitivity / 60.f;
            finger = x;
        }
    }
    void InjectUp() override { finger.reset(); }
};

void SteerFor(FingerSteering& steering, SteeredHero& hero, float target, int frames) {
    for (int i = 0; i < frames; ++i) {
        steering.Steer(hero.lateral, target);
    }
}

} // namespace

TEST(FingerSteering, BringsTheHeroToTheTargetAndHoldsIt) {
    for (float target : {-5.f, -1.f, 0.f, 2.5f, 6.f}) {
        SteeredHero hero;
        FingerSteering steering(hero, hero.sensitivity);
        SteerFor(steering, hero, target, 120);
        EXPECT_NEAR(hero.lateral, target, 0.1f) << "target " << target;
        const float settled = hero.lateral;
        SteerFor(steering, hero, target, 60);
        EXPECT_NEAR(hero.lateral, settled, 0.06f) << "no weaving once there, target " << target;
    }
}

TEST(FingerSteering, ReGripsInsteadOfLeavingTheScreen) {
    // A weak steering needs more drag than one screen width: the finger must lift and come
    // back rather than slide off the edge.
    SteeredHero hero;
    hero.sensitivity = 40.f;
    FingerSteering steering(hero, hero.sensitivity);
    for (int i = 0; i < 600; ++i) {
        steering.Steer(hero.lateral, 5.f);
        if (hero.finger) {
            ASSERT_GT(*hero.finger, 0.f);
            ASSERT_LT(*hero.finger, 1.f);
        }
    }
    EXPECT_GT(hero.downs, 1);
    EXPECT_NEAR(hero.lateral, 5.f, 0.2f);
}

TEST(FingerSteering, ReleaseLiftsTheFinger) {
    SteeredHero hero;
    FingerSteering steering(hero, hero.sensitivity);
    steering.Steer(0.f, 1.f);
    ASSERT_TRUE(hero.finger);
    steering.Release();
    EXPECT_FALSE(hero.finger);
    EXPECT_FALSE(steering.Touching());
}
