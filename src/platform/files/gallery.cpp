/*
 * Moves pictures into a gallery folder without replacing one that is there. FolderGallery::save
 * tries names through moveToFreeName, and each try runs moveToGallery, which learns from a probe
 * file what mode a new file gets in the folder, gives it to the source and then moves it. folder()
 * makes the folder and sweeps it of temporaries whose process has ended; the probe is named like
 * those, so the same sweep finds it. Apart from this, desktopPicturesFolder works out where the
 * user's pictures are kept.
 */
#include "platform/files/gallery.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/files/atomic_file.hpp"
#include "platform/os/log.hpp"

namespace platform {

std::filesystem::path NoGallery::save(const std::filesystem::path&, const std::filesystem::path&,
                                      SaveDone done) {
    done("no gallery on this device");
    return {};
}

FolderGallery::FolderGallery(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path FolderGallery::save(const std::filesystem::path& from, const std::filesystem::path& to,
                                          SaveDone done) {
    std::string error;
    const auto name = moveToFreeName(
        to,
        [&](const std::filesystem::path& name, std::string* why) { return moveToGallery(from, name, why); },
        &error);
    // The name decides, not the text: a try that found its name taken may have left a message in
    // `error` before a later one succeeded.
    done(name ? std::string() : error);
    return name.value_or(std::filesystem::path());
}

std::optional<std::filesystem::path> moveToFreeName(const std::filesystem::path& to, const FileMove& move,
                                                    std::string* error) {
    const auto nameFor = [&](int n) {
        auto name = to;
        // For "/g/cat.png", n = 1 keeps the name and n = 2 gives "/g/cat_2.png".
        if (n > 1)
            name.replace_filename(to.stem().string() + "_" + std::to_string(n) + to.extension().string());
        return name;
    };
    return moveToFirstFree(kMaxFreeNameTries, nameFor, move, error);
}

std::string FolderGallery::folder() {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(folder_, ec);
    std::string why = ec ? folder_.string() + ": " + ec.message() : "";
    if (ec || !makeWritableFolder(absolute, &why)) {
        Log::info("No gallery folder: " + why);
        return {};
    }
    // Normalizing keeps a trailing slash, so "/g/pics/" is cut to "/g/pics" here; the size check
    // leaves the root "/" whole.
    std::string path = absolute.lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The flag is set only once the folder is usable, so calls that failed earlier do not use up
    // the one sweep.
    if (!std::exchange(swept_, true))
        removeDeadCopies(path);
    return path;
}

namespace {
constexpr const char* kModeProbe = ".dollhouse-mode";

// The writer's pid in the name of a temporary this game makes in a gallery, "<picture>.png.<pid>-<n>.tmp"
// or the mode probe's; 0 for any other name, which is the user's.
pid_t galleryTemporaryWriter(const std::string& name) {
    const pid_t writer = temporaryWriter(name);
    if (writer == 0)
        return 0;
    // Cuts at the dot before the pid: in "cat.png.412-3.tmp" the last '-' follows 412 and the
    // nearest '.' before it ends the stem "cat.png".
    const std::string stem = name.substr(0, name.rfind('.', name.rfind('-')));
    return stem.ends_with(".png") || stem == kModeProbe ? writer : 0;
}
}  // namespace

int removeDeadCopies(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    // An error while listing ends the sweep early, and the count so far is still returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The user's own files come through as writer 0, so they are kept only as long as
        // writerHasEnded(0) is false.
        if (!writerHasEnded(galleryTemporaryWriter(it->path().filename().string())))
            continue;
        struct stat st {};
        // lstat does not follow links, so a link or folder with a matching name is left in place.
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::unlink(it->path().c_str()) == 0) {
            Log::info("Removed a half-made copy " + it->path().string());
            ++removed;
        }
    }
    return removed;
}

// Makes an empty file, reads its mode back and deletes it, since the umask cannot be read without
// setting it and the folder's default rules may override it. With a umask of 022 and no such
// rules, 0666 comes back as 0644.
std::optional<unsigned> newFileMode(const std::filesystem::path& folder, std::string* error) {
    // Named as a move's temporary, so a kill before the unlink leaves nothing a later start keeps.
    std::string name = kModeProbe;
    name += '.';
    name += std::to_string(::getpid());
    name += "-0.tmp";
    const std::filesystem::path probe = folder / name;
    // The name is the same for every call in a process, so with O_EXCL two overlapping probes of
    // one folder would make the second fail.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error)
            *error = "cannot make a file in " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!known) {
        if (error)
            *error = "cannot read the mode of " + probe.string();
        return std::nullopt;
    }
    return static_cast<unsigned>(st.st_mode & 0777);
}

namespace {
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so callers never build a path from an empty
    // string.
    return value && *value ? value : nullptr;
}

// The folder a line XDG_PICTURES_DIR="$HOME/Pictures" names: "$HOME/" or an absolute path, in quotes.
std::optional<std::filesystem::path> picturesEntry(const std::filesystem::path& file,
                                                   const std::filesystem::path& home) {
    // A missing file needs no check: the stream fails to open, the loop does not run and the
    // result is nullopt.
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        // The key must start the line, which skips commented-out entries. The first line that
        // matches settles the answer, even when its value is unusable.
        if (line.rfind(key, 0) != 0)
            continue;
        const auto end = line.find('"', key.size());
        if (end == std::string::npos)
            return std::nullopt;
        const std::string value = line.substr(key.size(), end - key.size());
        // Six characters are "$HOME/", so "$HOME/Bilder" with the home /home/u gives
        // /home/u/Bilder.
        if (value.rfind("$HOME/", 0) == 0)
            return home / value.substr(6);
        if (!value.empty() && value.front() == '/')
            return std::filesystem::path(value);
        return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

bool moveToGallery(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    const auto mode = newFileMode(to.parent_path(), error);
    struct stat st {};
    // Without a mode, newFileMode has already filled `error`, so only a failed stat is reported
    // here. `st` also keeps the old mode for the way back.
    if (!mode || ::stat(from.c_str(), &st) != 0) {
        if (mode && error)
            *error = "cannot read " + from.string() + ": " + std::strerror(errno);
        return false;
    }
    // Given before the move, so a rename and a copy both bring it.
    if (::chmod(from.c_str(), *mode) != 0) {
        if (error)
            *error = "cannot set the mode of " + from.string() + ": " + std::strerror(errno);
        return false;
    }
    // After a failed move the source gets its old permission bits back, as the caller may try
    // again with another name or keep the picture where it is.
    if (moveFileNoReplace(from, to, error))
        return true;
    ::chmod(from.c_str(), st.st_mode & 07777);
    return false;
}

std::optional<std::filesystem::path> desktopPicturesFolder() {
    const char* home = environment("HOME");
    if (!home)
        return std::nullopt;
    const char* config = environment("XDG_CONFIG_HOME");
    const std::filesystem::path dirs =
        (config ? std::filesystem::path(config) : std::filesystem::path(home) / ".config") / "user-dirs.dirs";
    if (auto entry = picturesEntry(dirs, home))
        return entry;
    return std::filesystem::path(home) / "Pictures";
}

}  // namespace platform
