// The C library's calls are replaced here, so its fortified inline wrappers must not be seen.
#undef _FORTIFY_SOURCE
#include "android_file_rules.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <mutex>
#include <string>

namespace platform::testing {
namespace {
std::mutex mutex;
std::optional<AndroidFileRules> current;

// Returns a copy, so the caller reads its rules without holding the lock while setAndroidFileRules
// may replace them.
std::optional<AndroidFileRules> rules() {
    std::lock_guard lock(mutex);
    return current;
}

template <class F>
F real(const char* name) {
    // RTLD_NEXT looks past this object to the next definition, the C library's; a plain call by
    // name would come back to the replacement below and recurse without end.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool inPublic(const AndroidFileRules& r, const char* path) {
    const std::string p = std::filesystem::absolute(path).lexically_normal().string();
    const std::string folder = r.publicFolder.lexically_normal().string();
    // The added slash keeps a sibling out: with the folder "Doll House", a file in "Doll House 2"
    // does not match, and neither does the folder itself.
    return !folder.empty() && p.rfind(folder + "/", 0) == 0;
}

bool pictureName(const char* path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    return ext == ".png" || ext == ".jpg";
}

// EPERM for a file made in the public folder under a name that is not a picture's.
bool refusedCreation(const char* path, int flags) {
    const auto r = rules();
    // Judged by flag and name alone: O_CREAT is refused even for a file that already exists, while
    // an open without it passes under any name.
    if (!r || !(flags & O_CREAT) || !inPublic(*r, path) || pictureName(path))
        return false;
    errno = EPERM;
    return true;
}

bool crossesDevices(const char* from, const char* to) {
    const auto r = rules();
    // Equal answers mean both paths are inside the folder or both outside, so only a move over its
    // border is refused.
    if (!r || inPublic(*r, from) == inPublic(*r, to))
        return false;
    errno = EXDEV;
    return true;
}

int openWith(const char* name, const char* path, int flags, mode_t mode) {
    if (refusedCreation(path, flags))
        return -1;
    return real<int (*)(const char*, int, ...)>(name)(path, flags, mode);
}
}  // namespace

void setAndroidFileRules(std::optional<AndroidFileRules> rules) {
    std::lock_guard lock(mutex);
    current = std::move(rules);
}

}  // namespace platform::testing

extern "C" {

int renameat2(int olddirfd, const char* from, int newdirfd, const char* to, unsigned flags) noexcept {
    // Comes before the device check: at level 29 any pair of paths gives ENOSYS, and at level 30 a
    // pair across the border gives EXDEV.
    if (const auto r = platform::testing::rules(); r && r->apiLevel < 30) {
        errno = ENOSYS;
        return -1;
    }
    if (platform::testing::crossesDevices(from, to))
        return -1;
    return platform::testing::real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(
        olddirfd, from, newdirfd, to, flags);
}

int link(const char* from, const char* to) noexcept {
    // While rules are set the paths do not matter; even a link within one folder is refused.
    if (platform::testing::rules()) {
        errno = EACCES;
        return -1;
    }
    return platform::testing::real<int (*)(const char*, const char*)>("link")(from, to);
}

int rename(const char* from, const char* to) noexcept {
    if (platform::testing::crossesDevices(from, to))
        return -1;
    return platform::testing::real<int (*)(const char*, const char*)>("rename")(from, to);
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    // The caller passes a mode only with O_CREAT, and reading an argument that was not passed is
    // undefined. It is read as int because narrower types are promoted to int in a variadic call.
    const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    va_end(args);
    return platform::testing::openWith("open", path, flags, mode);
}

// Code built for large files calls this name instead of open, so it needs the same check or its
// file creations would slip past the rules.
int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    va_end(args);
    return platform::testing::openWith("open64", path, flags, mode);
}
}
