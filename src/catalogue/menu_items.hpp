#pragma once

#include <memory>
#include <string>

#include "catalogue/menu_item_data.hpp"
#include "catalogue/ordered_map.hpp"

namespace catalogue {

/// Item key to entry, in catalogue order. The values are the catalogue's own objects.
using ItemDictionary = OrderedMap<std::shared_ptr<MenuItemData>>;

/// The owner of the process-wide item catalogue: empty until the first MenuItems is constructed, then the
/// 99 entries of the fixed table, in table order, for the rest of the run. Entries are never removed or
/// replaced. Main thread only.
class MenuItems {
  public:
    /// Fills the catalogue from the table when it is empty and locks the reward dolls the current reward
    /// step has not reached; changes nothing when the catalogue is already filled.
    MenuItems();

    /// The catalogue. Callers that hold a key from outside (a room file) test contains() before get().
    static const ItemDictionary& mitd();

    /// A new dictionary of the entries of group `menu`: the keys starting with "M" + `menu` (at least two
    /// digits, zero-padded) + "_", in catalogue order. Empty for a group with no entries.
    ItemDictionary ReturmMenu(int menu) const;

    /// The key of the reward doll of the current reward step, "M01_01" to "M01_06", or "" for any other
    /// step. When the catalogue is filled it also sets the reward lock again from the step.
    static std::string ReturnDollImage();

  private:
    static ItemDictionary& catalogue();
    /// The doll with item number n (2 to 6) is locked while the reward step is below n.
    static void applyRewardLock();
};

}  // namespace catalogue
