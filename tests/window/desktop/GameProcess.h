// The game started as a player starts it, in a window on a test desktop: its own temporary
// folder (data folder, log, report, screenshots, recorded sound), the log read as it is written,
// and the process stopped if a test leaves it running.
#pragma once

#include "tests/window/desktop/Desktop.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace WindowTests {

struct Button {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

class GameProcess {
public:
    // name: the folder's name under the test temporary folder (one per test).
    explicit GameProcess(const std::string& name);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path DataDir() const { return _folder / "data"; }
    std::filesystem::path ReportFile() const { return _folder / "report.json"; }
    std::filesystem::path SoundFile() const { return _folder / "sound.raw"; }

    // Starts the game on the desktop with its data folder, log of buttons and report, plus args.
    // With recordSound the disk audio driver writes what a player would hear to SoundFile().
    void Start(const Desktop& desktop, const std::vector<std::string>& args, bool recordSound = false);

    // Waits for a log line containing text, from line `from` on; its index, or nothing.
    std::optional<size_t> WaitForLine(const std::string& text, std::chrono::milliseconds timeout,
                                      size_t from = 0);
    // The buttons of the latest "Pressable buttons" list that holds one named name, waiting for
    // such a list up to timeout (from line `from` on).
    std::optional<Button> WaitForButton(const std::string& name, std::chrono::milliseconds timeout,
                                        size_t from = 0);
    // The names in the newest list of pressable buttons (empty before the first list).
    std::vector<Button> CurrentButtons();
    size_t LineCount();
    const std::vector<std::string>& Lines();
    std::string LogTail(size_t lines = 40);

    // Waits for the game to exit; its exit code, or nothing while it runs.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    bool Running();

private:
    void ReadNewLines();

    std::filesystem::path _folder;
    pid_t _pid = -1;
    std::optional<int> _exitCode;
    std::vector<std::string> _lines;
    std::string _partial;
    std::streamoff _readOffset = 0;
};

// The game's binary beside the tests.
std::filesystem::path GameBinary();

} // namespace WindowTests
