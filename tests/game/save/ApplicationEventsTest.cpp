// Save requests: which platform notifications ask for a save, the level saver that answers them
// only while its level is loaded, and the hooks of saving participants.
#include "game/save/ApplicationEventsListener.h"
#include "game/save/AutoSaver.h"
#include "game/save/SeriazlierBase.h"

#include "engine/platform/PlatformEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "support/game/FakeProfileController.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Save;

namespace {

// Writes all four listener signals into one list, so the order across signals can be checked. The
// bag is declared last and so destroyed first, ending the subscriptions before seen and the scene
// with its listener go away.
struct ListenerFixture : ::testing::Test {
    Engine::Services services;
    Engine::PlatformEvents platform;
    Engine::Scene scene{services, "app"};
    ApplicationEventsListener* listener = nullptr;
    std::vector<std::string> seen;
    Engine::SubscriptionBag bag;

    ListenerFixture() {
        // Registered before the component is created, so the platform signals are already among
        // the services when the listener comes to need them.
        services.Register(platform);
        listener = &scene.CreateObject("ApplicationEventsListener").AddComponent<ApplicationEventsListener>();
        bag += listener->OnTimeToSave().Subscribe([this] { seen.push_back("save"); });
        bag += listener->OnAppQuit().Subscribe([this] { seen.push_back("quit"); });
        bag += listener->OnAppPause().Subscribe([this](bool p) { seen.push_back(p ? "pause" : "resume"); });
        bag += listener->OnAppFocus().Subscribe([this](bool f) { seen.push_back(f ? "focus" : "blur"); });
    }
};

struct FakeProfileController : TestSupport::FakeProfileController {
    FakeProfileController() { incrementsLevel = false; }
};

// The test fires these signals by hand, so the saver is exercised without a scene or platform
// notifications.
struct FakeEvents : IApplicationEventsListener {
    Engine::Signal<> timeToSave, quit;
    Engine::Signal<bool> pause, focus;
    Engine::Signal<>& OnTimeToSave() override { return timeToSave; }
    Engine::Signal<>& OnAppQuit() override { return quit; }
    Engine::Signal<bool>& OnAppPause() override { return pause; }
    Engine::Signal<bool>& OnAppFocus() override { return focus; }
};

// Records the address of the profile it was given, not a copy, so a test can check which object
// was saved. log must be set before the first Save, which uses it unchecked.
struct RecordingSaver : IGameSaver {
    std::vector<std::string>* log = nullptr;
    const Profiles::GameProfile* saved = nullptr;
    std::unique_ptr<Profiles::GameProfile> Load() override { return nullptr; }
    void Save(const Profiles::GameProfile& p) override {
        saved = &p;
        log->push_back("save");
    }
    std::optional<std::filesystem::path> KeepBackup() override { return std::nullopt; }
};

// Shares its list with RecordingSaver, which makes the order of hooks and saves visible. The list
// must outlive the participant.
struct Participant : SeriazlierBase {
    explicit Participant(IAutoSaver& saver, std::vector<std::string>& calls)
        : SeriazlierBase(saver), log(calls) {}
    std::vector<std::string>& log;
    void OnDeserialized() override { log.push_back("deserialized"); }
    void OnSerializing() override { log.push_back("serializing"); }
};

} // namespace

TEST_F(ListenerFixture, PausingLosingFocusAndQuittingSaveResumingAndRegainingFocusDoNot) {
    // Gives the new component its first update before any notification is fired.
    scene.Update();
    platform.OnPause.Fire(true);
    platform.OnPause.Fire(false);
    platform.OnFocus.Fire(false);
    platform.OnFocus.Fire(true);
    // Quitting gives a save and then the quit itself, the last of three saves: pausing, losing
    // focus and quitting each ask for one, the two returns for none.
    platform.OnQuit.Fire();
    // The listener's own merge subscribed first, so each save request comes before the echo.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"save", "pause", "resume", "save", "blur", "focus", "save", "quit"}));
}

TEST_F(ListenerFixture, DisabledListenerHearsNothing) {
    scene.Update();
    // While disabled, neither the save request nor the plain pause and quit signals may come
    // through.
    listener->SetEnabled(false);
    platform.OnPause.Fire(true);
    platform.OnQuit.Fire();
    EXPECT_TRUE(seen.empty());
    listener->SetEnabled(true);
    platform.OnFocus.Fire(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "save"})); // re-subscribed after the test's echo
}

TEST(AutoSaver, SavesTheProfileAfterAnnouncingItAndStopsWhenItsLevelEnds) {
    std::vector<std::string> log;
    FakeEvents events;
    FakeProfileController profiles;
    RecordingSaver saver;
    saver.log = &log;
    AutoSaver autoSaver(events, profiles, saver);
    Engine::Subscription s = autoSaver.OnSerializing().Subscribe([&] { log.push_back("serializing"); });
    // Fired before Initialize, when the saver must not be listening yet.
    events.timeToSave.Fire();
    EXPECT_TRUE(log.empty()) << "nothing saves before the level's saver starts";
    autoSaver.Initialize();
    events.timeToSave.Fire();
    // The announcement comes first so that participants can still write their state into the
    // profile before it is stored.
    EXPECT_EQ(log, (std::vector<std::string>{"serializing", "save"}));
    // Equal addresses show that the controller's own profile was saved.
    EXPECT_EQ(saver.saved, &profiles.profile);
    autoSaver.Dispose();
    // After Dispose the request goes unheard, so the list stays at its two entries.
    events.timeToSave.Fire();
    EXPECT_EQ(log.size(), 2u);
}

TEST(SeriazlierBase, HearsOnceWhenStartedAndBeforeEverySave) {
    std::vector<std::string> log;
    FakeEvents events;
    FakeProfileController profiles;
    RecordingSaver saver;
    saver.log = &log;
    AutoSaver autoSaver(events, profiles, saver);
    autoSaver.Initialize();
    Participant participant(autoSaver, log);
    // Initialising adds the single "deserialized" entry; the two requests that follow add
    // "serializing" and "save" each.
    participant.Initialize();
    events.timeToSave.Fire();
    events.timeToSave.Fire();
    // Only the participant leaves. The saver is still running, so the third request adds a lone
    // "save" with no hook before it.
    participant.Dispose();
    events.timeToSave.Fire();
    EXPECT_EQ(log, (std::vector<std::string>{"deserialized", "serializing", "save", "serializing", "save",
                                             "save"}));
}
