#pragma once

#include <filesystem>
#include <optional>

namespace platform::testing {

/// Android's rules for an app's file calls, played on the desktop for the calls this program makes (its
/// own renameat2, link, rename and open stand in front of the C library's while rules are set):
/// renameat2 is missing below API 30 (ENOSYS); hard links are refused to apps (EACCES, SELinux); the
/// public folder is another file system (a rename across gives EXDEV) in which only picture files may be
/// made (anything else EPERM, as the media provider refuses it).
struct AndroidFileRules {
    int apiLevel = 29;
    std::filesystem::path publicFolder;
};

/// The rules from now on; nullopt for the desktop's own.
void setAndroidFileRules(std::optional<AndroidFileRules> rules);

}  // namespace platform::testing
