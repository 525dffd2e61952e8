/*
 * Reads, writes, removes and renames files through POSIX calls and the error-code forms of
 * std::filesystem, and turns failures into FileStatus messages. A write passes through a fixed
 * chain: folders, temporary file, fsync, close, rename, then fsync of the folder. The first error
 * up to the rename is the one reported, and the target then keeps its old content.
 */
#include "engine/core/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string Reason(int err) { return std::strerror(err); }

FileStatus Fail(std::string_view operation, const fs::path& path, const std::string& reason) {
    return FileStatus::Failed(std::string(operation) + " " + path.string() + ": " + reason);
}

// Writes all of `text` to fd, retrying short writes and interruptions.
int WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A short write moves the window on: if 4096 of 10000 bytes were taken, the next pass
        // offers the remaining 5904.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

// The stamp resolves to one second, so two calls within a second give the same text; MoveAside
// resolves such clashes with a suffix.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

// A failed query, such as one on an unreadable folder, reads as false instead of throwing.
bool FileSystem::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

FileStatus FileSystem::ReadAllText(const fs::path& path, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail("read", path, Reason(errno));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first because close may overwrite errno.
            int err = errno;
            ::close(fd);
            // A failed read hands back an empty string, not the part read so far.
            out.clear();
            return Fail("read", path, Reason(err));
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return {};
}

FileStatus FileSystem::WriteAllTextAtomic(const fs::path& path, std::string_view text) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            return Fail("write", path,
                        "cannot create folder " + path.parent_path().string() + ": " + ec.message());
    }
    // The temporary file sits in the target's folder so that the rename stays on one
    // file system (and so is atomic).
    fs::path temp = path;
    // The process id keeps two processes that write the same target out of each other's temporary
    // file.
    temp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail("write", path, "cannot create " + temp.string() + ": " + Reason(errno));
    int err = WriteAll(fd, text);
    // fsync before the rename: otherwise a crash could leave the new name on an empty file.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    // Close runs even after a failed write, so the descriptor is released; its own error counts
    // only if nothing failed earlier.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return Fail("write", path, Reason(err));
    }
    // Make the rename itself durable; a failure here leaves the new file in place.
    fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

FileStatus FileSystem::Remove(const fs::path& path) {
    std::error_code ec;
    // For a missing file this returns false and leaves ec clear, so the result is ok.
    fs::remove(path, ec);
    if (ec) return Fail("remove", path, ec.message());
    return {};
}

FileStatus FileSystem::MoveAside(const fs::path& path, std::string_view tag, fs::path& movedTo) {
    const std::string base = path.string() + "." + std::string(tag) + "-" + UtcStamp();
    fs::path target = base;
    // The name is probed first because a POSIX rename would silently replace an existing file.
    for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return Fail("move aside", path, ec.message());
    // Set only on success; after a failure the caller's value is unchanged.
    movedTo = target;
    return {};
}

}  // namespace engine
