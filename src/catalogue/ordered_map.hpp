#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace catalogue {

/// A string-keyed dictionary that enumerates in insertion order: a vector of entries plus a key index.
/// Entries are only ever appended, never removed or replaced, so the index stays valid.
template <typename Value>
class OrderedMap {
  public:
    struct Entry {
        std::string key;
        Value value;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    /// Appends `value` under `key`. Returns false and changes nothing when the key is already there.
    bool insert(std::string key, Value value) {
        if (contains(key)) {
            return false;
        }
        index_.emplace(key, entries_.size());
        entries_.push_back({std::move(key), std::move(value)});
        return true;
    }

    bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    /// The value under `key`. Throws std::out_of_range naming the key when it is absent; callers that
    /// may meet unknown keys test contains() first.
    const Value& get(std::string_view key) const {
        const auto found = index_.find(key);
        if (found == index_.end()) {
            throw std::out_of_range("no entry \"" + std::string(key) + "\"");
        }
        return entries_[found->second].value;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

}  // namespace catalogue
