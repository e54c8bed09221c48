// Thread CPU clocks for the driver's share of a frame.
#include "engine/render/DriverTime.h"

#include <ctime>

namespace Engine {

namespace {
thread_local double t_totalMs = 0.0;
thread_local int t_depth = 0;
} // namespace

double DriverTime::ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double DriverTime::TotalMs() {
    return t_totalMs;
}

DriverTime::Scope::Scope() : _outermost(t_depth++ == 0) {
    if (_outermost) {
        _started = ThreadCpuMs();
    }
}

DriverTime::Scope::~Scope() {
    --t_depth;
    if (_outermost) {
        t_totalMs += ThreadCpuMs() - _started;
    }
}

} // namespace Engine
