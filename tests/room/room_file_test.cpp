/*
 * Checks that a room survives encoding, storage on disk and decoding, and that damaged or
 * impossible input is refused with a RoomFileError. A shared sample room is turned into bytes by
 * the real encoder, or by a hand-written writer for the first layout, then decoded and compared
 * field by field. Tests that spoil one field recompute the trailing checksum so that the field
 * itself causes the refusal, while the truncation and bit-flip tests leave the checksum alone. The
 * byte offsets used for spoiling follow from the sample's first item, so changing the length of
 * its ID or Key moves them.
 */
#include "room/room_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace room {
namespace {

// Leaves bMove, collBG and Mirrored at their defaults; a test that needs them set does so on the
// returned pointer.
std::shared_ptr<RoomItem> item(std::string id, std::string key, float x, float y, float z,
                               std::int32_t rank) {
    auto i = std::make_shared<RoomItem>();
    i->ID = std::move(id);
    i->Key = std::move(key);
    i->LocationX = x;
    i->LocationY = y;
    i->LocationZ = z;
    i->RBZ = rank;
    return i;
}

RoomData sampleRoom() {
    RoomData d;
    d.room = 3;
    // The resting items lie at a depth of rank times -0.1, so rank 1 gives -0.1 and rank 2 gives
    // -0.2.
    d.saveFurnitureList.push_back(item("0*M03_01", "M03_01", -1.25f, -1.5f, 1 * -0.1f, 1));
    d.saveFurnitureList.push_back(item("1*M04_08", "M04_08", 2.5f, 0.75f, 2 * -0.1f, 2));
    // An item still in motion, so that the stored flags include true values as well as false ones;
    // its depth is 0 although its rank is 3.
    auto settling = item("2*M03_11", "M03_11", 4.0f, 3.3f, 0.0f, 3);
    settling->bMove = true;
    settling->collBG.wall = settling->collBG.top = settling->collBG.ceiling = true;
    d.saveFurnitureList.push_back(settling);
    d.wallTexName = "M07_03";
    d.floorTexName = "M08_06";
    return d;
}

void expectSame(const RoomData& a, const RoomData& b) {
    EXPECT_EQ(a.room, b.room);
    EXPECT_EQ(a.wallTexName, b.wallTexName);
    EXPECT_EQ(a.floorTexName, b.floorTexName);
    // Must stop here on a mismatch, because the loop indexes both lists by the first one's size.
    // ASSERT leaves this helper alone; the calling test runs on.
    ASSERT_EQ(a.saveFurnitureList.size(), b.saveFurnitureList.size());
    for (std::size_t i = 0; i < a.saveFurnitureList.size(); ++i) {
        const RoomItem &x = *a.saveFurnitureList[i], &y = *b.saveFurnitureList[i];
        EXPECT_EQ(x.ID, y.ID);
        EXPECT_EQ(x.Key, y.Key);
        // Exact float comparison is intended: the file holds the raw bits, so a round trip may not
        // lose even the last digit.
        EXPECT_EQ(x.LocationX, y.LocationX);
        EXPECT_EQ(x.LocationY, y.LocationY);
        EXPECT_EQ(x.LocationZ, y.LocationZ);
        EXPECT_EQ(x.bMove, y.bMove);
        EXPECT_EQ(x.collBG, y.collBG);
        EXPECT_EQ(x.RBZ, y.RBZ);
        EXPECT_EQ(x.Mirrored, y.Mirrored);
    }
}

/// A room in the first version's layout, written field by field as that version's files hold it.
std::string versionOneFile(const RoomData& d) {
    std::string out = "DHRM";
    const auto u32 = [&](std::uint32_t v) {
        // Lowest byte first, whatever the host's byte order: 3 becomes 03 00 00 00.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // A string is its byte length followed by the bytes, with no terminator.
    const auto str = [&](const std::string& text) {
        u32(static_cast<std::uint32_t>(text.size()));
        out += text;
    };
    u32(1);
    u32(static_cast<std::uint32_t>(d.room));
    u32(static_cast<std::uint32_t>(d.saveFurnitureList.size()));
    for (const auto& i : d.saveFurnitureList) {
        str(i->ID);
        str(i->Key);
        for (float f : {i->LocationX, i->LocationY, i->LocationZ}) u32(std::bit_cast<std::uint32_t>(f));
        const CollBG& c = i->collBG;
        // Nine bytes per item in this fixed order, bMove first and then the eight contact flags.
        // This layout has no mirrored flag after the rank.
        for (bool b : {i->bMove, c.wall, c.mid, c.floor, c.left, c.right, c.bottom, c.top, c.ceiling})
            out.push_back(b ? 1 : 0);
        u32(static_cast<std::uint32_t>(i->RBZ));
    }
    str(d.wallTexName);
    str(d.floorTexName);
    // The sum is taken before its own four bytes are appended, so it covers everything from the
    // magic to the floor name.
    u32(roomFileChecksum(out));
    return out;
}

/// Replaces the checksum so that only the change under test is wrong.
std::string resealed(std::string bytes) {
    // Needs at least the four checksum bytes at the end; a shorter string would make the size wrap
    // around.
    bytes.resize(bytes.size() - 4);
    const std::uint32_t sum = roomFileChecksum(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((sum >> (8 * i)) & 0xFF));
    return bytes;
}

TEST(RoomFile, RoundTripKeepsEveryStoredField) {
    const RoomData room = sampleRoom();
    expectSame(decodeRoomData(encodeRoomData(room)), room);
    expectSame(decodeRoomData(encodeRoomData(RoomData{})), RoomData{});
    RoomData mirrored = sampleRoom();
    mirrored.saveFurnitureList[1]->Mirrored = true;
    const std::string bytes = encodeRoomData(mirrored);
    // The version follows the four magic bytes, so its low byte is at index 4.
    EXPECT_EQ(bytes[4], kRoomFileVersion);
    expectSame(decodeRoomData(bytes), mirrored);
}

// Rooms saved before items could be mirrored open as they were, nothing mirrored, and are saved anew in
// the current version.
TEST(RoomFile, FirstVersionFilesReadAsBeforeWithNothingMirrored) {
    const std::string old = versionOneFile(sampleRoom());
    const RoomData back = decodeRoomData(old);
    expectSame(back, sampleRoom());
    EXPECT_EQ(encodeRoomData(back), encodeRoomData(sampleRoom()));
    // The current layout adds one mirrored byte per item, so the sample's three items make the
    // file three bytes longer.
    EXPECT_EQ(encodeRoomData(back).size(), old.size() + sampleRoom().saveFurnitureList.size());
    EXPECT_EQ(roomDataToJson(back), roomDataToJson(sampleRoom()));
    expectSame(decodeRoomData(versionOneFile(RoomData{})), RoomData{});
    // Stops one short of the full length, which is the one prefix that decodes.
    for (std::size_t n = 0; n < old.size(); ++n)
        EXPECT_THROW(decodeRoomData(std::string_view(old).substr(0, n)), RoomFileError) << "length " << n;
}

TEST(RoomFile, WrittenFileReadsBackAndReplacesTheOldOne) {
    const auto dir = std::filesystem::temp_directory_path() / "dollhouse-tests" / "RoomFile.Write";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = roomFilePath(dir, 2);
    EXPECT_EQ(file.filename(), "rd2.dat");
    std::string error;
    ASSERT_TRUE(writeRoomFile(file, RoomData{}, &error)) << error;
    // The second write goes over the empty room just saved, so reading the sample back proves the
    // replacement.
    ASSERT_TRUE(writeRoomFile(file, sampleRoom(), &error)) << error;
    // The sample says room 3 while the file is named for room 2: the number comes from the
    // contents, not from the name.
    expectSame(readRoomFile(file), sampleRoom());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_THROW(readRoomFile(dir / "rd4.dat"), RoomFileError);
    std::filesystem::remove_all(dir);
}

TEST(RoomFile, EveryTruncationIsRefused) {
    const std::string bytes = encodeRoomData(sampleRoom());
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(decodeRoomData(std::string_view(bytes).substr(0, n)), RoomFileError) << "length " << n;
}

TEST(RoomFile, EveryFlippedByteIsRefused) {
    const std::string bytes = encodeRoomData(sampleRoom());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The lowest and the highest bit of each byte, the checksum's own bytes included.
        for (unsigned char bit : {0x01, 0x80}) {
            std::string damaged = bytes;
            damaged[i] = static_cast<char>(damaged[i] ^ bit);
            EXPECT_THROW(decodeRoomData(damaged), RoomFileError) << "byte " << i << " bit " << int(bit);
        }
    }
}

TEST(RoomFile, ForeignAndImpossibleFilesAreRefused) {
    const std::string good = encodeRoomData(sampleRoom());
    std::string newerVersion = good;
    newerVersion[4] = static_cast<char>(kRoomFileVersion + 1);
    std::string versionZero = good;
    versionZero[4] = 0;
    std::string hugeCount = good;
    // Bytes 12 to 15 hold the item count, after magic, version and room number; this claims
    // 4294967295 items in a file that holds three.
    hugeCount[12] = hugeCount[13] = hugeCount[14] = hugeCount[15] = '\xff';
    std::string notFinite = good;
    // Sixteen header bytes, then the ID (4 + 8) and the Key (4 + 6), put the first item's
    // LocationX at byte 38.
    const std::size_t firstX = 4 + 4 + 4 + 4 + (4 + 8) + (4 + 6);
    const auto nan = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN());
    std::memcpy(&notFinite[firstX], &nan, 4);
    std::string notAFlag = good;
    // Three floats take 12 bytes, so this is the first item's bMove at byte 50.
    notAFlag[firstX + 12] = 2;
    std::string mirroredNotAFlag = good;
    // Past the floats, nine flags and the four-byte rank lies the mirrored flag, at byte 63.
    mirroredNotAFlag[firstX + 12 + 9 + 4] = 2;
    std::string trailing = good;
    // Goes in before the checksum; resealing then drops the old sum and covers the extra byte with
    // the new one.
    trailing.insert(trailing.size() - 4, "x");

    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"text", "{\"room\": 1, \"saveFurnitureList\": []}"},
        {"a newer version", resealed(newerVersion)},
        {"version 0", resealed(versionZero)},
        {"more items than bytes", resealed(hugeCount)},
        {"a location that is not a number", resealed(notFinite)},
        {"a flag that is neither 0 nor 1", resealed(notAFlag)},
        {"a mirrored flag that is neither 0 nor 1", resealed(mirroredNotAFlag)},
        {"bytes after the last field", resealed(trailing)},
    };
    for (const auto& [what, bytes] : cases) EXPECT_THROW(decodeRoomData(bytes), RoomFileError) << what;
}

