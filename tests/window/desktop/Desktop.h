// A desktop of the test's own: an X server (Xvfb) on a free display number with a small window
// manager (openbox) on it, so minimising, activating and closing a window work as on a player's
// desktop; and the window-system tools (xdotool, wmctrl) run against it. Everything it starts
// is stopped when it goes.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace WindowTests {

struct ToolResult {
    int exitCode = -1;
    std::string output; // standard output and error together
};

class Desktop {
public:
    Desktop() = default;
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The programs the desktop needs that this machine lacks (empty: all there).
    static std::vector<std::string> MissingPrograms();

    // Starts the X server and the window manager; false with error when either does not come up.
    bool Start(std::string& error);
    const std::string& Display() const { return _display; } // ":93"

    // Runs a tool (looked up on PATH) on this display and waits for it (at most timeout).
    ToolResult Run(const std::vector<std::string>& args,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

    // The id of the first visible window with this exact name, waiting up to timeout for it.
    std::optional<std::string> FindWindow(const std::string& name, std::chrono::milliseconds timeout) const;
    // Position and size of a window on the screen (xdotool's geometry).
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<Geometry> WindowGeometry(const std::string& windowId) const;

    // Pointer and keys as a person uses them; coordinates are window pixels.
    bool Click(const std::string& windowId, int x, int y) const;
    bool Drag(const std::string& windowId, int fromX, int fromY, int toX, int toY, int steps) const;
    bool Key(const std::string& windowId, const std::string& key) const;

private:
    // openbox on the display, answering wmctrl; false when it or the server gave up.
    bool StartWindowManager();
    std::string _display;
    pid_t _server = -1;
    pid_t _windowManager = -1;
};

// The environment of a program started on the desktop: this process's environment without any
// SDL_ setting and without DISPLAY (CTest sets the off-screen driver for every test), then
// the given additions ("NAME=value").
std::vector<std::string> CleanEnvironment(const std::vector<std::string>& additions);

// fork + exec with the environment; standard output and error go to logFile (or /dev/null);
// it runs in workingDir when one is given (the game writes F12 screenshots there).
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            const std::string& logFile, const std::string& workingDir = "");
// Waits for the child up to timeout; its exit code, or nothing when it is still running.
std::optional<int> WaitForExit(pid_t child, std::chrono::milliseconds timeout);
// SIGTERM, then SIGKILL after a grace period; reaps the child.
void Stop(pid_t child);

} // namespace WindowTests
