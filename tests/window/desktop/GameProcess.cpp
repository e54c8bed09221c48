// The game's log is the test's view of what happened inside: start-up steps, the pressable
// buttons, the pause and resume of the window, the clips that started.
#include "tests/window/desktop/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace WindowTests {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path GameBinary() {
    return fs::path(HATCHLING_BIN_DIR) / "hatchling";
}

namespace {
// A folder of its own even when several checkouts run the tests at once.
fs::path NewFolder(const std::string& name) {
    // mkdtemp replaces the X's in place, so afterwards pattern is the folder's real name. On
    // failure the path is empty, which the constructor and destructor both check before touching
    // the disk.
    std::string pattern =
        (fs::path(::testing::TempDir()) / ("hatchling-window-" + name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        return {};
    }
    return pattern;
}
} // namespace

GameProcess::GameProcess(const std::string& name) : _folder(NewFolder(name)) {
    if (!_folder.empty()) {
        fs::create_directories(DataDir());
    }
}

GameProcess::~GameProcess() {
    // A known exit code means the child has been reaped and its pid may belong to another process
    // by now, so it must not be signalled.
    if (_pid > 0 && !_exitCode) {
        Stop(_pid);
    }
    if (!_folder.empty()) {
        // With the error code a folder that cannot be removed does not throw out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }
}

void GameProcess::Start(const Desktop& desktop, const std::vector<std::string>& args, bool recordSound) {
    std::vector<std::string> command{GameBinary().string(), "--data-dir",    DataDir().string(), "--report",
                                     ReportFile().string(), "--log-buttons", "--log-sounds"};
    command.insert(command.end(), args.begin(), args.end());
    // CleanEnvironment strips the inherited SDL_ settings, so the audio driver named here is the
    // one the game sees.
    std::vector<std::string> additions{"DISPLAY=" + desktop.Display()};
    if (recordSound) {
        additions.push_back("SDL_AUDIODRIVER=disk");
        additions.push_back("SDL_DISKAUDIOFILE=" + SoundFile().string());
    } else {
        additions.push_back("SDL_AUDIODRIVER=dummy");
    }
    // The software GL driver's threads outlive the checker at exit (as in the GL test folders).
    additions.push_back("ASAN_OPTIONS=detect_leaks=0");
    // ReadNewLines opens the log under this same name, so the two must change together.
    _pid = Spawn(command, CleanEnvironment(additions), (_folder / "game.log").string(), _folder.string());
}

// Takes up the log where the last call stopped and moves only finished lines into _lines. After
// "ab\ncd" the line is "ab" and "cd" waits in _partial; a following "e\n" completes "cde". Lines
// are only ever added, so an index handed to a test stays valid.
void GameProcess::ReadNewLines() {
    std::ifstream in(_folder / "game.log", std::ios::binary);
    // The child creates the log itself, so it may not exist yet just after the start.
    if (!in) {
        return;
    }
    in.seekg(_readOffset);
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    _readOffset += std::streamoff(chunk.size());
    _partial += chunk;
    for (size_t end; (end = _partial.find('\n')) != std::string::npos;) {
        _lines.push_back(_partial.substr(0, end));
        _partial.erase(0, end + 1);
    }
}

size_t GameProcess::LineCount() {
    ReadNewLines();
    return _lines.size();
}

const std::vector<std::string>& GameProcess::Lines() {
    ReadNewLines();
    return _lines;
}

std::string GameProcess::LogTail(size_t count) {
    ReadNewLines();
    std::string tail;
    for (size_t i = _lines.size() > count ? _lines.size() - count : 0; i < _lines.size(); ++i) {
        tail += _lines[i] + "\n";
    }
    return tail;
}

std::optional<size_t> GameProcess::WaitForLine(const std::string& text, std::chrono::milliseconds timeout,
                                               size_t from) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        ReadNewLines();
        for (size_t i = from; i < _lines.size(); ++i) {
            if (_lines[i].find(text) != std::string::npos) {
                return i;
            }
        }
        if (std::chrono::steady_clock::now() >= until || !Running()) {
            // The game may have written its last lines between the read above and its exit, so the
            // log is read once more before giving up.
            ReadNewLines();
            for (size_t i = from; i < _lines.size(); ++i) {
                if (_lines[i].find(text) != std::string::npos) {
                    return i;
                }
            }
            return std::nullopt;
        }
        std::this_thread::sleep_for(50ms);
    }
}

