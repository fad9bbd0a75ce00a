#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

/// One game at a time on a data folder: an exclusive lock on the folder itself, held while this object
/// lives (and given up when the process ends, however it ends). Taking it creates no file.
class DataFolderLock {
  public:
    /// The lock on `dir`; nullptr with why in `why` when another process holds it. Where the folder's
    /// file system has no locks the game runs unguarded (logged) rather than not at all.
    static std::unique_ptr<DataFolderLock> take(const std::filesystem::path& dir, std::string* why);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform
