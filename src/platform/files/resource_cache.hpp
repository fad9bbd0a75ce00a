#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/files/asset_reader.hpp"

namespace platform {

/// A required resource that is missing or damaged. The message names the resource and what is wrong.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Loads each resource once by its resource path ("prefabs/M01_01", "wallTiles/3") and keeps it for the
/// run. One loader per kind decides the file extensions and how the file becomes the resource. Files are
/// read through the back end's AssetReader.
class ResourceCache {
public:
    /// `file` is the asset that holds the resource, relative to the assets root; the loader reads it with
    /// cache.read.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(ResourceCache& cache, const std::string& path,
                                                    const std::filesystem::path& file)>;

    /// Resources are the assets under `folder` ("resources/").
    ResourceCache(std::shared_ptr<const AssetReader> assets, std::string folder);

    template <class T>
    void addLoader(std::string kind, std::vector<std::string> extensions, Loader<T> loader) {
        loaders_.insert_or_assign(std::type_index(typeid(T)),
                                  LoaderEntry{std::move(kind), std::move(extensions),
                                              [loader = std::move(loader)](ResourceCache& c, const std::string& p,
                                                                           const std::filesystem::path& f) {
                                                  return std::shared_ptr<const void>(loader(c, p, f));
                                              }});
    }

    /// The resource, or ResourceError when it is missing or damaged.
    template <class T>
    std::shared_ptr<const T> load(const std::string& path) {
        auto r = tryLoad<T>(path);
        if (!r) throw ResourceError("missing " + kindOf(typeid(T)) + " resource \"" + path + "\"");
        return r;
    }
    /// The resource, or nullptr when no file exists for it. A damaged file is still a ResourceError.
    template <class T>
    std::shared_ptr<const T> tryLoad(const std::string& path) {
        return std::static_pointer_cast<const T>(get(typeid(T), path));
    }
    /// The asset a resource path would load from, if any. Paths that leave the resource folder are refused.
    std::optional<std::filesystem::path> resolve(const std::string& path,
                                                 const std::vector<std::string>& extensions) const;
    /// The whole asset a loader was given for resource `path`; ResourceError when it cannot be read.
    std::string read(const std::string& path, const std::filesystem::path& file) const;
    /// Keeps a resource made at run time (a captured picture) under a path of its own.
    template <class T>
    void put(const std::string& path, std::shared_ptr<const T> resource) {
        cache_[{std::type_index(typeid(T)), path}] = std::move(resource);
    }
    std::size_t size() const { return cache_.size(); }

private:
    struct LoaderEntry {
        std::string kind;
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<const void>(ResourceCache&, const std::string&, const std::filesystem::path&)>
            load;
    };
    struct Key {
        std::type_index type;
        std::string path;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.path) ^ (k.type.hash_code() << 1);
        }
    };
    std::shared_ptr<const void> get(const std::type_info& type, const std::string& path);
    std::string kindOf(const std::type_info& type) const;

    std::shared_ptr<const AssetReader> assets_;
    std::string folder_;
    std::unordered_map<std::type_index, LoaderEntry> loaders_;
    std::unordered_map<Key, std::shared_ptr<const void>, KeyHash> cache_;
};

/// Reads a whole regular file of at most `maxBytes`; nullopt when it is not a readable regular file or is
/// larger, with the reason in `error`; `tooLarge` tells the second (a file that was there to read but
/// holds more than any real one) from the first. Files that come from outside the game pass the cap of
/// their kind, so a huge one is refused before it is read. The open never waits (a FIFO is refused).
std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes = kAnySize,
                                    std::string* error = nullptr, bool* tooLarge = nullptr);

}  // namespace platform
