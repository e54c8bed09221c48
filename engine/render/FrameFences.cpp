// Fence bookkeeping for the frames in flight.
#include "engine/render/FrameFences.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>

namespace Engine {

namespace {
// A frame that has not finished after this long is a hung driver, not a slow one; waiting on
// would freeze the game for good, so the fence is given up and the loop goes on.
constexpr GLuint64 kGiveUpNanoseconds = 5'000'000'000ull;
} // namespace

FrameFences::~FrameFences() {
    Release();
}

void FrameFences::EndFrame() {
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!fence) {
        return; // no fence support: nothing to bound with, frames run as before
    }
    _fences.push_back(fence);
}

void FrameFences::WaitForRoom() {
    while (int(_fences.size()) > kMaxFramesInFlight - 1) {
        auto oldest = static_cast<GLsync>(_fences.front());
        const GLenum result = glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kGiveUpNanoseconds);
        if (result == GL_TIMEOUT_EXPIRED) {
            Log::Warning("Renderer: a frame took over {0} s to finish on the driver; not waiting for it",
                         kGiveUpNanoseconds / 1'000'000'000ull);
        }
        glDeleteSync(oldest);
        _fences.pop_front();
    }
}

void FrameFences::Release() {
    for (void* fence : _fences) {
        glDeleteSync(static_cast<GLsync>(fence));
    }
    _fences.clear();
}

} // namespace Engine