namespace {
// "... button NAME x=1 y=2 w=3 h=4" (the name may hold spaces: the numbers are read from the end).
std::optional<Button> ParseButton(const std::string& line) {
    // The 7 is the length of "button ". In "button Play Now x=1 y=2 w=3 h=4" the numbers begin at
    // 15, so the name is the 8 characters from 7, "Play Now". An empty name is refused.
    const size_t start = line.find("button ");
    const size_t numbers = line.rfind(" x=");
    if (start == std::string::npos || numbers == std::string::npos || numbers <= start + 7) {
        return std::nullopt;
    }
    Button b;
    b.name = line.substr(start + 7, numbers - start - 7);
    if (std::sscanf(line.c_str() + numbers, " x=%d y=%d w=%d h=%d", &b.x, &b.y, &b.width, &b.height) != 4) {
        return std::nullopt;
    }
    return b;
}

// The list that starts at line `header`: nothing while it is still being written.
std::optional<std::vector<Button>> ListAt(const std::vector<std::string>& lines, size_t header) {
    static const std::string kHeader = "Pressable buttons: ";
    const size_t at = lines[header].find(kHeader);
    unsigned count = 0;
    if (at == std::string::npos ||
        std::sscanf(lines[header].c_str() + at + kHeader.size(), "%u", &count) != 1) {
        return std::nullopt;
    }
    std::vector<Button> buttons;
    // Lines that are not buttons are passed over, so other log output may stand between the
    // entries.
    for (size_t i = header + 1; i < lines.size() && buttons.size() < count; ++i) {
        if (auto b = ParseButton(lines[i])) {
            buttons.push_back(*b);
        }
    }
    // A header that promises 3 buttons with 2 written so far gives nothing. A count of 0 gives an
    // empty list, which is a complete answer.
    if (buttons.size() < count) {
        return std::nullopt;
    }
    return buttons;
}
} // namespace

std::vector<Button> GameProcess::CurrentButtons() {
    ReadNewLines();
    // Goes backwards to the newest complete list; one still being written is passed over for the
    // one before it. The decrement inside the condition lets the unsigned index reach 0 without
    // wrapping.
    for (size_t i = _lines.size(); i-- > 0;) {
        if (auto list = ListAt(_lines, i)) {
            return *list;
        }
    }
    return {};
}

std::optional<Button> GameProcess::WaitForButton(const std::string& name, std::chrono::milliseconds timeout,
                                                 size_t from) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        ReadNewLines();
        // The newest list decides: a button of an older list may have gone since.
        for (size_t i = _lines.size(); i-- > from;) {
            if (auto list = ListAt(_lines, i)) {
                for (const Button& b : *list) {
                    if (b.name == name) {
                        return b;
                    }
                }
                // Reached when the newest complete list lacks the name: older lists are not
                // consulted, and the loop waits for the game to write another.
                break;
            }
        }
        // Unlike WaitForLine this takes no last look, since a game that has exited has no button
        // left to press.
        if (std::chrono::steady_clock::now() >= until || !Running()) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(50ms);
    }
}

std::optional<int> GameProcess::WaitForExit(std::chrono::milliseconds timeout) {
    // A child can be reaped only once, so its code is kept here and later calls return it without
    // waiting.
    if (!_exitCode && _pid > 0) {
        _exitCode = WindowTests::WaitForExit(_pid, timeout);
    }
    return _exitCode;
}

bool GameProcess::Running() {
    // The poll also stores the exit code when the game has just ended. The optional is tested for
    // holding a value, so an exit code of 0 counts as ended too.
    return _pid > 0 && !WaitForExit(0ms);
}

} // namespace WindowTests
