// Remote tuning values: defaults, the parsing rules, refused values, readiness.
#include "game/remote/RemoteConfigsManager.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::Remote {
namespace {

// Stands in for the service with a document in memory. Tests either set document and ready
// directly, as if loaded beforehand, or call Deliver, which notifies at once on the calling thread
// and leaves Poll nothing to do.
class FakeSource final : public IRemoteConfigSource {
public:
    Engine::Json document = Engine::Json::object();
    bool ready = false;
    Engine::Signal<> updated;

    bool IsReady() const override { return ready; }
    const Engine::Signal<>& OnUpdated() const override { return updated; }
    const Engine::Json* GetValue(std::string_view key) const override {
        // The pointer leads into document and holds only until the next Deliver replaces it. An
        // absent key gives null.
        auto it = document.find(std::string(key));
        return it == document.end() ? nullptr : &*it;
    }
    void Poll() override {}
    void Deliver(Engine::Json doc) {
        // Document and readiness are in place before the signal fires, because listeners read both
        // from inside it. The new document replaces the old one whole; keys are not merged.
        document = std::move(doc);
        ready = true;
        updated.Fire();
    }
};

// Redirects the log for its lifetime and then restores the earlier sink. The sink captures this
// object's address, so it must not be copied or moved while installed. Every level other than
// Warning lands in infos.
struct LogCapture {
    std::vector<std::string> warnings;
    std::vector<std::string> infos;
    Engine::Log::Sink previous;
    LogCapture() {
        previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
            (level == Engine::LogLevel::Warning ? warnings : infos).emplace_back(text);
        });
    }
    ~LogCapture() { Engine::Log::SetSink(previous); }
};

