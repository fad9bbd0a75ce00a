#pragma once

#include <span>
#include <string_view>

#include "catalogue/room_position.hpp"

namespace catalogue {

/// One row of the fixed catalogue table, as the catalogue inserts it.
struct CatalogueRow {
    std::string_view key;
    std::string_view atlas;
    std::string_view name;
    RoomPosition roomPos;
};

/// The 99 catalogue rows, group 1 first, each group in ascending key order.
std::span<const CatalogueRow> catalogueTable();

}  // namespace catalogue