// The decoder refuses a file holding a non-finite float, so the encoder never writes one: one item at
// NaN or infinity must not send the whole room aside on the next start.
TEST(RoomFile, ItemsAtNonFinitePositionsAreLeftOut) {
    RoomData d = sampleRoom();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Put between good items, so that leaving it out must also keep its neighbours in order. The
    // three bad items differ in axis, to cover x, y and z.
    d.saveFurnitureList.insert(d.saveFurnitureList.begin() + 1, item("7*M03_02", "M03_02", nan, 0, 0, 4));
    d.saveFurnitureList.push_back(item("8*M03_02", "M03_02", 0, -inf, 0, 5));
    d.saveFurnitureList.push_back(item("9*M03_02", "M03_02", 0, 0, inf, 6));
    const RoomData back = decodeRoomData(encodeRoomData(d));
    expectSame(back, sampleRoom());
}

TEST(RoomFile, FileLargerThanAnyRoomIsRefusedUnread) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("dollhouse-huge-room-" + std::to_string(::getpid()) + ".dat");
    // The temporary stream closes at the end of this statement, so the file is on disk before it
    // is resized.
    std::ofstream(file) << "DHRM";
    std::filesystem::resize_file(file, kMaxRoomFileBytes + 1);
    // Caught by hand because the message matters: a decoding failure has the same type, and only
    // the text shows that the size was the reason.
    try {
        readRoomFile(file);
        ADD_FAILURE() << "read";
    } catch (const RoomFileError& e) {
        EXPECT_EQ(std::string(e.what()), file.string() + " is larger than 1048576 bytes");
    }
    std::filesystem::remove(file);
}

