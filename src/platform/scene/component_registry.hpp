#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/component.hpp"

namespace platform {

/// Component types by the names scene data uses ("Camera", "Furniture").
class ComponentRegistry {
public:
    template <class T>
    void add(const std::string& name) {
        types_.insert_or_assign(name, Entry{[] { return std::make_unique<T>(); }, typeid(T)});
        names_.insert_or_assign(std::type_index(typeid(T)), name);
    }

    /// A new component of the named type with the type it was registered as, or nullptr if unknown.
    std::unique_ptr<Component> create(const std::string& name, const std::type_info** type) const {
        auto it = types_.find(name);
        if (it == types_.end()) return nullptr;
        *type = &it->second.type.get();
        return it->second.make();
    }
    bool has(const std::string& name) const { return types_.contains(name); }
    /// The registered name of a type, empty for unregistered types.
    const std::string& nameOf(const std::type_info& type) const {
        static const std::string none;
        auto it = names_.find(std::type_index(type));
        return it == names_.end() ? none : it->second;
    }

private:
    struct Entry {
        std::function<std::unique_ptr<Component>()> make;
        std::reference_wrapper<const std::type_info> type;
    };
    std::unordered_map<std::string, Entry> types_;
    std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace platform
