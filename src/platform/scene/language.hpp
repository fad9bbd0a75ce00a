#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class ResourceCache;

/// The texts the screens draw, in the player's language. Each language is one table in the assets,
/// "lang/<code>" (`resources/lang/<code>.json`: {"name": "Deutsch", "texts": {"key": "text", ...}}), named
/// by its language's code ("de", "pt"); adding a language is adding a table. English ("lang/en") is the
/// default and stands in for any key another table lacks. Main thread only.
class Language {
  public:
    static constexpr const char* kFallback = "en";

    explicit Language(ResourceCache& resources) : resources_(&resources) {}

    /// Whether the assets hold a table for the code.
    bool has(const std::string& code) const;
    /// Uses the table that suits a locale or language tag ("de_DE.UTF-8", "pt-BR", "sr_RS@latin", "fr"):
    /// its language and region ("pt-BR"), else its language ("pt"); C, POSIX, an empty one and a
    /// language without a table give English. ResourceError when the table is damaged.
    void choose(std::string_view locale);
    /// The code of the table in use ("en" until one is chosen).
    const std::string& code() const { return code_; }

    /// The text for `key`, with each "{name}" of `fills` replaced by its value. ResourceError when
    /// English has no such key either (a key in a scene or in code that no table knows).
    std::string text(std::string_view key,
                     const std::vector<std::pair<std::string_view, std::string>>& fills = {}) const;

    /// The codes of the tables in an assets folder, sorted.
    static std::vector<std::string> codesIn(const std::filesystem::path& assets);
    /// The tables to try for a locale, best first ("pt-BR", "pt"); none for C, POSIX or an empty one.
    static std::vector<std::string> candidates(std::string_view locale);

  private:
    using Table = std::unordered_map<std::string, std::string>;
    const Table& table(const std::string& code) const;

    ResourceCache* resources_;
    std::string code_ = kFallback;
    mutable std::unordered_map<std::string, Table> tables_;
};

/// The desktop's locale for messages: LC_ALL, else LC_MESSAGES, else LANG (the first one set and not
/// empty); empty when none is.
std::string desktopMessagesLocale();

}  // namespace platform
