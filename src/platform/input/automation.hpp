#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"

namespace platform {

/// How scripts and tools find things by name: screen points of objects and widgets, and the text a
/// text widget shows. The world's objects are built in; the UI toolkit adds its widgets.
class Automation {
public:
    /// Screen point (pixels, origin bottom-left) of the active thing named `name`, if the locator knows it.
    using Locator = std::function<std::optional<Vec2>(std::string_view name)>;
    using TextReader = std::function<std::optional<std::string>(std::string_view name)>;
    using Presence = std::function<bool(std::string_view name)>;

    void addLocator(Locator locator) { locators_.push_back(std::move(locator)); }
    void addTextReader(TextReader reader) { readers_.push_back(std::move(reader)); }
    void addPresence(Presence presence) { presences_.push_back(std::move(presence)); }

    /// Later locators (widgets, drawn over the world) win over earlier ones.
    std::optional<Vec2> locate(std::string_view name) const {
        for (auto it = locators_.rbegin(); it != locators_.rend(); ++it)
            if (auto p = (*it)(name)) return p;
        return std::nullopt;
    }
    std::optional<std::string> text(std::string_view name) const {
        for (const auto& r : readers_)
            if (auto t = r(name)) return t;
        return std::nullopt;
    }
    bool exists(std::string_view name) const {
        for (const auto& p : presences_)
            if (p(name)) return true;
        return false;
    }

private:
    std::vector<Locator> locators_;
    std::vector<TextReader> readers_;
    std::vector<Presence> presences_;
};

}  // namespace platform
