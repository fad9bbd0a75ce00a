// The whole catalogue against the rows the art is made for (tools/art/catalogue.py): every row's key,
// group, sheet, name, resting place and lock, in the order the catalogue holds them, compared at once, so
// a field swapped or a row moved anywhere, in either table, fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/menu_items.hpp"
#include "platform/files/resource_cache.hpp"
#include "services/run_state.hpp"

namespace catalogue {
namespace {

using enum RoomPosition;

struct Row {
    std::string key;
    int group;
    std::string atlas, name;
    RoomPosition place;
    bool locked;
    bool operator==(const Row&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Row& r) {
        return out << r.key << " group " << r.group << " sheet " << r.atlas << " " << r.name << " place "
                   << static_cast<int>(r.place) << (r.locked ? " locked" : "");
    }
};

// The rows of the art generator's table, as the catalogue should hold them at reward step 1.
std::vector<Row> artRows() {
    const auto file = std::filesystem::path(DH_TEST_DATA).parent_path() / "tools/art/catalogue.py";
    const auto text = platform::readFile(file, 1 << 20);
    if (!text) {
        ADD_FAILURE() << "cannot read " << file;
        return {};
    }
    const std::string open = "_ROWS = \"\"\"\n";
    const auto first = text->find(open);
    const auto last = text->find("\"\"\"", first + open.size());
    if (first == std::string::npos || last == std::string::npos) {
        ADD_FAILURE() << file << " has no _ROWS table";
        return {};
    }
    const std::map<std::string, RoomPosition> places = {
        {"Wall", Wall},
        {"WallNoMid", WallNoMid},
        {"Floor", Floor},
        {"WallAndFloor", WallAndFloor},
        {"Ceiling", Ceiling},
        {"WallTile", WallTile},
        {"FloorCarpet", FloorCarpet},
    };
    std::vector<Row> rows;
    std::istringstream lines(text->substr(first + open.size(), last - first - open.size()));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Row r;
        std::string place;
        if (!(fields >> r.key >> r.atlas >> r.name >> place) || !places.contains(place)) {
            ADD_FAILURE() << file << ": a row that is not key, sheet, name, place: \"" << line << '"';
            continue;
        }
        r.group = std::stoi(r.key.substr(1, 2));
        r.place = places.at(place);
        r.locked = r.key > "M01_01" && r.key <= "M01_06";  // the reward dolls not yet earned
        rows.push_back(r);
    }
    return rows;
}

TEST(CatalogueGolden, EveryRowAsTheArtTableHasIt) {
    // The reward step at its start, 1: the reward dolls after the first are locked.
    services::RunState::nagrada = 1;
    MenuItems items;
    MenuItems::ReturnDollImage();
    const std::vector<Row> golden = artRows();
    std::vector<Row> built;
    for (const auto& [key, entry] : MenuItems::mitd())
        built.push_back(
            {key, std::stoi(key.substr(1, 2)), entry->Atlas, entry->Name, entry->RoomPos, entry->Locked});
    ASSERT_EQ(golden.size(), 99u);
    EXPECT_EQ(built, golden);
    for (int group = 1; group <= golden.back().group; ++group) {
        std::vector<std::string> keys;
        for (const auto& entry : items.ReturmMenu(group)) keys.push_back(entry.key);
        std::vector<std::string> expected;
        for (const Row& r : golden)
            if (r.group == group)
                expected.push_back(r.key);
        EXPECT_EQ(keys, expected) << "group " << group;
    }
}

}  // namespace
}  // namespace catalogue
