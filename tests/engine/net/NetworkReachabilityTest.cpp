// The reachability answer reads the interface list only when it may have changed, and still
// follows the list: a lost connection is noticed at the first question after it is announced.
#include "engine/net/NetworkReachability.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct FakeInterfaces final : Engine::INetworkInterfaces {
    struct State {
        bool up = true;
        bool announced = false;
        bool watchable = true;
        int reads = 0;
    };
    explicit FakeInterfaces(State& state) : state(state) {}
    bool AnyUp() override {
        ++state.reads;
        return state.up;
    }
    bool MayHaveChanged() override {
        const bool changed = state.announced || !state.watchable;
        state.announced = false;
        return changed;
    }
    State& state;
};

TEST(NetworkReachability, FollowsAnnouncedChangesAndReadsOnlyThen) {
    FakeInterfaces::State state;
    Engine::SystemNetworkReachability reachability(std::make_unique<FakeInterfaces>(state));

    EXPECT_TRUE(reachability.HasInternetReachability());
    EXPECT_TRUE(reachability.HasInternetReachability());
    EXPECT_EQ(state.reads, 1) << "nothing was announced: the list is not read again";

    // The connection goes, and the kernel says so.
    state.up = false;
    state.announced = true;
    EXPECT_FALSE(reachability.HasInternetReachability());
    EXPECT_FALSE(reachability.HasInternetReachability());
    EXPECT_EQ(state.reads, 2);

    state.up = true;
    state.announced = true;
    EXPECT_TRUE(reachability.HasInternetReachability());
}

TEST(NetworkReachability, WithoutAWatchEveryQuestionReadsTheList) {
    FakeInterfaces::State state;
    state.watchable = false;
    Engine::SystemNetworkReachability reachability(std::make_unique<FakeInterfaces>(state));

    const bool sequence[] = {true, false, false, true};
    for (bool up : sequence) {
        state.up = up;
        EXPECT_EQ(reachability.HasInternetReachability(), up);
    }
    EXPECT_EQ(state.reads, 4);
}

TEST(NetworkReachability, TheSystemAnswerMatchesAFreshReadOfTheList) {
    // Whatever this machine's interfaces are, the watched answer is the list's own, and asking
    // again without a change gives it again.
    Engine::SystemNetworkReachability reachability;
    const bool fresh = Engine::MakeSystemNetworkInterfaces()->AnyUp();
    EXPECT_EQ(reachability.HasInternetReachability(), fresh);
    EXPECT_EQ(reachability.HasInternetReachability(), fresh);
}

} // namespace
