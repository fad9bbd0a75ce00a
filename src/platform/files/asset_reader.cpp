/*
 * Serves assets from a folder by joining each relative path to the root. A file system error while
 * checking existence counts as missing and does not throw.
 */
#include "platform/files/asset_reader.hpp"

#include "platform/files/resource_cache.hpp"

namespace platform {

bool FolderAssets::exists(const std::string& relative) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / relative, ec);
}

std::optional<std::string> FolderAssets::read(const std::string& relative, std::size_t maxBytes,
                                              std::string* error) const {
    return readFile(root_ / relative, maxBytes, error);
}

}  // namespace platform
