#pragma once
// Whole-file text reads and writes. Writes are atomic: the text goes to a temporary file
// beside the target, which then replaces the target by a rename, so a failed or
// interrupted write leaves the previous file as it was. Failures return a status with a
// message naming the file and the reason; nothing throws.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct FileStatus {
    bool ok = true;
    std::string error;  // "<operation> <path>: <reason>" when !ok
    explicit operator bool() const { return ok; }
    static FileStatus Failed(std::string message) { return {false, std::move(message)}; }
};

class FileSystem {
public:
    static bool Exists(const std::filesystem::path& path);
    static FileStatus ReadAllText(const std::filesystem::path& path, std::string& out);
    // Creates missing parent folders. The target is replaced only once the whole text is
    // on disk.
    static FileStatus WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);
    // Deletes the file if it exists; a missing file is no error.
    static FileStatus Remove(const std::filesystem::path& path);
    // Renames `path` to "<path>.<tag>-<UTC time>" (with a "-2", "-3"... suffix if that name
    // is taken) and returns the new name in movedTo.
    static FileStatus MoveAside(const std::filesystem::path& path, std::string_view tag,
                                std::filesystem::path& movedTo);
};

}  // namespace engine
