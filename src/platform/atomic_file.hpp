#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// Replaces `path` with `data` so that a reader sees either the old file or the whole new one: the data
/// goes to a temporary file beside it, is flushed to the disk and then renamed over the old file, and the
/// folder is flushed so the rename itself survives a power cut.
/// `beforeRename` runs between the flush and the rename (tests use it to die there). On failure the old
/// file is untouched, the temporary file removed, and `error` says what went wrong.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr,
                     const std::function<void()>& beforeRename = {});

/// writeFileAtomic, skipped when this process last wrote exactly `data` to `path` this way and the file
/// there is still the one it wrote then (same device, inode, size and times): a save that changes nothing
/// costs no wait for the disk, and the file on disk is already flushed. A file that holds exactly `data`
/// already (one read at start) is flushed where it stands, with its folder, rather than written again.
bool writeFileAtomicIfChanged(const std::filesystem::path& path, std::string_view data,
                              std::string* error = nullptr, const std::function<void()>& beforeRename = {});

/// The same replacement without waiting for the disk: a process that dies still leaves the old file or
/// the whole new one, but a power cut may lose the new one. For files that can be made again (pictures),
/// where the flush would cost more than the file is worth.
bool replaceFile(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

/// Moves the file `from` to `to` without ever replacing a file already at `to` (a taken name is a
/// failure), across file systems too: there the content is copied to a temporary file beside `to`
/// ("<to>.<pid>-<n>.tmp", with `from`'s mode), flushed, renamed to `to` (never over a file), and only
/// then is `from` removed. `to`'s folder is flushed after the move. On failure `from` is untouched, no
/// partial `to` is left, and `error` says why; a process killed mid-copy leaves only the temporary.
/// `duringCopy` runs after the copy's first block is written (tests use it to die there).
bool moveFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string* error = nullptr, const std::function<void()>& duringCopy = {});

/// Makes `dir` (and its parents) if missing. False, with why in `why`, when it is not a folder afterwards
/// or cannot be written: every save into it would fail.
bool makeWritableFolder(const std::filesystem::path& dir, std::string* why);

}  // namespace platform
