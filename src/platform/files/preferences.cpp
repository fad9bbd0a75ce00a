#include "platform/files/preferences.hpp"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/files/atomic_file.hpp"
#include "platform/files/resource_cache.hpp"
#include "platform/os/log.hpp"
#include "platform/os/text_escape.hpp"

namespace platform {

namespace {
constexpr const char* kFormat = "dollhouse-preferences";
constexpr int kVersion = 1;
}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    // Only a file that is not there starts empty; one that cannot even be looked at is read below, fails,
    // and is kept.
    if (std::filesystem::status(file_, ec).type() == std::filesystem::file_type::not_found)
        return;
    std::string error;
    bool tooLarge = false;
    const auto text = readFile(file_, kMaxPreferencesBytes, &error, &tooLarge);
    if (!text && !tooLarge) {
        // Not read at all (no descriptor free, no permission, an I/O error, not a plain file): it may be
        // whole, and hold the record. This run goes on defaults and leaves it exactly as it is.
        keepFile_ = true;
        Log::info("Preferences file " + file_.string() + " cannot be read (" + error +
                  "); running with defaults, the file is left as it is");
        return;
    }
    try {
        if (!text) throw std::runtime_error(error);
        const auto j = nlohmann::json::parse(*text);
        if (!j.is_object() || j.value("format", "") != kFormat || j.value("version", 0) != kVersion ||
            !j.contains("entries") || !j["entries"].is_object())
            throw std::runtime_error("not a preferences file of this version");
        for (const auto& [key, value] : j["entries"].items()) {
            // One bad entry costs only itself: the record and the switches beside it stay.
            if (!readEntry(key, value))
                Log::info("Preferences entry " + quote(key) + " in " + file_.string() +
                          " is neither a 32-bit int nor a string; dropped");
        }
    } catch (const std::exception& e) {
        entries_.clear();
        std::string why;
        if (const auto aside = setAside(file_, &why)) {
            Log::info("Preferences file " + file_.string() + " is damaged (" + e.what() + "); kept as " +
                      aside->string());
        } else {
            // The damaged file may still hold the record: it stays where it is and is never overwritten.
            keepFile_ = true;
            Log::info("Preferences file " + file_.string() + " is damaged (" + e.what() +
                      ") and cannot be set aside (" + why +
                      "); running with defaults, the file is left as it is");
        }
    }
}

bool Preferences::readEntry(const std::string& key, const nlohmann::json& value) {
    if (!value.is_object()) return false;
    if (auto i = value.find("int"); i != value.end() && value.size() == 1) {
        if (!i->is_number_integer()) return false;
        // Read wide and range-checked: a narrowing read would wrap 4294967297 to 1.
        constexpr auto kMax = std::numeric_limits<int>::max();
        if (i->is_number_unsigned()) {
            const auto v = i->get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(kMax)) return false;
            entries_[key] = static_cast<int>(v);
        } else {
            const auto v = i->get<std::int64_t>();
            if (v < std::numeric_limits<int>::min() || v > kMax) return false;
            entries_[key] = static_cast<int>(v);
        }
        return true;
    }
    if (auto t = value.find("string"); t != value.end() && value.size() == 1 && t->is_string()) {
        entries_[key] = t->get<std::string>();
        return true;
    }
    return false;
}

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
        if (const int* i = std::get_if<int>(&value))
            entries[key] = {{"int", *i}};
        else
            entries[key] = {{"string", std::get<std::string>(value)}};
    }
    const nlohmann::json j = {{"format", kFormat}, {"version", kVersion}, {"entries", entries}};
    if (keepFile_) {
        Log::info("Preferences not saved: " + file_.string() +
                  ", which could not be read or set aside, is kept as it is");
        return false;
    }
    std::string error;
    if (!writeFileAtomicIfChanged(file_, j.dump(2), &error, beforeRename)) {
        Log::info("Preferences not saved: " + error);
        return false;
    }
    return true;
}

}  // namespace platform
