// Bounds how many frames the driver may have queued. A software rasteriser (and a phone's
// tiler) accepts draws far faster than it finishes them; unbounded, its queue of pending frames
// grew to hundreds of megabytes and every later wait on a resource had to drain all of it.
// After each swap a fence marks the frame; before the next frame is built, the frame before it
// must have finished, so at most kMaxFramesInFlight frames are ever pending.
#pragma once

#include <cstdint>
#include <deque>

namespace Engine {

class FrameFences {
public:
    static constexpr int kMaxFramesInFlight = 2;

    FrameFences() = default;
    ~FrameFences();
    FrameFences(const FrameFences&) = delete;
    FrameFences& operator=(const FrameFences&) = delete;

    // Marks the end of a submitted frame (call right after the swap) and waits, if needed,
    // until no more than kMaxFramesInFlight - 1 frames are still pending, so the next one
    // makes it kMaxFramesInFlight at most. Needs the GL context current.
    void EndFrame();
    // Frames submitted and not yet known to be finished.
    int Pending() const { return int(_fences.size()); }
    // Deletes the fences; call while the context still exists.
    void Release();

private:
    std::deque<void*> _fences; // GLsync, oldest first
};

} // namespace Engine
