#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Replaces `path` with `data` so that a reader sees either the old file or the whole new one: the data
/// goes to a new temporary file beside it (made exclusively, under a name of this process, never through
/// a link planted there), is flushed to the disk and then renamed over the old file, and the
/// folder is flushed so the rename itself survives a power cut.
/// `beforeRename` runs between the flush and the rename (tests use it to die there). On failure the old
/// file is untouched, the temporary file removed, and `error` says what went wrong.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr,
                     const std::function<void()>& beforeRename = {});

/// writeFileAtomic, skipped when the file at `path` is still the one this process last flushed there this
/// way (same device, inode, size and times) and its bytes are exactly `data`: a save that changes nothing
/// costs no wait for the disk. A plain file that holds exactly `data` already (one read at start) is
/// flushed where it stands, with its folder, rather than written again. Only a regular file is ever opened
/// to compare, and never in a way that blocks (a FIFO there is replaced, not read).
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

/// moveFileNoReplace inside the game's own folders, which no other process writes while the game holds
/// its data-folder lock: where the file system can neither rename without replacing nor make hard links
/// (Android 10), the name is checked free and then renamed to.
bool moveOwnFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string* error = nullptr);

/// Removes the temporary files left in `folder` and the folders under it (links not followed) by writers
/// that died in the middle of a write (their process is gone); the count removed.
int removeLeftoverTemporaries(const std::filesystem::path& folder);

/// The pid of the process that made a temporary file of these saves and moves, read from its name
/// "<target>.<pid>-<n>.tmp"; 0 for any other name.
pid_t temporaryWriter(const std::string& name);

/// Whether `writer` (from temporaryWriter) is a process that has ended: only then is its temporary a
/// leftover, since a live writer may be in the middle of that write.
bool writerHasEnded(pid_t writer);

/// A move of a file to `to` that never replaces what is there; false, with why in `error`, when it cannot.
using FileMove = std::function<bool(const std::filesystem::path& to, std::string* error)>;
/// Moves with `move` to the first of `nameFor(1)`, `nameFor(2)`, ... (at most `tries`) that is free: the
/// name it went to, or nullopt with the last failure in `error` — at once when a move fails although its
/// name is free (the move itself cannot be made).
std::optional<std::filesystem::path> moveToFirstFree(int tries,
                                                     const std::function<std::filesystem::path(int)>& nameFor,
                                                     const FileMove& move, std::string* error);

/// Moves a damaged `file` (in the game's own folders) out of the way of the next save, to "<file>.damaged",
/// or "<file>.damaged-2" and on when that is taken: a copy set aside earlier is never replaced. The name it
/// went to, or nullopt with why in `error` (the file then stays where it is), also once kMaxSetAside copies
/// are there.
constexpr int kMaxSetAside = 100;
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file,
                                              std::string* error = nullptr);

/// The copies of `file` set aside so far.
std::vector<std::filesystem::path> setAsideCopies(const std::filesystem::path& file);

/// Makes `dir` (and its parents) if missing. False, with why in `why`, when it is not a folder afterwards
/// or cannot be written: every save into it would fail.
bool makeWritableFolder(const std::filesystem::path& dir, std::string* why);

/// The same for a folder the game keeps inside another (its data folder): made there if missing,
/// and refused when a link stands in its place, as a file there is, so nothing outside is written or
/// removed through it.
bool makeOwnFolder(const std::filesystem::path& dir, std::string* why);

}  // namespace platform
