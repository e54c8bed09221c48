// Reading and writing whole files safely: reads refuse anything but a regular file and stop at a
// size limit, so a device, a FIFO or a huge file cannot hang or exhaust the program; writes go
// through a temporary file and refuse to replace anything but a regular file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// The limit for content and data files unless a reader asks for another one.
inline constexpr size_t DefaultMaxFileBytes = size_t(64) << 20;

// Reads the whole file into bytes. On failure returns false and sets error to
// "<file>: <what went wrong>": missing ("cannot open file: ..."), not a regular file, larger
// than maxBytes, or a read error. Symbolic links are followed; what they name must be a
// regular file. tooLarge, when given, tells whether the size was the reason.
bool ReadRegularFile(const std::filesystem::path& file, std::string& bytes, std::string& error,
                     size_t maxBytes = DefaultMaxFileBytes, bool* tooLarge = nullptr);

// Whether file may be written: its folder exists and it is either absent or a regular file (not
// a folder, device, FIFO, socket or symbolic link). Sets error naming the file otherwise.
bool CheckOutputFile(const std::filesystem::path& file, std::string& error);

// Writes bytes atomically: a fresh temporary file in the same folder, written, flushed, then
// renamed over the target, so a reader never sees half a file and a failure (a full disk)
// leaves the old file as it was. Refuses what CheckOutputFile refuses. Returns false and sets
// error on failure.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes, std::string& error);

} // namespace Engine
