// The termination signals (SIGTERM, SIGINT, SIGHUP) as a request to stop: the handler only
// records the signal, and the frame loop asks on every frame, so a run that is told to stop saves
// and shuts down in order instead of dying where it stands.
#pragma once

namespace Engine {

class StopSignals {
public:
    // Installs the handlers (again, if called again). A second signal of the same kind ends the
    // process the default way, so a stuck shutdown can still be killed.
    static void Install();
    // The signal number received, or 0.
    static int Received();
    // The exit code of a run ended by signal: 128 + its number, as shells report it.
    static int ExitCode(int signal) { return 128 + signal; }
    // Forgets a received signal (for tests).
    static void Reset();
};

} // namespace Engine
