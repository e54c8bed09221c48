// A loaded sound (an OGG or WAV file from the content folder) and its length in seconds. Clips
// are owned by the AudioSystem's cache and live as long as it does. With a mixer the file is
// decoded on the clip's first play, not when it is loaded: a scene names many sounds and
// plays few of them soon, and decoding them all held up the start and every level load.
#pragma once

#include <string>

struct Mix_Chunk;

namespace Engine {

class AudioClip {
public:
    // A clip of the silent backend: its length only.
    AudioClip(std::string path, float length) : _path(std::move(path)), _length(length) {}
    // A clip for the mixer: the file's bytes, decoded on the first Chunk().
    AudioClip(std::string path, float length, std::string encoded)
        : _path(std::move(path)), _length(length), _encoded(std::move(encoded)), _pending(true) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return _path; }
    float Length() const { return _length; }
    // The decoded sound for the mixer, decoding it on the first call (an error in the log
    // naming the file when it cannot). Null on the silent backend or when decoding failed.
    Mix_Chunk* Chunk() const;
    bool Decoded() const { return !_pending; }

private:
    std::string _path;
    float _length;
    mutable std::string _encoded;
    mutable Mix_Chunk* _chunk = nullptr;
    mutable bool _pending = false;
};

} // namespace Engine
