#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

namespace platform {

/// The key-value preference store: int and string entries kept in memory and written by save() to one
/// JSON file in the data folder, atomically (a save that dies half-way leaves the previous file); a save
/// of what this process last saved, over the file it saved, writes nothing.
/// Main thread only.
class Preferences {
  public:
    /// Reads `file` if it exists. An entry that is neither a 32-bit int nor a string is dropped (logged),
    /// the others kept. A file that was read but does not decode (damaged, or larger than
    /// kMaxPreferencesBytes) is set aside (setAside: "<file>.damaged", never over an earlier one; logged)
    /// and the store starts empty. A file that cannot be read at all (no descriptor, no permission, an I/O
    /// error, not a plain file) or cannot be set aside is left as it is: the store runs on defaults and
    /// never overwrites it.
    explicit Preferences(std::filesystem::path file);

    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return entries_.contains(key); }
    void deleteKey(const std::string& key) { entries_.erase(key); }
    void deleteAll() { entries_.clear(); }

    /// Writes the store; false (logged) when the file could not be written or is one kept as it is.
    /// `beforeRename` is the test seam of writeFileAtomic.
    bool save(const std::function<void()>& beforeRename = {}) const;
    const std::filesystem::path& file() const { return file_; }

    /// Far above any real store (a few hundred bytes).
    static constexpr std::size_t kMaxPreferencesBytes = 1 << 20;

  private:
    bool readEntry(const std::string& key, const nlohmann::json& value);

    std::filesystem::path file_;
    bool keepFile_ = false;
    std::map<std::string, std::variant<int, std::string>> entries_;
};

}  // namespace platform
