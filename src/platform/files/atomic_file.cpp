#include "platform/files/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

namespace platform {

namespace {
// rename with renameat2's flags. Android's C library has renameat2 from API 30 on only; below that this
// fails with ENOSYS and the callers take their fallbacks (a plain rename, a hard link).
int renameWithFlags(const std::filesystem::path& from, const std::filesystem::path& to, unsigned flags) {
#if defined(__ANDROID__)
    if (__builtin_available(android 30, *))
        return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
    errno = ENOSYS;
    return -1;
#else
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
#endif
}

bool fail(std::string* error, const std::string& what, const std::filesystem::path& tmp) {
    if (error)
        *error = what + ": " + std::strerror(errno);
    if (!tmp.empty())
        ::unlink(tmp.c_str());
    return false;
}

bool flushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

// Temporary files are named "<target>.<pid>-<n>.tmp": no other live process picks the same name, and a
// later start can tell a dead process's leftover from a file being written now.
constexpr const char* kTemporarySuffix = ".tmp";
constexpr int kTemporaryTries = 64;

// Creates a new temporary file beside `path` (which becomes its name) for writing. Exclusive creation
// without following links: a file or link planted under the name is never written through, another
// name is tried. -1 with errno set when none can be made.
int createTemporary(std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    const std::string base = path.string() + "." + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
        path = base + std::to_string(counter.fetch_add(1)) + kTemporarySuffix;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Swaps the new file in for an existing one and removes the old: as atomic as a rename, but ext4 flushes
// a file renamed over another to the disk first (auto_da_alloc), half a millisecond for a picture. False,
// with nothing changed, where there is no file to swap with (or the file system cannot swap).
bool swapIn(const std::filesystem::path& tmp, const std::filesystem::path& path) {
    if (renameWithFlags(tmp, path, RENAME_EXCHANGE) != 0)
        return false;
    if (::unlink(tmp.c_str()) == 0)
        return true;
    // Not a file we may replace (a folder): as it was.
    renameWithFlags(tmp, path, RENAME_EXCHANGE);
    return false;
}

bool writeReplacing(const std::filesystem::path& path, std::string_view data, std::string* error,
                    const std::function<void()>& beforeRename, bool durable) {
    std::filesystem::path tmp = path;
    const int fd = createTemporary(tmp);
    if (fd < 0)
        return fail(error, "cannot create " + tmp.string(), {});
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            errno = err;
            return fail(error, "cannot write " + tmp.string(), tmp);
        }
        written += static_cast<std::size_t>(n);
    }
    if (durable && ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return fail(error, "cannot flush " + tmp.string(), tmp);
    }
    if (::close(fd) != 0)
        return fail(error, "cannot close " + tmp.string(), tmp);
    if (beforeRename)
        beforeRename();
    if (!durable && swapIn(tmp, path))
        return true;
    if (::rename(tmp.c_str(), path.c_str()) != 0)
        return fail(error, "cannot replace " + path.string(), tmp);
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
// The fields' own types: on 32-bit Android they are wider than dev_t, ino_t and off_t.
struct Flushed {
    decltype(stat::st_dev) device;
    decltype(stat::st_ino) inode;
    decltype(stat::st_size) size;
    timespec modified, changed;
};

std::optional<Flushed> standing(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Flushed{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The plain file at `path` opened for reading when it holds exactly `data`, else -1. A link, a FIFO or
// a device there is never followed or waited on: the open does not block, and only a regular file is read.
int openHolding(const std::filesystem::path& path, std::string_view data) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    bool holds =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(data.size());
    char buffer[1 << 14];
    for (std::size_t at = 0; holds && at < data.size();) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, data.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        holds = n > 0 && std::memcmp(buffer, data.data() + at, static_cast<std::size_t>(n)) == 0;
        at += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    if (holds)
        return fd;
    ::close(fd);
    return -1;
}

// Where `path` is a plain file holding exactly `data`, flushes it and its folder instead of writing it
// again: the same durability as a rewrite, without a write, a rename and the new file's flush.
bool flushIfHolding(const std::filesystem::path& path, std::string_view data) {
    const int fd = openHolding(path, data);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed &&
           flushFolder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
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
        // The times only say the file may be the one flushed then: where they tick coarsely (FAT, NFS,
        // Android's storage) a change within one tick keeps them. The bytes decide.
        if (now && now->device == was.device && now->inode == was.inode && now->size == was.size &&
            same(now->modified, was.modified) && same(now->changed, was.changed)) {
            if (const int fd = openHolding(path, data); fd >= 0) {
                ::close(fd);
                return true;
            }
        }
        written.erase(it);
    }
    if (!flushIfHolding(path, data) && !writeFileAtomic(path, data, error, beforeRename))
        return false;
    if (auto now = standing(path))
        written.insert_or_assign(key, *now);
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
// a hard link refuses a taken name too. Where there are no hard links either (Android 10 has no renameat2
// and refuses apps hard links with EACCES), a folder only this game writes (`ours`) takes a plain rename
// to a name found free: no other writer can take it in between. False with errno set, EXDEV when only a
// copy can cross.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, bool ours) {
    if (renameWithFlags(from, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno != EPERM && errno != EACCES && errno != ENOTSUP)
        return false;
    if (!ours) {
        errno = EXDEV;  // no hard links there: copy instead
        return false;
    }
    if (struct stat st{}; ::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    if (errno != ENOENT)
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Copies `from` into a temporary file beside `to` with `from`'s mode, flushes it, and only then renames it
// to `to` (never over an existing file): a copy cut short never shows under the real name. On failure
// nothing is left.
bool copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error,
                   const std::function<void()>& duringCopy, bool ours) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return moveFailed(error, "cannot read " + from.string(), errno);
    // "<to>.<pid>-<n>.tmp": a later start can tell a dead process's leftover from a copy being made now.
    std::filesystem::path tmp = to;
    const int out = createTemporary(tmp);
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
    if (err == 0 && !renameNoReplace(tmp, to, ours)) {
        err = errno;  // EEXIST: the name was taken while copying
        what = "cannot move " + tmp.string() + " to " + to.string();
    }
    if (err != 0) {
        ::unlink(tmp.c_str());
        return moveFailed(error, what, err);
    }
    return true;
}

bool moveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error,
                   const std::function<void()>& duringCopy, bool ours) {
    if (!renameNoReplace(from, to, ours)) {
        if (const int err = errno; err != EXDEV)
            return moveFailed(error, "cannot move " + from.string() + " to " + to.string(), err);
        if (!copyToNewFile(from, to, error, duringCopy, ours))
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
}  // namespace

bool moveFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error,
                       const std::function<void()>& duringCopy) {
    return moveNoReplace(from, to, error, duringCopy, false);
}

bool moveOwnFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string* error) {
    return moveNoReplace(from, to, error, {}, true);
}

pid_t temporaryWriter(const std::string& name) {
    if (!name.ends_with(kTemporarySuffix))
        return 0;
    const std::string stem = name.substr(0, name.size() - std::strlen(kTemporarySuffix));
    const auto dash = stem.rfind('-'), dot = stem.rfind('.', dash);
    if (dash == std::string::npos || dot == std::string::npos || dot == 0)
        return 0;
    const auto digits = [&](std::size_t from, std::size_t to) {
        return to > from && to - from <= 10 &&
               std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(from),
                           stem.begin() + static_cast<std::ptrdiff_t>(to),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(dot + 1, dash) || !digits(dash + 1, stem.size()))
        return 0;
    const long pid = std::stol(stem.substr(dot + 1, dash - dot - 1));
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

bool writerHasEnded(pid_t writer) {
    return writer != 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH;
}

namespace {
constexpr const char* kAsideSuffix = ".damaged";

std::filesystem::path asideName(const std::filesystem::path& file, int n) {
    auto aside = file;
    aside += kAsideSuffix;
    if (n > 1)
        aside += std::string(1, '-') + std::to_string(n);
    return aside;
}
}  // namespace

int removeLeftoverTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    // Links to folders are not followed: only what lies in the folder itself is ours.
    for (std::filesystem::recursive_directory_iterator
             it(folder, std::filesystem::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        if (!writerHasEnded(temporaryWriter(it->path().filename().string())))
            continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
            ::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

std::optional<std::filesystem::path> moveToFirstFree(int tries,
                                                     const std::function<std::filesystem::path(int)>& nameFor,
                                                     const FileMove& move, std::string* error) {
    for (int n = 1; n <= tries; ++n) {
        const auto name = nameFor(n);
        if (move(name, error))
            return name;
        if (std::error_code ec; !std::filesystem::exists(std::filesystem::symlink_status(name, ec)))
            break;  // not a taken name: the move itself cannot be made
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> setAside(const std::filesystem::path& file, std::string* error) {
    std::string why;
    auto aside = moveToFirstFree(
        kMaxSetAside, [&](int n) { return asideName(file, n); },
        [&](const std::filesystem::path& to, std::string* e) { return moveOwnFileNoReplace(file, to, e); },
        &why);
    if (!aside && error)
        *error = why;
    return aside;
}

std::vector<std::filesystem::path> setAsideCopies(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> copies;
    std::error_code ec;
    for (int n = 1; n <= kMaxSetAside; ++n)
        if (const auto aside = asideName(file, n);
            std::filesystem::exists(std::filesystem::symlink_status(aside, ec)))
            copies.push_back(aside);
    return copies;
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

bool makeOwnFolder(const std::filesystem::path& dir, std::string* why) {
    std::error_code ec;
    std::filesystem::create_directories(dir.parent_path(), ec);
    if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
        *why = dir.string() + " cannot be made (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    if (::lstat(dir.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        *why = dir.string() + " is a link, not a folder of the game's own";
        return false;
    }
    return makeWritableFolder(dir, why);
}

}  // namespace platform
