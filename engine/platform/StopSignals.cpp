// Signal handlers that only store the signal number.
#include "engine/platform/StopSignals.h"

#include <SDL.h>

#include <atomic>
#include <csignal>

namespace Engine {

namespace {

std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free store");

extern "C" void OnStopSignal(int signal) {
    g_received.store(signal, std::memory_order_relaxed);
}

} // namespace

void StopSignals::Install() {
    // SDL would otherwise turn SIGINT and SIGTERM into a quit event of its own, and only in
    // windowed runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the next signal of this kind takes the default action.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

int StopSignals::Received() {
    return g_received.load(std::memory_order_relaxed);
}

void StopSignals::Reset() {
    g_received.store(0, std::memory_order_relaxed);
}

} // namespace Engine
