// The autoplay life cycle through the pointer feed a player's finger also goes through: the
// start tap after a level loads, repeated while nothing starts the level, steering once it
// runs, the finger lifted at the end and the next level tapped again.
#include "game/autoplay/LevelFileDriver.h"
#include "game/core/LevelEvents.h"
#include "game/input/PointerFeed.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Game::Autoplay {
namespace {

struct Frame {
    bool down;
    bool up;
    bool held;
    float x;
};

class LevelFileDriverTest : public ::testing::Test {
protected:
    Input::PointerFeed feed;
    Core::LevelEvents events;
    LevelFileDriver driver{feed, events, 0.1f};

    void SetUp() override { driver.Initialize(); }
    void TearDown() override { driver.Dispose(); }

    // One frame of 1/60 s as the game runs it: the driver injects, the readers look.
    Frame Step() {
        feed.BeginFrame();
        driver.Update(1.f / 60.f);
        return {feed.WentDown(), feed.WentUp(), feed.Held(), feed.ViewportX()};
    }
    std::vector<Frame> Steps(int n) {
        std::vector<Frame> frames;
        for (int i = 0; i < n; ++i) {
            frames.push_back(Step());
        }
        return frames;
    }
};

TEST_F(LevelFileDriverTest, TouchesNothingBeforeALevelLoads) {
    for (const Frame& f : Steps(60)) {
        EXPECT_FALSE(f.down || f.held);
    }
    EXPECT_EQ(driver.Phase(), LevelFileDriver::EPhase::WaitingForLevel);
}

TEST_F(LevelFileDriverTest, TapsAfterTheDelayAndAgainWhileTheLevelHasNotStarted) {
    events.AnnounceLevelLoaded();
    const auto frames = Steps(40);
    std::vector<int> downs, ups;
    for (int i = 0; i < int(frames.size()); ++i) {
        if (frames[size_t(i)].down) {
            downs.push_back(i);
        }
        if (frames[size_t(i)].up) {
            ups.push_back(i);
        }
    }
    // 0.1 s is about six frames: the touch, the release on the next frame, then again.
    ASSERT_GE(downs.size(), 2u);
    EXPECT_NEAR(downs[0], 5, 1);
    ASSERT_FALSE(ups.empty());
    EXPECT_EQ(ups[0], downs[0] + 1);
    EXPECT_NEAR(downs[1], ups[0] + 6, 1);
    EXPECT_FLOAT_EQ(frames[size_t(downs[0])].x, 0.5f); // the tap lands mid-screen
}

TEST_F(LevelFileDriverTest, SteersWithAHeldSwayingFingerOnceTheLevelStarts) {
    events.AnnounceLevelLoaded();
    Steps(7); // the tap goes down
    events.OnLevelStarted.Fire();
    EXPECT_EQ(driver.Phase(), LevelFileDriver::EPhase::Steering);
    float minX = 1.f, maxX = 0.f;
    int ups = 0;
    for (const Frame& f : Steps(240)) { // 4 s: more than one full swing
        EXPECT_TRUE(f.held);
        ups += f.up ? 1 : 0;
        minX = std::min(minX, f.x);
        maxX = std::max(maxX, f.x);
    }
    EXPECT_EQ(ups, 0);
    EXPECT_LT(minX, 0.47f); // both ways, and never far from the centre
    EXPECT_GT(maxX, 0.53f);
    EXPECT_GT(minX, 0.4f);
    EXPECT_LT(maxX, 0.6f);
}

TEST_F(LevelFileDriverTest, LiftsTheFingerAtTheEndAndTapsTheNextLevel) {
    events.AnnounceLevelLoaded();
    Steps(7);
    events.OnLevelStarted.Fire();
    Steps(30);
    events.EndLevel(true);
    feed.BeginFrame();
    EXPECT_FALSE(feed.Held());
    for (const Frame& f : Steps(60)) {
        EXPECT_FALSE(f.down || f.held); // a finished level gets no more touches
    }
    events.AnnounceLevelLoaded();
    const auto frames = Steps(10);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const Frame& f) { return f.down; }));
}

} // namespace
} // namespace Game::Autoplay
