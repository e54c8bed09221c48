// Whole-file reads with type and size checks, and atomic writes.
#include "engine/core/Files.h"

#include "engine/core/Format.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

// The text of errno. Files are read on worker threads too (the scene loader reads ahead):
// std::strerror may share one buffer between threads, the library's category does not.
std::string ErrnoText() {
    return std::generic_category().message(errno);
}

const char* KindOfNonRegular(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

std::string SizeText(size_t bytes) {
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) {
        return Format("{0} MiB", bytes >> 20);
    }
    if (bytes >= 1024 && bytes % 1024 == 0) {
        return Format("{0} KiB", bytes >> 10);
    }
    return Format("{0} bytes", bytes);
}

} // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::string& bytes, std::string& error,
                     size_t maxBytes, bool* tooLarge) {
    if (tooLarge) {
        *tooLarge = false;
    }
    // Non-blocking, so opening a FIFO with no writer does not wait; the type is checked on the
    // open descriptor, so the file cannot be swapped between the check and the read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = file.string() + ": cannot open file: " + ErrnoText();
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = file.string() + ": not a regular file (" + KindOfNonRegular(info.st_mode) + ")";
        ::close(fd);
        return false;
    }
    if (size_t(info.st_size) > maxBytes) {
        error = file.string() + ": the file is larger than the limit of " + SizeText(maxBytes);
        if (tooLarge) {
            *tooLarge = true;
        }
        ::close(fd);
        return false;
    }
    std::string out;
    out.reserve(size_t(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = file.string() + ": cannot read file: " + ErrnoText();
            ::close(fd);
            return false;
        }
        if (n == 0) {
            break;
        }
        // The file may grow while it is read.
        if (out.size() + size_t(n) > maxBytes) {
            error = file.string() + ": the file is larger than the limit of " + SizeText(maxBytes);
            if (tooLarge) {
                *tooLarge = true;
            }
            ::close(fd);
            return false;
        }
        out.append(buffer, size_t(n));
    }
    ::close(fd);
    bytes = std::move(out);
    return true;
}

bool CheckOutputFile(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = file.string() + ": the folder " + folder.string() + " does not exist";
        return false;
    }
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return true;
        }
        error = file.string() + ": cannot check the file: " + ErrnoText();
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error =
            file.string() + ": is " + KindOfNonRegular(info.st_mode) + ", not a regular file; not replaced";
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    if (!CheckOutputFile(file, error)) {
        return false;
    }
    const std::filesystem::path temp = file.string() + ".tmp";
    // A temporary left by an earlier run is removed, never followed: O_EXCL and O_NOFOLLOW
    // refuse a link planted in its place.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temp.string() + ": cannot create file: " + ErrnoText();
        return false;
    }
    auto fail = [&](const char* what) {
        error = temp.string() + ": " + what + ": " + ErrnoText();
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("write failed");
        }
        written += size_t(n);
    }
    // A full disk may only show at the flush or the close.
    if (::fsync(fd) != 0) {
        return fail("flush failed");
    }
    if (::close(fd) != 0) {
        error = temp.string() + ": close failed: " + ErrnoText();
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        error = file.string() + ": cannot replace file: " + ErrnoText();
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace Engine
