// Decoding on first play.
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace Engine {

// Decodes the held file bytes into a mixer chunk when first asked, then keeps that chunk until the
// clip dies.
AudioClip::~AudioClip() {
    if (_chunk) {
        Mix_FreeChunk(_chunk);
    }
}

Mix_Chunk* AudioClip::Chunk() const {
    if (_pending) {
        // Cleared before decoding, so a failed load is logged once and not retried.
        _pending = false;
        _chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(_encoded.data(), int(_encoded.size())), 1);
        if (!_chunk) {
            Log::Error("Audio: '{0}': cannot load ({1})", _path, Mix_GetError());
        }
        std::string().swap(_encoded);
    }
    return _chunk;
}

} // namespace Engine
