// Child processes get a process group of their own, so stopping one also stops whatever it
// started (the window manager's helpers, a shell's children).
#include "tests/window/desktop/Desktop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this array. It ends with a null pointer, which is
// where the loop in CleanEnvironment stops.
extern char** environ;

namespace WindowTests {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// Splits PATH at the colons and asks for an executable entry in each folder, using a short default
// list when PATH is unset. Empty entries are skipped, so the current folder never counts by
// accident.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// A number is taken when either its socket or its lock file exists: for 93 these are
// /tmp/.X11-unix/X93 and /tmp/.X93-lock. A lookup that fails with an error counts as free, which
// Start can bear because a server that does not come up only costs it that number.
bool DisplayFree(int number) {
    std::error_code ec;
    return !fs::exists(fs::path("/tmp/.X11-unix") / ("X" + std::to_string(number)), ec) &&
           !fs::exists("/tmp/.X" + std::to_string(number) + "-lock", ec);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The display is ours once the server answers a client.
bool WaitForServer(const Desktop& desktop, pid_t server, std::chrono::milliseconds timeout) {
    // The deadline is looked at only between tries, so the last tool run may carry the wait past
    // it by several seconds.
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        // With no time to wait this is a single poll, so a server that exits early ends the loop
        // at once instead of using up the whole timeout.
        if (WaitForExit(server, 0ms)) {
            return false; // it gave up (the number was taken after all)
        }
        // The tool can exit with 0 only after opening the display, and Run takes the display from
        // the desktop, so Start must set _display before it calls this.
        if (desktop.Run({"xdotool", "getdisplaygeometry"}, 5s).exitCode == 0) {
            return true;
        }
        std::this_thread::sleep_for(100ms);
    }
    return false;
}
} // namespace

// The additions go in after the filter, so a caller can set its own SDL_ value or DISPLAY and it
// is not stripped. The test at position 0 matches prefixes only: a variable that merely contains
// SDL_ further on is kept.
std::vector<std::string> CleanEnvironment(const std::vector<std::string>& additions) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("SDL_", 0) == 0 || text.rfind("DISPLAY=", 0) == 0) {
            continue;
        }
        environment.push_back(text);
    }
    environment.insert(environment.end(), additions.begin(), additions.end());
    return environment;
}

// Returns the child's pid, or -1 when fork fails. The caller learns of later failures only through
// the exit code: 126 when the working folder cannot be entered, 127 when the program cannot be
// run. args needs at least the program's name.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            const std::string& logFile, const std::string& workingDir) {
    // Both pointer arrays are built before the fork, because in a process with several threads the
    // child should not allocate memory: another thread may have held the allocator's lock. The
    // pointers refer to the caller's strings, which must stay unchanged until the exec.
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : environment) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    const pid_t child = ::fork();
    if (child != 0) {
        return child;
    }
    ::setpgid(0, 0);
    // A test killed by a timeout leaves no X server or game behind.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The folder changes before the log is opened, so a relative logFile would be looked up inside
    // workingDir.
    if (!workingDir.empty() && ::chdir(workingDir.c_str()) != 0) {
        ::_exit(126);
    }
    // Without O_TRUNC, text already in the file stays and new output is added after it.
    const int out =
        ::open(logFile.empty() ? "/dev/null" : logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // A child that reads its input gets end of file at once rather than taking the terminal of the
    // test run.
    const int in = ::open("/dev/null", O_RDONLY);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    if (in >= 0) {
        ::dup2(in, 0);
    }
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

// Polls every 20 ms, since waitpid itself has no timeout. A child ended by a signal reports 128
// plus the signal's number, so SIGTERM (15) gives 143. Success also reaps the child, so the code
// can be fetched only once and the caller has to keep it.
std::optional<int> WaitForExit(pid_t child, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // Nothing is also the answer when waitpid fails, for instance for a child that was reaped
        // before.
        if (done < 0 || std::chrono::steady_clock::now() >= until) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(20ms);
    }
}

