#include "platform/atomic_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>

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

// Swaps the new file in for an existing one and removes the old: as atomic as a rename, but ext4 flushes
// a file renamed over another to the disk first (auto_da_alloc), half a millisecond for a picture. False,
// with nothing changed, where there is no file to swap with (or the file system cannot swap).
bool swapIn(const std::filesystem::path& tmp, const std::filesystem::path& path) {
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) return false;
    if (::unlink(tmp.c_str()) == 0) return true;
    // Not a file we may replace (a folder): as it was.
    ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE);
    return false;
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
    if (!durable && swapIn(tmp, path)) return true;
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

namespace {
// A file this process wrote and flushed, as it stood right after.
struct Flushed {
    std::string data;
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified, changed;
};

std::optional<Flushed> standing(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return Flushed{{}, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Where `path` is a plain file holding exactly `data`, flushes it and its folder instead of writing it
// again: the same durability as a rewrite, without a write, a rename and the new file's flush.
bool flushIfHolding(const std::filesystem::path& path, std::string_view data) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool holds = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(data.size());
    char buffer[1 << 14];
    for (std::size_t at = 0; holds && at < data.size();) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, data.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        holds = n > 0 && std::memcmp(buffer, data.data() + at, static_cast<std::size_t>(n)) == 0;
        at += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    holds = holds && ::fsync(fd) == 0;
    ::close(fd);
    return holds && flushFolder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
}
}  // namespace

bool writeFileAtomicIfChanged(const std::filesystem::path& path, std::string_view data, std::string* error,
                              const std::function<void()>& beforeRename) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, Flushed> written;
    std::error_code ec;
    std::filesystem::path key = std::filesystem::absolute(path, ec);
    if (ec)
        key = path;
    std::lock_guard lock(mutex);
    if (const auto it = written.find(key); it != written.end()) {
        const Flushed& was = it->second;
        const auto now = standing(path);
        if (now && now->device == was.device && now->inode == was.inode && now->size == was.size &&
            same(now->modified, was.modified) && same(now->changed, was.changed) && was.data == data)
            return true;
        written.erase(it);
    }
    if (!flushIfHolding(path, data) && !writeFileAtomic(path, data, error, beforeRename))
        return false;
    if (auto now = standing(path)) {
        now->data = data;
        written.insert_or_assign(key, std::move(*now));
    }
    return true;
}

bool replaceFile(const std::filesystem::path& path, std::string_view data, std::string* error) {
    return writeReplacing(path, data, error, {}, false);
}

namespace {
bool moveFailed(std::string* error, const std::string& what, int err) {
    if (error)
        *error = what + ": " + std::strerror(err);
    return false;
}

// Renames `from` to `to` without ever replacing a file there; where the file system has no such rename,
// a hard link refuses a taken name too. False with errno set, EXDEV when only a copy can cross.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EPERM || errno == ENOTSUP)
        errno = EXDEV;  // no hard links there: copy instead
    return false;
}

// A new file beside `to` for the copy, named "<to>.<pid>-<n>.tmp" so that a later start can tell a dead
// process's leftover from a copy being made now; -1 with errno set.
int createCopyTemporary(const std::filesystem::path& to, std::filesystem::path& tmp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 64; ++attempt) {
        tmp = to.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) +
              ".tmp";
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Copies `from` into a temporary file beside `to` with `from`'s mode, flushes it, and only then renames it
// to `to` (never over an existing file): a copy cut short never shows under the real name. On failure
// nothing is left.
bool copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error,
                   const std::function<void()>& duringCopy) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return moveFailed(error, "cannot read " + from.string(), errno);
    std::filesystem::path tmp;
    const int out = createCopyTemporary(to, tmp);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return moveFailed(error, "cannot create a file beside " + to.string(), err);
    }
    char buffer[1 << 16];
    int err = 0;
    std::string what;
    // A move keeps the file's mode, as a rename does.
    if (struct stat st{}; ::fstat(in, &st) != 0 || ::fchmod(out, st.st_mode & 07777) != 0) {
        err = errno;
        what = "cannot set the mode of " + tmp.string();
    }
    for (bool first = true; err == 0; first = false) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            what = "cannot read " + from.string();
            break;
        }
        for (ssize_t done = 0; done < n && err == 0;) {
            const ssize_t m = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (m < 0 && errno == EINTR)
                continue;
            if (m < 0) {
                err = errno;
                what = "cannot write " + tmp.string();
            } else {
                done += m;
            }
        }
        if (first && duringCopy)
            duringCopy();
    }
    if (err == 0 && ::fsync(out) != 0) {
        err = errno;
        what = "cannot flush " + tmp.string();
    }
    ::close(in);
    if (::close(out) != 0 && err == 0) {
        err = errno;
        what = "cannot close " + tmp.string();
    }
    if (err == 0 && !renameNoReplace(tmp, to)) {
        err = errno;  // EEXIST: the name was taken while copying
        what = "cannot move " + tmp.string() + " to " + to.string();
    }
    if (err != 0) {
        ::unlink(tmp.c_str());
        return moveFailed(error, what, err);
    }
    return true;
}
}  // namespace

bool moveFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error,
                       const std::function<void()>& duringCopy) {
    if (!renameNoReplace(from, to)) {
        if (const int err = errno; err != EXDEV)
            return moveFailed(error, "cannot move " + from.string() + " to " + to.string(), err);
        if (!copyToNewFile(from, to, error, duringCopy))
            return false;
        if (::unlink(from.c_str()) != 0) {
            const int unlinkErr = errno;
            ::unlink(to.c_str());
            return moveFailed(error, "cannot remove " + from.string(), unlinkErr);
        }
    }
    // The new name survives a power cut.
    flushFolder(to.parent_path().empty() ? "." : to.parent_path());
    return true;
}

bool makeWritableFolder(const std::filesystem::path& dir, std::string* why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (std::error_code probe; !std::filesystem::is_directory(dir, probe)) {
        *why = dir.string() + " is not a folder and cannot be made" + (ec ? " (" + ec.message() + ")" : "");
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        *why = dir.string() + " cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace platform