TEST(RemoteConfigsManager, DefaultsUntilTheServiceAnswersThenTheValues) {
    FakeSource source;
    RemoteConfigsManager manager(source, 0.5f);
    manager.Initialize();
    std::vector<bool> seen;
    // Subscribe reports the current value straight away, which is where the first false in seen
    // comes from.
    auto sub = manager.IsRemoteConfigsReady().Subscribe([&](bool v) { seen.push_back(v); });

    EXPECT_TRUE(manager.IsRageActivated());
    EXPECT_TRUE(manager.IsDeathActivated());
    EXPECT_FALSE(manager.RemoteMainCameraActive());
    EXPECT_EQ(manager.FirstAdsLevel(), 2);
    EXPECT_FLOAT_EQ(manager.JoystickSensitivity(), 850.f);
    EXPECT_FLOAT_EQ(manager.HeroSpeedMultiplier(), 1.f);
    EXPECT_FLOAT_EQ(manager.RageMultiplier(), 1.f);
    EXPECT_FLOAT_EQ(manager.HeroStartHealthMultiplier(), 1.f);
    EXPECT_EQ(manager.FirstSetting(), ESettingType::Jungle);

    // Text and plain numbers are mixed on purpose, as both forms must be understood. Apart from
    // deathActive, each value differs from its default, so a key that was not read would show.
    source.Deliver({{"rageActive", "0"},
                    {"deathActive", "1"},
                    {"mainCamType", "1"},
                    {"fstAdsLvl", "4"},
                    {"joystickSens", 900},
                    {"heroSpeedMpl", "1.5"},
                    {"rageMpl", 2.5},
                    {"startHpMpl", "1.2"},
                    {"fstSetting", "3"}});
    EXPECT_FALSE(manager.IsRageActivated());
    EXPECT_TRUE(manager.IsDeathActivated());
    EXPECT_TRUE(manager.RemoteMainCameraActive());
    EXPECT_EQ(manager.FirstAdsLevel(), 4);
    EXPECT_FLOAT_EQ(manager.JoystickSensitivity(), 900.f);
    EXPECT_FLOAT_EQ(manager.HeroSpeedMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(manager.RageMultiplier(), 2.5f);
    EXPECT_FLOAT_EQ(manager.HeroStartHealthMultiplier(), 1.2f);
    EXPECT_EQ(manager.FirstSetting(), ESettingType::Asteroid);
    // A second delivery changes values but readiness notifies only once.
    source.Deliver({{"rageActive", "1"}});
    EXPECT_TRUE(manager.IsRageActivated());
    // The second document has no fstSetting, so the setting returns to its default and does not
    // keep Asteroid from the first delivery.
    EXPECT_EQ(manager.FirstSetting(), ESettingType::Jungle);
    // False on subscribing and true on the first delivery; the second delivery adds nothing
    // because readiness does not change.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(RemoteConfigsManager, SourceAlreadyReadyAppliesAtInitialisation) {
    FakeSource source;
    // Set without firing the signal, so the value can reach the manager only if Initialize reads a
    // source that is already ready.
    source.document = {{"joystickSens", "700"}};
    source.ready = true;
    RemoteConfigsManager manager(source, 0.5f);
    manager.Initialize();
    EXPECT_TRUE(manager.IsRemoteConfigsReady().Value());
    EXPECT_FLOAT_EQ(manager.JoystickSensitivity(), 700.f);
}

TEST(RemoteConfigsManager, FlagTextOnlyOneMeansTrue) {
    struct Case {
        Engine::Json value;
        bool expected;
        bool warns;
    };
    // For text only "1" is true, so even "true" turns the flag off, and without a warning. 7 and
    // the array are refused: the true expected for them is the flag's default staying in place,
    // not a reading of the value.
    const std::vector<Case> cases = {
        {"1", true, false},  {"true", false, false},
        {"0", false, false}, {"", false, false},
        {true, true, false}, {false, false, false},
        {1, true, false},    {0, false, false},
        {7, true, true},     {Engine::Json::array(), true, true},
    };
    for (const Case& c : cases) {
        // A fresh source and manager for each case, so that no earlier value can pass for a
        // default.
        FakeSource source;
        RemoteConfigsManager manager(source, 0.5f);
        manager.Initialize();
        // Installed after Initialize, so just the warnings caused by the delivery are counted.
        LogCapture log;
        source.Deliver({{"rageActive", c.value}});
        EXPECT_EQ(manager.IsRageActivated(), c.expected) << c.value.dump();
        EXPECT_EQ(!log.warnings.empty(), c.warns) << c.value.dump();
        if (c.warns) {
            EXPECT_NE(log.warnings[0].find("rageActive"), std::string::npos);
        }
    }
}

TEST(RemoteConfigsManager, RefusedNumbersKeepTheDefaultAndNameTheKey) {
    struct Case {
        const char* key;
        Engine::Json value;
    };
    // Covers text that is no number, trailing units, NaN and infinity, fractions where a whole
    // number is needed, and values out of range. For startHpMpl 2.0 itself is refused, while the
    // 1.2 delivered in the first test is taken. For fstSetting 0 and "9" are whole numbers but no
    // accepted setting.
    const std::vector<Case> cases = {
        {"fstAdsLvl", "two"},   {"fstAdsLvl", 2.5},        {"fstAdsLvl", -1},
        {"joystickSens", ""},   {"joystickSens", "NaN"},   {"joystickSens", "inf"},
        {"joystickSens", -850}, {"joystickSens", "850px"}, {"heroSpeedMpl", 0},
        {"heroSpeedMpl", 1e9},  {"rageMpl", "abc"},        {"rageMpl", Engine::Json::object()},
        {"startHpMpl", 2.0},    {"startHpMpl", "2.5"},     {"startHpMpl", 0},
        {"fstSetting", "9"},    {"fstSetting", 0},         {"fstSetting", "x"},
    };
    for (const Case& c : cases) {
        FakeSource source;
        RemoteConfigsManager manager(source, 0.5f); // start multiplier must stay below 2
        manager.Initialize();
        LogCapture log;
        source.Deliver({{c.key, c.value}});
        // Every numeric value is checked in each case, not just the one delivered, so a refusal
        // can't disturb its neighbours.
        EXPECT_EQ(manager.FirstAdsLevel(), 2) << c.key << " " << c.value.dump();
        EXPECT_FLOAT_EQ(manager.JoystickSensitivity(), 850.f) << c.key << " " << c.value.dump();
        EXPECT_FLOAT_EQ(manager.HeroSpeedMultiplier(), 1.f) << c.key;
        EXPECT_FLOAT_EQ(manager.RageMultiplier(), 1.f) << c.key;
        EXPECT_FLOAT_EQ(manager.HeroStartHealthMultiplier(), 1.f) << c.key;
        EXPECT_EQ(manager.FirstSetting(), ESettingType::Jungle) << c.key;
        ASSERT_FALSE(log.warnings.empty()) << c.key << " " << c.value.dump();
        EXPECT_NE(log.warnings[0].find(c.key), std::string::npos) << log.warnings[0];
        // Refusing one value does not refuse the document: the manager still becomes ready.
        EXPECT_TRUE(manager.IsRemoteConfigsReady().Value());
    }
}

TEST(RemoteConfigsManager, SettingRuleLogsWhetherTheNumberWasTaken) {
    // The whole line is compared, including the capitalised True and False. Text that is not a
    // number is logged with intValue 0, which is itself not an accepted setting.
    for (auto [text, line] : std::vector<std::pair<const char*, const char*>>{
             {"3", "GetEnumValue(), name: fstSetting, value: 3, parsed: True, intValue: 3."},
             {"winter", "GetEnumValue(), name: fstSetting, value: winter, parsed: False, intValue: 0."}}) {
        FakeSource source;
        RemoteConfigsManager manager(source, 0.5f);
        manager.Initialize();
        LogCapture log;
        source.Deliver({{"fstSetting", text}});
        // The line is looked for among the infos, since the sink keeps warnings in a separate
        // list.
        EXPECT_NE(std::find(log.infos.begin(), log.infos.end(), line), log.infos.end()) << text;
    }
}

} // namespace
} // namespace Game::Remote
