// The game binary run as a separate process with a folder of its own: for what only a process
// shows (exit codes, signals, files written at exit). Everything the run writes stays in the
// folder, which goes when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace GameProcessTests {

namespace fs = std::filesystem;

inline const fs::path GameBinary = fs::path(HATCHLING_BIN_DIR) / "hatchling";

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch folder named after the running test, removed at the end of the test.
class Scratch {
public:
    Scratch() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        _dir = fs::temp_directory_path() / ("hatchling-process-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir / "data");
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const fs::path& Dir() const { return _dir; }
    fs::path DataDir() const { return _dir / "data"; }

private:
    fs::path _dir;
};

// One run of the game. Output (both streams) goes to a file in the scratch folder.
class GameProcess {
public:
    GameProcess(const Scratch& scratch, std::vector<std::string> args, std::vector<std::string> env = {})
        : _log(scratch.Dir() / ("output-" + std::to_string(++Counter()) + ".txt")) {
        args.insert(args.begin(), GameBinary.string());
        _pid = ::fork();
        if (_pid == 0) {
            const int fd = ::open(_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            for (const auto& e : env) {
                ::putenv(const_cast<char*>(e.c_str()));
            }
            std::vector<char*> argv;
            for (auto& a : args) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~GameProcess() {
        if (_pid > 0 && !_exited) {
            ::kill(_pid, SIGKILL);
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits until the output contains text; false if the process ended or the wait limit
    // passed first (a guard against a hang, not a speed check).
    bool WaitForOutput(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(240)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (Output().find(text) != std::string::npos) {
                return true;
            }
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _exited = true;
                _status = status;
                return Output().find(text) != std::string::npos;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    void Signal(int signal) const { ::kill(_pid, signal); }

    // The exit code, 1000 + the signal when a signal ended it, or -1 when it did not end
    // within the limit (then it is killed).
    int Wait(std::chrono::seconds limit = std::chrono::seconds(240)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!_exited) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _exited = true;
                _status = status;
                break;
            }
            if (std::chrono::steady_clock::now() >= end) {
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(_status) ? WEXITSTATUS(_status) : 1000 + WTERMSIG(_status);
    }

    std::string Output() const { return ReadText(_log); }

private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }

    fs::path _log;
    pid_t _pid = -1;
    bool _exited = false;
    int _status = 0;
};

} // namespace GameProcessTests
