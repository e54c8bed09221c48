// The whole game measured: simulation speed and peak memory of a 25-level autoplay (headless
// and rendered), start-up to the main menu's first frame, the level change, and the frame cost
// of a busy level on the offscreen renderer. Whole runs launch the game binary beside this one
// and read its --report; the level change and the frame cost run the game in this process.
#include "engine/core/Json.h"
#include "engine/platform/Application.h"
#include "engine/render/DriverTime.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ScenePrefetcher.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameApplication.h"
#include "game/core/IGameController.h"
#include "game/core/LevelEvents.h"
#include "game/ui/IUiVeilEffect.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path GameBinary() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "hatchling";
}

// Everything the runs write goes below one folder of this process, removed when it ends unless
// a run failed (its messages point into it). The forked games exec or _exit, so they never
// remove it themselves.
struct RunFolder {
    fs::path path = fs::temp_directory_path() / ("hatchling-bench-" + std::to_string(getpid()));
    bool keep = false;
    ~RunFolder() {
        std::error_code ignored;
        if (!keep) {
            fs::remove_all(path, ignored);
        }
    }
    static RunFolder& Get() {
        static RunFolder folder;
        return folder;
    }
};

fs::path FreshFolder(const std::string& name) {
    const fs::path dir = RunFolder::Get().path / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct ChildRun {
    int exitCode = -1;
    Engine::Json report;
    int64_t spawnEpochUs = 0;
    std::string error;
};

// Runs the game with the arguments, a fresh data folder and a report; offscreen: with a GL
// context on SDL's offscreen driver instead of --headless.
ChildRun RunGame(std::vector<std::string> args, bool offscreen, const std::string& name) {
    ChildRun run;
    const fs::path dir = FreshFolder(name);
    const fs::path report = dir / "report.json";
    args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--report", report.string()});
    if (!offscreen) {
        args.push_back("--headless");
    }
    fs::create_directories(dir / "data");
    const std::string binary = GameBinary().string();
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    run.spawnEpochUs = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The game's log would drown the figures.
        if (FILE* null = std::freopen("/dev/null", "w", stdout)) {
            (void)null;
        }
        if (FILE* null = std::freopen((dir / "stderr.txt").c_str(), "w", stderr)) {
            (void)null;
        }
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::string readError;
    std::optional<Engine::Json> parsed = Engine::LoadJsonFile(report, readError);
    if (!parsed) {
        RunFolder::Get().keep = true;
        run.error =
            "no report from " + binary + ": " + readError + " (see " + (dir / "stderr.txt").string() + ")";
        return run;
    }
    run.report = std::move(*parsed);
    if (run.exitCode != 0) {
        RunFolder::Get().keep = true;
        run.error = "the game exited with " + std::to_string(run.exitCode) + " (see " +
                    (dir / "stderr.txt").string() + ")";
    }
    return run;
}

void AutoplayRun(benchmark::State& state, bool offscreen, int levels = 25) {
    for (auto _ : state) {
        std::vector<std::string> args{"--autoplay", "--levels", std::to_string(levels), "--seed", "1"};
        if (offscreen) {
            // A small window: the software rasteriser's cost is not what is measured here.
            args.insert(args.end(), {"--size", "270x480"});
        }
        ChildRun run = RunGame(args, offscreen, offscreen ? "rendered" : "headless");
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        const auto& totals = run.report["totals"];
        state.counters["simulated_s_per_wall_s"] = totals.value("simulatedPerWallSecond", 0.0);
        state.counters["peak_memory_MiB"] = double(totals.value("peakMemoryKb", int64_t(0))) / 1024.0;
        state.counters["levels_won"] = totals.value("won", 0);
        state.counters["ledger_adds_up"] = totals.value("ledgerAddsUp", false) ? 1 : 0;
        state.counters["slowest_frame_ms"] = totals.value("slowestFrameMs", 0.0);
        state.SetIterationTime(totals.value("wallSeconds", 0.0));
    }
}

void BM_Autoplay25LevelsHeadless(benchmark::State& state) {
    AutoplayRun(state, false);
}
void BM_Autoplay25LevelsRendered(benchmark::State& state) {
    AutoplayRun(state, true);
}
// The first levels rendered: peak memory and the slowest frame (level changes included) in a
// run short enough to repeat; the whole 25 take over an hour on the software rasteriser.
void BM_AutoplayLevelsRendered(benchmark::State& state) {
    AutoplayRun(state, true, int(state.range(0)));
}

// Process start (the fork) to the first frame with the main menu up.
void BM_StartupToMainMenu(benchmark::State& state) {
    const bool offscreen = state.range(0) != 0;
    std::vector<double> samples;
    for (auto _ : state) {
        ChildRun run = RunGame({"--frames", "30"}, offscreen, offscreen ? "startup-rendered" : "startup");
        const auto& totals = run.report["totals"];
        if (!run.error.empty() || !totals.contains("menuFirstFrameEpochUs")) {
            state.SkipWithError(run.error.empty() ? "the main menu never came up in 30 frames"
                                                  : run.error.c_str());
            return;
        }
        const double ms = double(totals["menuFirstFrameEpochUs"].get<int64_t>() - run.spawnEpochUs) / 1000.0;
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples.empty() ? 0.0 : samples[samples.size() / 2];
    state.SetLabel(offscreen ? "offscreen renderer" : "headless");
}

// The game in this process: steps until a condition, with a frame cap.
struct InProcessGame {
    std::unique_ptr<Game::App::GameApplication> app;
    int loads = 0;
    Engine::Subscription loaded;

    InProcessGame(bool offscreen, std::vector<std::string> extra = {}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> args{"--data-dir", FreshFolder("in-process").string(), "--frames",
                                      "100000000"};
        if (!offscreen) {
            args.push_back("--headless");
        }
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        auto options = Game::Core::ParseLaunchOptions(args, error);
        app = std::make_unique<Game::App::GameApplication>(*options);
        // Subscribed before the first frame, so the first load is counted.
        if (app->Start()) {
            loaded = app->ApplicationScope().Resolve<Game::Core::LevelEvents>().OnLevelLoaded.Subscribe(
                [this] { ++loads; });
        }
    }
    bool StepUntilLoaded(int target, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && loads < target; ++i) {
            if (!app->Step()) {
                return false;
            }
        }
        return loads >= target;
    }
};

// IGameController::OpenNextLevel to LevelEvents::OnLevelLoaded (to the end of the frame that
// loads), headless (0) or drawing every frame on the offscreen renderer at 720x1280 (1), or
// drawing and behind the veil as the game's own screens change levels (2): the veil fades in
// first (not counted) and OpenNextLevel runs when it is opaque, in its completion callback.
void BM_LevelChange(benchmark::State& state) {
    const bool offscreen = state.range(0) != 0;
    const bool veiled = state.range(0) == 2;
    InProcessGame game(offscreen);
    if (!game.StepUntilLoaded(1)) {
        state.SkipWithError("the first level never loaded");
        return;
    }
    auto* renderer = game.app->GetServices().Find<Engine::Renderer>();
    std::vector<double> samples;
    int coveredLoads = 0;
    for (auto _ : state) {
        // In the game a level is played for most of a minute before the next one is asked for:
        // by then the loader has read the next level's files ahead. Here the change follows the
        // last one at once, so that reading is let finish before the clock starts.
        if (auto* prefetcher = game.app->GetRuntime().Loader().Prefetcher()) {
            prefetcher->WaitUntilIdle();
        }
        Game::Core::IGameController* controller = game.app->GameControllerOrNull();
        const int target = game.loads + 1;
        auto start = std::chrono::steady_clock::now();
        if (veiled) {
            Engine::Scope* main = game.app->MainSceneScope();
            auto* veil = main ? main->TryResolve<Game::Ui::IUiVeilEffect>() : nullptr;
            if (!veil) {
                state.SkipWithError("the main scene has no veil");
                return;
            }
            bool opened = false;
            veil->Show([&] {
                start = std::chrono::steady_clock::now();
                controller->OpenNextLevel();
                opened = true;
            });
            for (int i = 0; i < 600 && !opened; ++i) {
                if (!game.app->Step()) {
                    break;
                }
            }
            if (!opened) {
                state.SkipWithError("the veil never finished fading in");
                return;
            }
        } else {
            controller->OpenNextLevel();
        }
        if (!game.StepUntilLoaded(target)) {
            state.SkipWithError("the next level never loaded");
            return;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        samples.push_back(s * 1000.0);
        coveredLoads += renderer && renderer->Stats().sceneCovered ? 1 : 0;
        state.SetIterationTime(s);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples.empty() ? 0.0 : samples[samples.size() / 2];
    // Load frames the veil hid completely, so that no 3D scene was drawn under it.
    state.counters["covered_loads"] = coveredLoads;
    state.SetLabel(veiled      ? "offscreen renderer, behind the veil"
                   : offscreen ? "offscreen renderer"
                               : "headless");
}

// The level the game plays with the most content: the largest of the played level files
// (levelNN.json is level NN). Other scenes in the folder (the hero test level) are not played
// as numbered levels and do not count.
int BusiestLevel() {
    int best = 1;
    uintmax_t bestSize = 0;
    for (const auto& e : fs::directory_iterator(fs::path(HATCHLING_DEFAULT_CONTENT_DIR) / "levels")) {
        const std::string name = e.path().filename().string();
        int number = 0;
        char tail = 0;
        if (std::sscanf(name.c_str(), "level%d.jso%c", &number, &tail) != 2 || tail != 'n' ||
            name != "level" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".json") {
            continue;
        }
        if (fs::file_size(e.path()) > bestSize) {
            bestSize = fs::file_size(e.path());
            best = number;
        }
    }
    return best;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> samples) {
    if (samples.empty()) {
        return 0.0;
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Where one frame's main-thread CPU time went, read off the frame loop's phase boundaries, the
// renderer's own split and the time spent inside GL calls (Engine::DriverTime).
struct FramePhaseClock {
    double frameStart = 0, physicsStart = 0, physics = 0, animateStart = 0, renderStart = 0;

    void Attach(Engine::FrameLoop& loop) {
        constexpr int first = std::numeric_limits<int>::min(), last = std::numeric_limits<int>::max();
        loop.AddHook(
            Engine::FramePhase::Input,
            [this](float, float) {
                frameStart = ThreadCpuMs();
                physics = 0;
            },
            first);
        loop.AddHook(
            Engine::FramePhase::PhysicsStep, [this](float, float) { physicsStart = ThreadCpuMs(); }, first);
        loop.AddHook(
            Engine::FramePhase::PhysicsStep,
            [this](float, float) { physics += ThreadCpuMs() - physicsStart; }, last);
        loop.AddHook(
            Engine::FramePhase::Animate, [this](float, float) { animateStart = ThreadCpuMs(); }, first);
        loop.AddHook(
            Engine::FramePhase::Render, [this](float, float) { renderStart = ThreadCpuMs(); }, first);
    }
};

// The software rasteriser's time for the interface alone at 720x1280: the list the game lays
// out drawn over the frame the game drew, waited for to the last pixel each time. Arg 0: level
// 1's main menu as a new player first sees it, under the privacy window; arg 1: level 1 won,
// the win screen (its rays, dimmer and confetti) under that window: the most overdraw.
void BM_InterfacePass(benchmark::State& state) {
    const bool won = state.range(0) == 1;
    std::vector<std::string> extra;
    if (won) {
        extra = {"--dev-win-at-frame", "150"};
    }
    InProcessGame game(true, extra);
    if (!game.StepUntilLoaded(1)) {
        state.SkipWithError("the level never loaded (is there a GL context?)");
        return;
    }
    // The veil lifts over the menu (or the level is won) and the screen's entrance settles.
    for (int i = 0; i < (won ? 420 : 120); ++i) {
        if (!game.app->Step()) {
            state.SkipWithError("the game stopped");
            return;
        }
    }
    Engine::UiSystem* ui = game.app->GetRuntime().Ui();
    if (!ui) {
        state.SkipWithError("no interface");
        return;
    }
    Engine::UiDrawList list;
    ui->BuildDrawList(list);
    const Engine::Vec2i size(int(list.screenSize.x), int(list.screenSize.y));
    Engine::UiRenderer renderer;
    renderer.Draw(list, ui->Textures(), size); // uploads the pictures and compiles the programs
    Engine::UiRenderer::WaitUntilDrawn();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw(list, ui->Textures(), size);
        Engine::UiRenderer::WaitUntilDrawn();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        samples.push_back(s * 1000.0);
        state.SetIterationTime(s);
    }
    renderer.Release();
    state.counters["median_ms"] = Median(samples);
    state.counters["draw_calls"] = renderer.LastDrawCalls();
    state.counters["triangles"] = double(list.indices.size() / 3);
    state.SetLabel(won ? "level 1's win screen" : "level 1's menu");
}

// CPU time of the main thread per frame while the bot plays the busiest level at 720x1280, and
// how much of it is ours: a software driver does its vertex work on the calling thread, so the
// time inside GL calls (draws, uploads, the swap) is counted apart as driver_ms.
void BM_FrameCostBusyLevel(benchmark::State& state) {
    FramePhaseClock clock;
    const int level = BusiestLevel();
    InProcessGame game(true, {"--autoplay", "--level", std::to_string(level)});
    if (!game.StepUntilLoaded(1)) {
        state.SkipWithError("the level never loaded (is there a GL context?)");
        return;
    }
    clock.Attach(game.app->GetRuntime().Loop());
    auto* renderer = game.app->GetServices().Find<Engine::Renderer>();
    std::vector<double> total, own, driver, update, physics, animation, prepare, ui;
    double drawCalls = 0;
    for (auto _ : state) {
        const double before = ThreadCpuMs();
        const double driverBefore = Engine::DriverTime::TotalMs();
        if (!game.app->Step()) {
            state.SkipWithError("the game stopped");
            return;
        }
        const double ms = ThreadCpuMs() - before;
        const double driverMs = Engine::DriverTime::TotalMs() - driverBefore;
        total.push_back(ms);
        driver.push_back(driverMs);
        own.push_back(ms - driverMs);
        update.push_back(clock.animateStart - clock.frameStart - clock.physics);
        physics.push_back(clock.physics);
        animation.push_back(clock.renderStart - clock.animateStart);
        if (renderer) {
            prepare.push_back(renderer->Stats().prepareCpuMs);
            ui.push_back(renderer->Stats().overlayOwnCpuMs);
            drawCalls = renderer->Stats().drawCalls;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    std::vector<double> sorted = total;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = Median(total);
    state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["own_cpu_ms"] = Median(own);
    state.counters["driver_ms"] = Median(driver);
    state.counters["update_ms"] = Median(update);
    state.counters["physics_ms"] = Median(physics);
    state.counters["animation_ms"] = Median(animation);
    state.counters["render_prepare_ms"] = Median(prepare);
    state.counters["ui_ms"] = Median(ui);
    state.counters["draw_calls"] = drawCalls;
    state.SetLabel("level " + std::to_string(level));
}

} // namespace

BENCHMARK(BM_Autoplay25LevelsHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Autoplay25LevelsRendered)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StartupToMainMenu)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayLevelsRendered)->Arg(5)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LevelChange)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterfacePass)->Arg(0)->Arg(1)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameCostBusyLevel)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
