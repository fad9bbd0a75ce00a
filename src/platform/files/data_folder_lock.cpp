/*
 * Guards a folder with flock on a descriptor of the folder itself: take() opens and locks it, then
 * hands the descriptor to an object whose destructor closes it and so gives the lock up.
 */
#include "platform/files/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/log.hpp"

namespace platform {

std::unique_ptr<DataFolderLock> DataFolderLock::take(const std::filesystem::path& dir, std::string* why) {
    // Close-on-exec: a program the game starts (the desktop's opener) must not keep the lock after it.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *why = "cannot open the data folder " + dir.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        // LOCK_NB turns a wait for the holder into this error, so a second game is told at once.
        if (errno == EWOULDBLOCK) {
            *why = "another game is running on the data folder " + dir.string() + "; close it first";
            ::close(fd);
            return nullptr;
        }
        // Leaves the loop as success: the caller gets an object that holds the open folder but no
        // lock.
        Log::info("Cannot lock the data folder " + dir.string() + " (" + std::strerror(errno) +
                  "); running without the guard against a second game there");
        break;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

}  // namespace platform
