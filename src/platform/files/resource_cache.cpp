/*
 * Finds, loads and remembers resources by type and path, and separately reads plain files under a
 * byte limit. A lookup in get tries the cache, then the loader registered for the type, with
 * resolve choosing the asset; the loader can call read for its bytes. A type's loader must be
 * registered before its first lookup. The cache changes without a lock, so lookups on one object
 * must not overlap.
 */
#include "platform/files/resource_cache.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

ResourceCache::ResourceCache(std::shared_ptr<const AssetReader> assets, std::string folder)
    : assets_(std::move(assets)), folder_(std::move(folder)) {}

std::optional<std::filesystem::path> ResourceCache::resolve(const std::string& path,
                                                            const std::vector<std::string>& extensions) const {
    // A backslash is refused anywhere, so it cannot act as a separator on a platform that accepts
    // one.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return std::nullopt;
    const std::filesystem::path relative(path);
    // Compares whole components: "a/../b" is refused, while "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    // Order matters: with ".png" listed before ".jpg", "wallTiles/3" resolves to the .png asset
    // when both exist.
    for (const auto& ext : extensions) {
        std::string file = folder_ + path + ext;
        if (assets_->exists(file)) return file;
    }
    return std::nullopt;
}

std::shared_ptr<const void> ResourceCache::get(const std::type_info& type, const std::string& path) {
    const Key key{std::type_index(type), path};
    // A hit may hold null, the remembered answer for a missing resource; it is returned without
    // asking the assets again, even if the file has since appeared.
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders_.find(std::type_index(type));
    if (loader == loaders_.end()) throw ResourceError("no loader for resource \"" + path + "\"");
    std::shared_ptr<const void> resource;
    // A loader that throws leaves no entry for this key, so the next call tries again.
    if (auto file = resolve(path, loader->second.extensions)) resource = loader->second.load(*this, path, *file);
    // Missing resources are remembered too: lookups of absent templates stay cheap.
    cache_.emplace(key, resource);
    return resource;
}

std::string ResourceCache::read(const std::string& path, const std::filesystem::path& file) const {
    std::string error;
    auto data = assets_->read(file.string(), kAnySize, &error);
    if (!data) throw ResourceError("resource \"" + path + "\": " + error);
    return std::move(*data);
}

std::string ResourceCache::kindOf(const std::type_info& type) const {
    auto it = loaders_.find(std::type_index(type));
    return it == loaders_.end() ? std::string("unknown") : it->second.kind;
}

std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes,
                                    std::string* error, bool* tooLarge) {
    if (tooLarge)
        *tooLarge = false;
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return refuse(file.string() + " is not a file");
    const auto large = [&] {
        if (tooLarge)
            *tooLarge = true;
        return refuse(file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    };
    // Without waiting: a FIFO put in the file's place since the look above is refused, not waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse("cannot open " + file.string() + " (" + std::strerror(errno) + ")");
    struct stat st {};
    // Tests the opened descriptor, since the path may have come to name something else after the
    // first look.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(file.string() + " is not a file");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return large();
    }
    // The size is checked as the bytes come, too: the file may grow while it is read.
    std::string data;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first because close may overwrite errno.
            const int err = errno;
            ::close(fd);
            return refuse("cannot read " + file.string() + " (" + std::strerror(err) + ")");
        }
        // Comparing with the room left cannot wrap, as data never exceeds maxBytes. With a limit
        // of 100000, a first read of 65536 leaves 34464, so a second of 40000 is refused.
        if (static_cast<std::size_t>(n) > maxBytes - data.size()) {
            ::close(fd);
            return large();
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

}  // namespace platform
