/*
 * Keeps named ints and strings in memory, loads them once from a JSON file in the constructor and
 * writes them back only when save is called. The setters change just the map, so a change that is
 * not saved is lost with the object. Saving writes each entry as an object whose single member,
 * "int" or "string", carries the type, and loading picks the type from that name.
 */
#include "platform/preferences.hpp"

#include <nlohmann/json.hpp>

#include "platform/atomic_file.hpp"
#include "platform/log.hpp"
#include "platform/resource_cache.hpp"

namespace platform {

namespace {
constexpr const char* kFormat = "dollhouse-preferences";
constexpr int kVersion = 1;
}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    // With no file yet the map stays empty, the getters give their fallbacks and nothing is
    // logged.
    if (!std::filesystem::exists(file_, ec)) return;
    const auto text = readFile(file_);
    try {
        if (!text) throw std::runtime_error("unreadable");
        const auto j = nlohmann::json::parse(*text);
        // A root that is not an object makes value() throw, so it ends in the same handler as a
        // wrong format or version.
        if (j.value("format", "") != kFormat || j.value("version", 0) != kVersion || !j.contains("entries") ||
            !j["entries"].is_object())
            throw std::runtime_error("not a preferences file of this version");
        for (const auto& [key, value] : j["entries"].items()) {
            if (value.contains("int") && value["int"].is_number_integer())
                entries_[key] = value["int"].get<int>();
            else if (value.contains("string") && value["string"].is_string())
                entries_[key] = value["string"].get<std::string>();
            else
                throw std::runtime_error("entry \"" + key + "\" is neither int nor string");
        }
    } catch (const std::exception& e) {
        // Entries read before the bad one go too, so the settings are never half loaded. The
        // rename puts the file out of the way of the next save.
        entries_.clear();
        const auto aside = file_.string() + ".damaged";
        std::filesystem::rename(file_, aside, ec);
        Log::info("Preferences file " + file_.string() + " is damaged (" + e.what() + "); kept as " + aside);
    }
}

// A key last set with setString gives the fallback here; nothing is converted.
int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void Preferences::setInt(const std::string& key, int value) { entries_[key] = value; }

void Preferences::setString(const std::string& key, const std::string& value) { entries_[key] = value; }

bool Preferences::save(const std::function<void()>& beforeRename) const {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : entries_) {
        // setInt("volume", 7) is written as "volume": {"int": 7}.
        if (const int* i = std::get_if<int>(&value))
            entries[key] = {{"int", *i}};
        else
            entries[key] = {{"string", std::get<std::string>(value)}};
    }
    const nlohmann::json j = {{"format", kFormat}, {"version", kVersion}, {"entries", entries}};
    std::string error;
    if (!writeFileAtomic(file_, j.dump(2), &error, beforeRename)) {
        Log::info("Preferences not saved: " + error);
        return false;
    }
    return true;
}

}  // namespace platform
