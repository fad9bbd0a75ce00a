/*
 * Makes a gallery folder on demand and works out where the user's pictures belong. The folder
 * method creates the directory and returns a tidied absolute path, or logs and returns an empty
 * string. Separately, desktopPicturesFolder picks the configuration directory from the
 * environment, has picturesEntry search its user-dirs.dirs, and falls back to Pictures under home.
 */
#include "platform/gallery.hpp"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/log.hpp"

namespace platform {

FolderGallery::FolderGallery(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string FolderGallery::folder() {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(folder_, ec);
    if (!ec && !std::filesystem::is_directory(absolute, ec))
        std::filesystem::create_directories(absolute, ec);
    if (ec || !std::filesystem::is_directory(absolute)) {
        Log::info("No gallery folder: cannot make " + folder_.string() + (ec ? ": " + ec.message() : ""));
        return {};
    }
    // The size test below keeps "/" itself from being stripped to nothing.
    std::string path = absolute.lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

namespace {
// A variable set to an empty value counts as unset.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The folder a line XDG_PICTURES_DIR="$HOME/Pictures" names: "$HOME/" or an absolute path, in quotes.
std::optional<std::filesystem::path> picturesEntry(const std::filesystem::path& file,
                                                   const std::filesystem::path& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0)
            continue;
        const auto end = line.find('"', key.size());
        if (end == std::string::npos)
            return std::nullopt;
        const std::string value = line.substr(key.size(), end - key.size());
        // Drops all six characters of "$HOME/", slash included: joining "/Pictures" to home would
        // discard home, since an absolute right side replaces the left.
        if (value.rfind("$HOME/", 0) == 0)
            return home / value.substr(6);
        if (!value.empty() && value.front() == '/')
            return std::filesystem::path(value);
        // The first matching line decides, even when its value is unusable; later ones are not
        // read.
        return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::filesystem::path> desktopPicturesFolder() {
    const char* home = environment("HOME");
    if (!home)
        return std::nullopt;
    const char* config = environment("XDG_CONFIG_HOME");
    const std::filesystem::path dirs =
        (config ? std::filesystem::path(config) : std::filesystem::path(home) / ".config") / "user-dirs.dirs";
    // A missing file yields no lines, so it too leads to the fallback.
    if (auto entry = picturesEntry(dirs, home))
        return entry;
    return std::filesystem::path(home) / "Pictures";
}

}  // namespace platform
