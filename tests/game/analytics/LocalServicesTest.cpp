// The local stand-ins of the analytics services: events as JSON lines in the data folder and
// their upload to a configured address, the analytics service's start with and without the
// tracking question, revenue records, and the social service's activation.
#include "engine/time/Timers.h"
#include "game/analytics/AnalyticsSdkInit.h"
#include "game/analytics/LocalAnalyticsSdk.h"
#include "game/analytics/LocalEventMetricsSdk.h"
#include "game/analytics/LocalSocialSdk.h"
#include "game/analytics/SocialSdkInit.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace Game::Analytics;
using Engine::Json;

namespace {

// A file that cannot be opened gives an empty list, not an error, so callers check the size before
// they index. Blank lines are not skipped but go to the parser like the others.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

class LocalServices : public ::testing::Test {
protected:
    // The process id and the test name keep runs in parallel out of each other's files. GoogleTest
    // sets the current test before it constructs the fixture, so the name is available in this
    // initialiser.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("hatchling_analytics_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id may have left. The folder is not created
    // again here; the services make their own folders when they write.
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

} // namespace

TEST_F(LocalServices, EventsAreAppendedAsJsonLinesWithTimestampNameAndTypedParameters) {
    {
        // The inner block destroys this writer before a second one opens the same file, as between
        // two runs of the game.
        LocalEventMetricsSdk sdk({dir, std::nullopt, {}});
        sdk.ReportEvent("level_start", {{"level_count", 1}, {"level_name", std::string("Level_1")}});
        sdk.ReportEvent("video_ads_available",
                        {{"connection", true}, {"level_random", std::string("False")}});
    }
    LocalEventMetricsSdk reopened({dir, std::nullopt, {}}); // a later run appends
    reopened.ReportEvent("level_finish", {{"progress", 30}});

    const auto lines = ReadLines(dir / "analytics" / "events.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // "2026-01-31T12:34:56.789Z": 'd' stands for a digit.
    const std::string stamp = lines[0]["timestamp"].get<std::string>();
    const std::string pattern = "dddd-dd-ddTdd:dd:dd.dddZ";
    // Has to stop the test on failure, because the loop indexes stamp by the length of the
    // pattern.
    ASSERT_EQ(stamp.size(), pattern.size()) << stamp;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative char values.
        const bool ok = pattern[i] == 'd' ? std::isdigit(static_cast<unsigned char>(stamp[i])) != 0
                                          : stamp[i] == pattern[i];
        EXPECT_TRUE(ok) << stamp << " at " << i;
    }
    EXPECT_EQ(lines[0]["name"], "level_start");
    // Comparing the dumped text checks the types too: the count must be the number 1, not the text
    // "1".
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"level_count":1,"level_name":"Level_1"})");
    EXPECT_EQ(lines[1]["parameters"]["connection"], true);
    EXPECT_EQ(lines[2]["name"], "level_finish");
}

TEST_F(LocalServices, WithAnEndpointEventsAreAlsoUploaded) {
    httplib::Server server;
    std::mutex mutex;
    std::vector<std::string> names;
    // Runs on the server's thread, hence the lock. Names are added to the list batch by batch, so
    // it does not matter whether the two events arrive together or in separate uploads.
    server.Post("/collect", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        const Json batch = Json::parse(request.body);
        for (const Json& event : batch["events"]) {
            names.push_back(event["name"].get<std::string>());
        }
        response.status = 204;
    });
    // Any free port avoids clashes with other programs, and binding before the thread starts makes
    // the number known in time for the settings.
    const int port = server.bind_to_any_port("127.0.0.1");
    // From here to the join there must be no fatal assertion: an early return would destroy a
    // running thread object, which ends the whole program.
    std::thread thread([&] { server.listen_after_bind(); });

    EventMetricsSettings settings{dir, Engine::HttpEndpoint{"http", "127.0.0.1", port, "/collect"}, {}};
    LocalEventMetricsSdk sdk(settings);
    sdk.ReportEvent("level_start", {});
    sdk.ReportEvent("level_finish", {});
    // The 20 seconds are a limit for slow machines, not a wait; the loop ends as soon as both
    // names are in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto received = [&] {
        std::lock_guard lock(mutex);
        return names.size();
    };
    while (received() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sdk.Tick(); // results reach the main thread without trouble
    // stop makes the listening call return so that join can finish. After the join no other thread
    // touches names, so it is read without the lock.
    server.stop();
    thread.join();
    EXPECT_EQ(names, (std::vector<std::string>{"level_start", "level_finish"}));
    EXPECT_EQ(ReadLines(dir / "analytics" / "events.jsonl").size(), 2u); // the file keeps them too
}

TEST_F(LocalServices, AnalyticsServiceStartsWhateverTheTrackingAnswer) {
    // Tries both settings of the question with each possible answer, including refusals, and a new
    // service each time so that no earlier start counts.
    for (bool asks : {false, true}) {
        for (auto answer : Engine::EnumValues<ETrackingAuthorization>()) {
            LocalAnalyticsSdk sdk(dir, answer.value);
            AnalyticsSdkInit init;
            init.SetAsksTrackingPermission(asks);
            init.Begin(sdk);
            EXPECT_TRUE(sdk.IsInitialized()) << answer.name << " asks=" << asks;
        }
    }
}

TEST_F(LocalServices, RevenueBeforeInitialisationIsHeldThenWritten) {
    LocalAnalyticsSdk sdk(dir);
    AdImpressionRevenue revenue{"rewarded", "skip_level", "local", 0.012, "USD", false};
    sdk.TrackAdRevenue(revenue);
    // No file may appear before initialisation; the record waits in memory.
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics" / "ad-revenue.jsonl"));
    sdk.Initialize();
    sdk.TrackAdRevenue(revenue);
    const auto lines = ReadLines(dir / "analytics" / "ad-revenue.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["placement"], "skip_level");
    EXPECT_DOUBLE_EQ(lines[0]["value"].get<double>(), 0.012);
    // The held record counts towards the total once, like the direct one: 0.012 + 0.012 = 0.024.
    EXPECT_DOUBLE_EQ(sdk.TotalRevenue(), 0.024);
}

TEST_F(LocalServices, SocialServiceReportsActivationOnceItIsInitialised) {
    Engine::Timers timers;
    LocalSocialSdk sdk(dir, timers);
    SocialSdkInit::Begin(sdk);
    EXPECT_EQ(sdk.Activations(), 0); // initialisation completes later
    // Initialisation is completed by the timers, so nothing happens until they are updated; two
    // short frames are enough.
    timers.Update(0.016f, 0.016f);
    timers.Update(0.016f, 0.016f);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.Activations(), 1);

    // This time no timer update follows, so the second activation must be made within the call
    // itself.
    SocialSdkInit::Begin(sdk); // already initialised: activation at once
    EXPECT_EQ(sdk.Activations(), 2);
    const auto lines = ReadLines(dir / "social" / "activations.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "app_activated");
}
