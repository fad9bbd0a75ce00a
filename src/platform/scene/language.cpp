/*
 * Chooses the text table that suits a locale and looks up texts in it, with English filling the
 * gaps key by key. choose() turns the locale into candidate codes, takes the first one the assets
 * have a table for and parses that table at once, so damage shows up there and not at the first
 * text drawn. text() then reads through table(), which parses each table on first need and keeps
 * it in a map that both share.
 */
#include "platform/scene/language.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/files/resource_cache.hpp"
#include "platform/scene/object_template.hpp"

namespace platform {

namespace {
std::string resourceOf(const std::string& code) {
    return "lang/" + code;
}

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a byte
// outside ASCII can be.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isLetters(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    return !s.empty();
}
}  // namespace

// Cuts off charset and modifier, then splits at the first separator: "pt_BR.UTF-8" becomes "pt_BR"
// and gives "pt-BR", "pt". "C" is too short and "POSIX" too long for a language code, so both give
// an empty list.
std::vector<std::string> Language::candidates(std::string_view locale) {
    // "ll_CC.charset@modifier" on a desktop, "ll-CC" or "ll-Scrp-CC" from a phone.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t cut = locale.find_first_of("_-");
    const std::string language = lower(locale.substr(0, cut));
    if (language.size() < 2 || language.size() > 3 || !isLetters(language))
        return {};
    std::vector<std::string> codes;
    if (cut != std::string_view::npos) {
        std::string_view rest = locale.substr(cut + 1);
        // Just the first part after the language counts: "zh-Hant-TW" gives "zh-Hant" and "zh",
        // without the region.
        rest = rest.substr(0, rest.find_first_of("_-"));
        // An empty part or one with digits ("es-419") is passed over and leaves the bare language.
        // The check also guarantees that sub[0] exists below.
        if (isLetters(rest)) {
            std::string sub = lower(rest);
            // Regions are written in capitals, scripts with a capital first ("pt-BR", "sr-Latn").
            if (sub.size() == 2)
                for (char& c : sub) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            else
                sub[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sub[0])));
            std::string code = language;
            code.append(1, '-').append(sub);
            codes.push_back(std::move(code));
        }
    }
    codes.push_back(language);
    return codes;
}

std::vector<std::string> Language::codesIn(const std::filesystem::path& assets) {
    std::vector<std::string> codes;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields no entries, so the result
    // is an empty list and not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(assets / "resources" / "lang", error))
        if (entry.path().extension() == ".json")
            codes.push_back(entry.path().stem().string());
    std::ranges::sort(codes);
    return codes;
}

bool Language::has(const std::string& code) const {
    return resources_->resolve(resourceOf(code), {".json"}).has_value();
}

void Language::choose(std::string_view locale) {
    // Set first, so that English stays in use when no candidate has a table or when loading one
    // throws.
    code_ = kFallback;
    for (const std::string& code : candidates(locale))
        if (has(code)) {
            // Parsed before code_ changes: a damaged table throws here and never becomes the one
            // in use.
            table(code);
            code_ = code;
            return;
        }
}

const Language::Table& Language::table(const std::string& code) const {
    if (const auto found = tables_.find(code); found != tables_.end())
        return found->second;
    const std::string path = resourceOf(code);
    const auto resource = resources_->load<TextResource>(path);
    Table texts;
    try {
        const nlohmann::json json = nlohmann::json::parse(resource->text);
        for (const auto& [key, value] : json.at("texts").items())
            texts.emplace(key, value.get<std::string>());
    } catch (const nlohmann::json::exception& e) {
        throw ResourceError("text table \"" + path + "\": " + e.what());
    }
    // References to elements of an unordered_map survive later insertions, so text() may hold one
    // table while this adds another. A table that failed to parse is not stored.
    return tables_.emplace(code, std::move(texts)).first->second;
}

std::string Language::text(std::string_view key,
                           const std::vector<std::pair<std::string_view, std::string>>& fills) const {
    const std::string k(key);
    const Table& chosen = table(code_);
    auto found = chosen.find(k);
    if (found == chosen.end()) {
        const Table& english = table(kFallback);
        found = english.find(k);
        if (found == english.end())
            throw ResourceError("no text \"" + k + "\" in \"" + resourceOf(kFallback) + "\"");
    }
    std::string out = found->second;
    // A fill of "count" with "3" turns "{count} coins" into "3 coins"; a fill whose mark the text
    // lacks is ignored.
    for (const auto& [name, value] : fills) {
        std::string mark(1, '{');
        mark.append(name).append(1, '}');
        if (const std::size_t at = out.find(mark); at != std::string::npos)
            out.replace(at, mark.size(), value);
    }
    return out;
}

std::string desktopMessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return {};
}

}  // namespace platform
