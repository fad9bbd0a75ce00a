#include "platform/atomic_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
bool fail(std::string* error, const std::string& what, const std::filesystem::path& tmp) {
    if (error) *error = what + ": " + std::strerror(errno);
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return false;
}

bool flushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

bool writeReplacing(const std::filesystem::path& path, std::string_view data, std::string* error,
                    const std::function<void()>& beforeRename, bool durable) {
    const std::filesystem::path tmp = path.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(error, "cannot create " + tmp.string(), tmp);
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail(error, "cannot write " + tmp.string(), tmp);
        }
        written += static_cast<std::size_t>(n);
    }
    if (durable && ::fsync(fd) != 0) {
        ::close(fd);
        return fail(error, "cannot flush " + tmp.string(), tmp);
    }
    if (::close(fd) != 0) return fail(error, "cannot close " + tmp.string(), tmp);
    if (beforeRename) beforeRename();
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(error, "cannot replace " + path.string(), tmp);
    // The rename lives in the folder: until the folder is flushed, a power cut can still bring back the
    // old file, or none.
    if (durable && !flushFolder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path()))
        return fail(error, "cannot flush the folder of " + path.string(), tmp);
    return true;
}

}  // namespace

bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error,
                     const std::function<void()>& beforeRename) {
    return writeReplacing(path, data, error, beforeRename, true);
}

bool replaceFile(const std::filesystem::path& path, std::string_view data, std::string* error) {
    return writeReplacing(path, data, error, {}, false);
}

}  // namespace platform
