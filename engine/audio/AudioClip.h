// A loaded sound (an OGG or WAV file from the content folder) and its length in seconds. Clips
// are owned by the AudioSystem's cache and live as long as it does.
#pragma once

#include <string>

struct Mix_Chunk;

namespace Engine {

class AudioClip {
public:
    AudioClip(std::string path, float length, Mix_Chunk* chunk)
        : _path(std::move(path)), _length(length), _chunk(chunk) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return _path; }
    float Length() const { return _length; }
    // Null on the silent backend, which only keeps the length.
    Mix_Chunk* Chunk() const { return _chunk; }

private:
    std::string _path;
    float _length;
    Mix_Chunk* _chunk;
};

} // namespace Engine