void Stop(pid_t child) {
    // -1 marks a process that was never started. The check matters beyond that: kill with pid 0
    // signals the caller's own process group, and with -1 every process it may signal.
    if (child <= 0) {
        return;
    }
    ::kill(-child, SIGTERM);
    ::kill(child, SIGTERM);
    // The group and the child are both signalled because a child just forked may not have reached
    // setpgid yet, and then no group of that number exists.
    if (!WaitForExit(child, 5s)) {
        ::kill(-child, SIGKILL);
        ::kill(child, SIGKILL);
        // SIGKILL cannot be caught, so this wait is there to reap the child and leave no zombie.
        WaitForExit(child, 5s);
    }
}

// The list also holds xev, which the desktop itself does not run: the pause test opens it as the
// other window.
std::vector<std::string> Desktop::MissingPrograms() {
    std::vector<std::string> missing;
    for (const char* program : {"Xvfb", "openbox", "xdotool", "wmctrl", "xev"}) {
        if (!OnPath(program)) {
            missing.push_back(program);
        }
    }
    return missing;
}

Desktop::~Desktop() {
    // The window manager is a client of the server, so it goes first. For a desktop that never
    // started both pids are -1 and Stop does nothing.
    Stop(_windowManager);
    Stop(_server);
}

bool Desktop::Start(std::string& error) {
    // Numbers well above the ones people use by hand. Another test may take one between the check
    // and the server's start, and a server just stopped by the test before may still answer on
    // its number for a moment: a server that does not come up, or a window manager that cannot
    // start on it, moves on to the next number.
    for (int number = 90; number < 190; ++number) {
        if (!DisplayFree(number)) {
            continue;
        }
        // Set before the server is known to work, because WaitForServer reaches it through Run,
        // which reads _display.
        _display = ":" + std::to_string(number);
        const pid_t server = Spawn({"Xvfb", _display, "-screen", "0", "2000x2000x24", "-nolisten", "tcp"},
                                   CleanEnvironment({}), "");
        if (!WaitForServer(*this, server, 20s)) {
            Stop(server);
            continue;
        }
        // Stored only once the server answers, so the members never hold a server that failed to
        // come up.
        _server = server;
        if (StartWindowManager()) {
            return true;
        }
        error = "the window manager (openbox) did not start on " + _display;
        Stop(_windowManager);
        Stop(_server);
        // These pids are finished with and the system may give them to other processes, so the
        // destructor must not signal them again.
        _windowManager = _server = -1;
    }
    // An openbox failure from an earlier number is kept as the more telling message. The caller
    // should pass an empty string, or its old text stays.
    if (error.empty()) {
        error = "no X server could be started on a free display between :90 and :189";
    }
    return false;
}

