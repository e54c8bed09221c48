// The game's command line: what to run (window or headless, how many frames or levels), where
// content and saves live, and what to write at the end (screenshot, report).
#pragma once

#include "game/vocabulary/Enumerations.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Game::Core {

struct LaunchOptions {
    bool help = false;
    bool headless = false;
    std::optional<int> frames;        // stop after this many frames
    std::optional<int> level;         // start at this level number
    std::optional<int> levels;        // play this many levels (with --autoplay)
    std::filesystem::path contentDir; // empty: the built-in default
    std::filesystem::path dataDir;    // empty: the platform's data folder
    std::optional<EVersion> configVersion;
    uint64_t seed = 1;
    std::filesystem::path screenshot;
    std::optional<int> screenshotFrame; // default: the last frame
    std::filesystem::path report;
    std::filesystem::path scene; // view this scene or template instead of playing
    bool autoplay = false;
    bool autoplayUpgrades = false;
    int windowWidth = 720;
    int windowHeight = 1280;
    std::optional<int> nextLevelAtFrame; // scripted level changes, for checks
    std::optional<int> restartAtFrame;
    // Developer flags for screenshots of the interface: tap the menu, or end the level as won
    // or lost, at a frame.
    std::optional<int> devStartAtFrame;
    std::optional<int> devWinAtFrame;
    std::optional<int> devLoseAtFrame;
    // Developer tools for testers: the cheat keys of the key map and the game panel of the
    // developer overlay. Off in what a player runs.
    bool dev = false;
    // Developer flags for tests that drive the real window: log the buttons a player could press
    // (name and rectangle in window pixels) whenever they change, and every clip that starts.
    bool logButtons = false;
    bool logSounds = false;
    std::string ads;               // advertisement stand-in settings, "fill=0.8,delay=1.5"
    std::string analyticsEndpoint; // http(s) address that receives analytics batches
    std::string remoteConfigUrl;   // http(s) address of the remote tuning values
};

// Parses argv. On a bad flag returns nothing and sets error to a message naming the flag.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error);

std::string LaunchOptionsHelp();

} // namespace Game::Core