TEST(RoomFile, DumpNamesTheFieldsAndPrintsFloatsAsWritten) {
    // The ordered variant keeps keys as they stand in the text; the plain json type would sort
    // them and hide a change of order.
    const auto j = nlohmann::ordered_json::parse(roomDataToJson(sampleRoom()));
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"room", "saveFurnitureList", "wallTexName", "floorTexName"}));
    const auto& first = j["saveFurnitureList"][0];
    EXPECT_EQ(first["ID"], "0*M03_01");
    // Widening -0.1f to double gives about -0.10000000149, which would fail here, so the dump must
    // print the short decimal.
    EXPECT_EQ(first["LocationZ"].get<double>(), -0.1);  // the float -0.1f, shown as written
    EXPECT_EQ(j["saveFurnitureList"][2]["collBG"]["ceiling"], true);
    EXPECT_EQ(j["saveFurnitureList"][2]["bMove"], true);
    EXPECT_EQ(j["floorTexName"], "M08_06");
    // The key is absent when false, so a room without mirrored items dumps as it would without the
    // field.
    for (const auto& item : j["saveFurnitureList"]) EXPECT_FALSE(item.contains("Mirrored"));

    RoomData mirrored = sampleRoom();
    mirrored.saveFurnitureList[1]->Mirrored = true;
    const auto m = nlohmann::ordered_json::parse(roomDataToJson(mirrored));
    EXPECT_FALSE(m["saveFurnitureList"][0].contains("Mirrored"));
    EXPECT_EQ(m["saveFurnitureList"][1]["Mirrored"], true);
    EXPECT_FALSE(m["saveFurnitureList"][2].contains("Mirrored"));

    RoomData odd;
    odd.wallTexName = "\xff\xfe";  // not UTF-8: still shown
    // By default the JSON library throws when it dumps invalid UTF-8, so the dump has to handle
    // such names itself.
    EXPECT_NO_THROW(roomDataToJson(odd));
}

}  // namespace
}  // namespace room
