/*
 * Fills one shared item catalogue from the fixed table and answers lookups with its own entries,
 * never copies of them. The reward locks are worked out from services::RunState::nagrada when the
 * constructor fills the catalogue and on each ReturnDollImage call, so a new step shows in the
 * entries only after one of these.
 */
#include "catalogue/menu_items.hpp"

#include <memory>
#include <string>
#include <utility>

#include "catalogue/catalogue_table.hpp"
#include "services/run_state.hpp"

namespace catalogue {

namespace {

constexpr int kFirstDoll = 1;
constexpr int kLastDoll = 6;

/// The reward doll of step `step`, "M01_01" to "M01_06".
std::string dollKey(int step) {
    return "M01_0" + std::to_string(step);
}

}  // namespace

MenuItems::MenuItems() {
    ItemDictionary& items = catalogue();
    if (!items.empty()) {
        return;
    }
    for (const CatalogueRow& row : catalogueTable()) {
        std::string key(row.key);
        auto item = std::make_shared<MenuItemData>(
            MenuItemData{"btn" + key, std::string(row.atlas), std::string(row.name), row.roomPos});
        items.insert(std::move(key), std::move(item));
    }
    applyRewardLock();
}

const ItemDictionary& MenuItems::mitd() {
    return catalogue();
}

ItemDictionary MenuItems::ReturmMenu(int menu) const {
    std::string number = std::to_string(menu);
    // Menu 3 gives "M03_" and menu 12 gives "M12_"; the closing underscore keeps group 10 from
    // matching keys of a group 100.
    if (number.size() < 2) {
        number.insert(0, 2 - number.size(), '0');
    }
    const std::string prefix = "M" + number + "_";
    ItemDictionary group;
    for (const auto& [key, item] : catalogue()) {
        if (key.starts_with(prefix)) {
            group.insert(key, item);
        }
    }
    return group;
}

std::string MenuItems::ReturnDollImage() {
    applyRewardLock();
    const int step = services::RunState::nagrada;
    return step >= kFirstDoll && step <= kLastDoll ? dollKey(step) : "";
}

ItemDictionary& MenuItems::catalogue() {
    static ItemDictionary items;
    return items;
}

void MenuItems::applyRewardLock() {
    const ItemDictionary& items = catalogue();
    // Starts at the second doll, so the first is never locked. With nagrada at 3, dolls 2 and 3
    // are open and 4 to 6 locked.
    for (int n = kFirstDoll + 1; n <= kLastDoll; ++n) {
        const std::string key = dollKey(n);
        // ReturnDollImage may run before the catalogue is filled, and get() throws on an absent
        // key.
        if (items.contains(key)) {
            items.get(key)->Locked = services::RunState::nagrada < n;
        }
    }
}

}  // namespace catalogue
