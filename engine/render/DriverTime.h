// The main thread's CPU time spent inside the GL driver, kept apart from our own. A software
// driver does its vertex work on the thread that calls it, so a frame's CPU time says little
// about our code until the driver's share is taken out. Sections that do nothing but GL calls
// (the renderer's submission, the interface's draw, the buffer swap) are timed with a Scope.
#pragma once

namespace Engine {

class DriverTime {
public:
    // Adds the calling thread's CPU time from construction to destruction. Scopes may nest:
    // only the outermost one counts.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        double _started = 0.0;
        bool _outermost = false;
    };

    // CPU time of the calling thread inside scopes so far, in milliseconds.
    static double TotalMs();
    // CPU time of the calling thread so far, in milliseconds (the clock the scopes use).
    static double ThreadCpuMs();
};

} // namespace Engine
