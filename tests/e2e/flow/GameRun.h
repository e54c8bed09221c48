// The game run in the test's own process, headless, with a data folder of the test's own, as a
// player's device would run it; and what the run leaves behind (its report, the events file).
#pragma once

#include "engine/core/Json.h"
#include "game/app/GameApplication.h"
#include "game/core/LaunchOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace E2e {

namespace fs = std::filesystem;

class Device {
public:
    // The folder carries the process id: test runs of other checkouts on the same machine share
    // the temporary folder, and one run's start must not wipe another's data mid-run.
    explicit Device(const std::string& name)
        : _dir(fs::path(::testing::TempDir()) /
               ("hatchling-e2e-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(_dir);
        fs::create_directories(_dir / "data");
    }
    ~Device() {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    const fs::path& Dir() const { return _dir; }
    fs::path DataDir() const { return _dir / "data"; }
    fs::path ReportFile() const { return _dir / "report.json"; }

    // A fresh application on this device with the flags (data folder and report added).
    std::unique_ptr<Game::App::GameApplication> Open(std::vector<std::string> args) const {
        args.insert(args.end(),
                    {"--headless", "--data-dir", DataDir().string(), "--report", ReportFile().string()});
        std::string error;
        auto options = Game::Core::ParseLaunchOptions(args, error);
        EXPECT_TRUE(options) << error;
        return options ? std::make_unique<Game::App::GameApplication>(*options) : nullptr;
    }
    // Runs the game to its own end; the exit code.
    int Play(std::vector<std::string> args) const {
        auto app = Open(std::move(args));
        return app ? app->Run() : -1;
    }
    Engine::Json Report() const {
        std::ifstream in(ReportFile());
        return in ? Engine::Json::parse(in, nullptr, false) : Engine::Json();
    }
    // Every analytics event the game wrote, in order.
    std::vector<Engine::Json> Events() const {
        std::vector<Engine::Json> events;
        std::ifstream in(DataDir() / "analytics" / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) {
                events.push_back(Engine::Json::parse(line, nullptr, false));
            }
        }
        return events;
    }

private:
    fs::path _dir;
};

} // namespace E2e