// Needs a running server and _display set. On failure the pids stay in the members, and Start does
// the stopping.
bool Desktop::StartWindowManager() {
    _windowManager = Spawn({"openbox", "--sm-disable"}, CleanEnvironment({"DISPLAY=" + _display}), "");
    const auto until = std::chrono::steady_clock::now() + 20s;
    // wmctrl -m exits with an error until a window manager has announced itself on the display, so
    // its success means openbox is ready and not merely started.
    while (Run({"wmctrl", "-m"}, 5s).exitCode != 0) {
        if (std::chrono::steady_clock::now() >= until || WaitForExit(_windowManager, 0ms) ||
            WaitForExit(_server, 0ms)) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// The output goes through a temporary file, so a tool that prints a lot cannot block on a full
// pipe while this waits for it to exit. An exitCode of -1 means there was no temporary file or the
// tool did not finish in time.
ToolResult Desktop::Run(const std::vector<std::string>& args, std::chrono::milliseconds timeout) const {
    char pattern[] = "/tmp/hatchling-window-tool-XXXXXX";
    // mkstemp writes the chosen name into pattern, which is why that is a writable array. Spawn
    // opens the file again by name, so this descriptor is not needed.
    const int fd = ::mkstemp(pattern);
    ToolResult result;
    if (fd < 0) {
        result.output = "cannot make a temporary file";
        return result;
    }
    ::close(fd);
    const pid_t child = Spawn(args, CleanEnvironment({"DISPLAY=" + _display}), pattern);
    if (auto code = WaitForExit(child, timeout)) {
        result.exitCode = *code;
    } else {
        // What the tool printed before it was stopped is still read and returned.
        Stop(child);
    }
    result.output = ReadWhole(pattern);
    std::error_code ec;
    fs::remove(pattern, ec);
    return result;
}

// The name goes into a regular expression between ^ and $, so special characters in it would act
// as a pattern. The search runs at least once, even with a timeout of zero.
std::optional<std::string> Desktop::FindWindow(const std::string& name,
                                               std::chrono::milliseconds timeout) const {
    const auto until = std::chrono::steady_clock::now() + timeout;
    do {
        const ToolResult found = Run({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"});
        std::stringstream ids(found.output);
        std::string id;
        if (found.exitCode == 0 && ids >> id) {
            return id;
        }
        std::this_thread::sleep_for(200ms);
    } while (std::chrono::steady_clock::now() < until);
    return std::nullopt;
}

std::optional<Desktop::Geometry> Desktop::WindowGeometry(const std::string& windowId) const {
    const ToolResult shell = Run({"xdotool", "getwindowgeometry", "--shell", windowId});
    if (shell.exitCode != 0) {
        return std::nullopt;
    }
    // The tool prints one NAME=value pair to a line: WIDTH=800 gives the key WIDTH and the value
    // 800. Other names are ignored, and a field whose line is absent stays 0.
    Geometry g;
    std::stringstream lines(shell.output);
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") {
            g.x = value;
        } else if (key == "Y") {
            g.y = value;
        } else if (key == "WIDTH") {
            g.width = value;
        } else if (key == "HEIGHT") {
            g.height = value;
        }
    }
    return g;
}

// Down and up are apart by more than a frame of the slowest software rendering, as a finger's
// tap is; the game reads the press and the release on different frames.
bool Desktop::Click(const std::string& windowId, int x, int y) const {
    return Run({"xdotool", "mousemove", "--sync", "--window", windowId, std::to_string(x), std::to_string(y),
                "sleep", "0.3", "mousedown", "1", "sleep", "0.8", "mouseup", "1"})
               .exitCode == 0;
}

// The whole drag is one xdotool call, so the button stays down from the first point to the last.
// With steps at 0 it is a press and release on the spot.
bool Desktop::Drag(const std::string& windowId, int fromX, int fromY, int toX, int toY, int steps) const {
    std::vector<std::string> args{"xdotool",
                                  "mousemove",
                                  "--sync",
                                  "--window",
                                  windowId,
                                  std::to_string(fromX),
                                  std::to_string(fromY),
                                  "sleep",
                                  "0.3",
                                  "mousedown",
                                  "1",
                                  "sleep",
                                  "0.5"};
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the points even and lands the last one exactly on the
        // target: from 100 to 200 in 4 steps gives 125, 150, 175 and 200.
        const int x = fromX + (toX - fromX) * i / steps;
        const int y = fromY + (toY - fromY) * i / steps;
        args.insert(args.end(), {"mousemove", "--window", windowId, std::to_string(x), std::to_string(y),
                                 "sleep", "0.4"});
    }
    args.insert(args.end(), {"mouseup", "1"});
    // Each step sleeps 0.4 s, so the limit grows by a second a step: 10 steps sleep about 5 s in
    // all and may take 40 s.
    return Run(args, std::chrono::seconds(30 + steps)).exitCode == 0;
}

bool Desktop::Key(const std::string& windowId, const std::string& key) const {
    // Typed into the focused window, as a person types: a key sent to a window by id arrives as
    // a synthetic event that SDL may drop.
    return Run({"xdotool", "windowactivate", "--sync", windowId, "keydown", key, "sleep", "0.6", "keyup",
                key})
               .exitCode == 0;
}

} // namespace WindowTests
