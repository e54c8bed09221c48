// Bounds how many frames the driver may have queued. A software rasteriser (and a phone's
// tiler) accepts draws far faster than it finishes them; unbounded, its queue of pending frames
// grew to hundreds of megabytes and every later wait on a resource had to drain all of it.
// After each swap a fence marks the frame; before the next frame hands its draws to the driver,
// the frame before the last must have finished, so at most kMaxFramesInFlight frames are ever
// pending. The wait sits just before the draws, not at the end of the frame before: the next
// frame's own CPU work (input, scene updates, a level load) then runs while the driver finishes
// the earlier frame, instead of after it.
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

    // Marks the end of a submitted frame (call right after the swap). Does not wait. Needs the
    // GL context current.
    void EndFrame();
    // Waits, if needed, until no more than kMaxFramesInFlight - 1 frames are still pending, so
    // the frame about to be submitted makes it kMaxFramesInFlight at most. Call before a frame's
    // first draw. Needs the GL context current.
    void WaitForRoom();
    // Frames submitted and not yet known to be finished.
    int Pending() const { return int(_fences.size()); }
    // Deletes the fences; call while the context still exists.
    void Release();

private:
    std::deque<void*> _fences; // GLsync, oldest first
};

} // namespace Engine
