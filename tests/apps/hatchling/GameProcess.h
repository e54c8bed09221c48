// The game binary run as a separate process with a folder of its own: for what only a process
// shows (exit codes, signals, files written at exit). Everything the run writes stays in the
// folder, which goes when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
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
#include <sys/resource.h>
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

inline const fs::path LevelGenBinary = fs::path(HATCHLING_BIN_DIR) / "hatchling-levelgen";

// How a run is started, beyond its arguments.
struct ProcessSetup {
    fs::path binary = GameBinary;
    std::vector<std::string> env;
    // Files cannot grow past this many bytes: writes fail as they do on a full disk.
    rlim_t maxFileBytes = RLIM_INFINITY;
};

// One run of the game (or a tool). Output (both streams) goes to a file in the scratch folder.
class GameProcess {
public:
    GameProcess(const Scratch& scratch, std::vector<std::string> args, std::vector<std::string> env = {})
        : GameProcess(scratch, std::move(args), ProcessSetup{GameBinary, std::move(env)}) {}

    GameProcess(const Scratch& scratch, std::vector<std::string> args, ProcessSetup setup)
        : _log(scratch.Dir() / ("output-" + std::to_string(++Counter()) + ".txt")) {
        args.insert(args.begin(), setup.binary.string());
        // The output goes through a pipe that this process copies to the log, so a limit on the
        // run's file sizes never cuts its output.
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipe for the output";
            return;
        }
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(ends[1], 1);
            ::dup2(ends[1], 2);
            for (const auto& e : setup.env) {
                ::putenv(const_cast<char*>(e.c_str()));
            }
            if (setup.maxFileBytes != RLIM_INFINITY) {
                // A write past the limit then fails with an error instead of killing the process.
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{setup.maxFileBytes, setup.maxFileBytes};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<char*> argv;
            for (auto& a : args) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(ends[1]);
        _copier = std::thread([readEnd = ends[0], log = _log] {
            std::ofstream out(log, std::ios::binary | std::ios::trunc);
            char buffer[4096];
            ssize_t n = 0;
            while ((n = ::read(readEnd, buffer, sizeof buffer)) != 0) {
                if (n < 0) {
                    if (errno == EINTR) {
                        continue;
                    }
                    break;
                }
                out.write(buffer, n);
                out.flush();
            }
            ::close(readEnd);
        });
    }
    ~GameProcess() {
        if (_pid > 0 && !_exited) {
            ::kill(_pid, SIGKILL);
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
        FinishOutput();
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
                FinishOutput();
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
                FinishOutput();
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
    // Once the run has ended: the copy of its output reaches the end of the pipe.
    void FinishOutput() {
        if (_copier.joinable()) {
            _copier.join();
        }
    }

    static int& Counter() {
        static int counter = 0;
        return counter;
    }

    fs::path _log;
    pid_t _pid = -1;
    bool _exited = false;
    int _status = 0;
    std::thread _copier;
};

} // namespace GameProcessTests
