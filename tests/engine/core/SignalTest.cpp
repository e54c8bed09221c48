// Signals, observable values and subscription bags: order, re-entrancy and RAII release.
#include "engine/core/Signal.h"
#include "engine/core/ObservableValue.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Signal, CallsSubscribersInOrderAndStopsAfterRelease) {
    Signal<int> signal;
    std::vector<std::string> calls;
    Subscription a = signal.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    {
        // This handle lives only to the end of the block and its destruction unsubscribes, so the
        // second firing reaches a alone.
        Subscription b = signal.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
        signal.Fire(1);
    }
    signal.Fire(2);
    a.Release();
    signal.Fire(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(signal.SubscriberCount(), 0u);
}

TEST(Signal, UnsubscribingInsideCallbackAndSubscribingDuringFiringAreSafe) {
    Signal<> signal;
    int first = 0, second = 0, late = 0;
    // Declared before s1 because its callback captures both by reference. s2 is filled in only
    // after s1 has subscribed, which makes it the later one in the firing order.
    Subscription lateSub;
    Subscription s2;
    Subscription s1 = signal.Subscribe([&] {
        ++first;
        // The callback goes on using its captures after this, so the signal must not destroy it
        // while it is still running.
        s1.Release(); // itself
        s2.Release(); // a later one: must not run this time
        lateSub = signal.Subscribe([&] { ++late; });
    });
    s2 = signal.Subscribe([&] { ++second; });
    signal.Fire();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0); // added during the firing: from the next one
    signal.Fire();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
}

TEST(Signal, HandleOutlivingSignalIsHarmless) {
    Subscription s;
    {
        Signal<> signal;
        s = signal.Subscribe([] {});
    }
    // The end of the signal has to reach the handle, and the Release after it then has nothing to
    // undo.
    EXPECT_FALSE(s.IsActive());
    s.Release();
}

TEST(SubscriptionBag, ClearReleasesEverything) {
    Signal<int> signal;
    int calls = 0;
    SubscriptionBag bag;
    bag += signal.Subscribe([&](int) { ++calls; });
    bag += signal.Subscribe([&](int) { ++calls; });
    signal.Fire(0);
    bag.Clear();
    signal.Fire(0);
    // Two subscribers times one firing; the firing after Clear adds nothing.
    EXPECT_EQ(calls, 2);
}

TEST(ObservableValue, NewSubscriberCalledAtOnceThenOnlyOnChange) {
    ObservableValue<int> value(5);
    std::vector<int> seen;
    // Subscribing itself delivers the current 5, the first entry in seen.
    Subscription s = value.Subscribe([&](const int& v) { seen.push_back(v); });
    // Equal to the value already held, so no call follows; of the four assignments only the first
    // 6 and the 7 are reported.
    value = 5;
    value = 6;
    value = 6;
    value = 7;
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(value.Value(), 7);
}
