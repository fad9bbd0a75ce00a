/*
 * Turns a room record into the bytes of a room file and back, and prints a record as JSON. Saving
 * runs from the record through Writer, which appends to one string, to an atomic file write.
 * Loading runs from the file's bytes through Reader, which throws RoomFileError at the first field
 * that does not fit. Encoder and decoder each spell out the field order, so a change in one needs
 * the same change in the other, and a new stored field needs a new version with a branch for the
 * older ones.
 */
#include "room/room_file.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/files/atomic_file.hpp"
#include "platform/files/resource_cache.hpp"
#include "platform/math/decimal_number.hpp"

namespace room {

namespace {

constexpr std::string_view kMagic = "DHRM";
constexpr std::size_t kChecksumSize = 4;
// The smallest stored item: two empty strings, three floats, nine bools and the rank (version 1), and
// from version 2 on the mirrored flag.
constexpr std::size_t kMinItemSize = 4 + 4 + 3 * 4 + 1 + 8 + 4;

// Gives 33 bytes for version 1 and 34 from version 2 on. It must not exceed what an item with
// empty strings really takes, or decodeRoomData would refuse whole files.
std::size_t minItemSize(std::uint32_t version) {
    return kMinItemSize + (version >= 2 ? 1 : 0);
}

}  // namespace

std::uint32_t roomFileChecksum(std::string_view bytes) {
    // zlib's CRC-32 (the IEEE polynomial), fed in pieces zlib's length type can hold.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (std::size_t at = 0; at < bytes.size();) {
        const auto n = static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), n);
        at += n;
    }
    return static_cast<std::uint32_t>(crc);
}

namespace {

class Writer {
  public:
    void u32(std::uint32_t v) {
        // The low byte goes first whatever the host's byte order: 2 is stored as 02 00 00 00.
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void boolean(bool v) { out_.push_back(v ? 1 : 0); }
    void string(const std::string& s) {
        u32(static_cast<std::uint32_t>(s.size()));
        out_ += s;
    }
    void raw(std::string_view s) { out_ += s; }
    std::string& bytes() { return out_; }

  private:
    std::string out_;
};

// Views the caller's bytes without copying them, so they must outlive the Reader. The position
// moves only forward, and need is asked before it does, so it cannot pass the end.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    std::uint32_t u32(const char* what) {
        need(4, what);
        std::uint32_t v = 0;
        // Each byte goes through unsigned char first: where char is signed, a byte such as 0x80
        // would otherwise widen to a negative value and set all the higher bits.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::int32_t i32(const char* what) { return static_cast<std::int32_t>(u32(what)); }
    float f32(const char* what) {
        const float v = std::bit_cast<float>(u32(what));
        if (!std::isfinite(v))
            throw RoomFileError(std::string(what) + " is not a finite number");
        return v;
    }
    bool boolean(const char* what) {
        need(1, what);
        const auto b = static_cast<unsigned char>(in_[pos_++]);
        if (b > 1)
            throw RoomFileError(std::string(what) + " is not a flag");
        return b == 1;
    }
    std::string string(const char* what) {
        const std::uint32_t n = u32(what);
        // Without this check substr would quietly return a shorter string for a damaged count such
        // as 0xFFFFFFFF.
        need(n, what);
        std::string s(in_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    std::size_t remaining() const { return in_.size() - pos_; }

  private:
    // Compares n with what is left instead of adding it to the position, so a huge n cannot wrap
    // round and pass.
    void need(std::size_t n, const char* what) const {
        if (remaining() < n)
            throw RoomFileError(std::string("cut short in ") + what);
    }
    std::string_view in_;
    std::size_t pos_ = 0;
};

// Tests the fields that encodeRoomData writes with f32. Another stored float would have to be
// tested too, since Reader::f32 refuses a value that is not finite.
bool hasFinitePosition(const RoomItem& item) {
    return std::isfinite(item.LocationX) && std::isfinite(item.LocationY) && std::isfinite(item.LocationZ);
}

// The shortest decimal that reads back as the same float, so -0.3f prints as -0.3.
double readable(float v) {
    // Widening the float directly would show -0.3f as -0.30000001192092896, so it goes through its
    // shortest text and is parsed again as a double.
    std::array<char, 32> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr;
    return platform::parseDouble(std::string_view(buf.data(), end)).value_or(0);
}

}  // namespace

std::string encodeRoomData(const RoomData& data) {
    Writer w;
    w.raw(kMagic);
    w.u32(kRoomFileVersion);
    w.i32(data.room);
    // The count is stored ahead of the items, so the items to leave out are dropped before it is
    // written. List entries must not be null.
    std::vector<const RoomItem*> items;
    for (const auto& item : data.saveFurnitureList)
        if (hasFinitePosition(*item))
            items.push_back(item.get());
    w.u32(static_cast<std::uint32_t>(items.size()));
    for (const RoomItem* item : items) {
        w.string(item->ID);
        w.string(item->Key);
        w.f32(item->LocationX);
        w.f32(item->LocationY);
        w.f32(item->LocationZ);
        w.boolean(item->bMove);
        const CollBG& c = item->collBG;
        // The flags carry no names in the file, so this order must match the one in
        // decodeRoomData; a swap would still decode, with the wrong flags set.
        for (bool flag : {c.wall, c.mid, c.floor, c.left, c.right, c.bottom, c.top, c.ceiling})
            w.boolean(flag);
        w.i32(item->RBZ);
        w.boolean(item->Mirrored);
    }
    w.string(data.wallTexName);
    w.string(data.floorTexName);
    // Taken before the sum itself is appended, so it covers everything from the magic to the floor
    // key.
    const std::uint32_t sum = roomFileChecksum(w.bytes());
    w.u32(sum);
    return std::move(w.bytes());
}

RoomData decodeRoomData(std::string_view bytes) {
    // The shortest input let through is 12 bytes: magic, version and checksum. This also keeps the
    // subtraction in the next step from wrapping below zero.
    if (bytes.size() < kMagic.size() + 4 + kChecksumSize || bytes.substr(0, kMagic.size()) != kMagic)
        throw RoomFileError("not a room file");
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
    Reader tail(bytes.substr(body.size()));
    // Checked ahead of the version, so a damaged version number is reported as damage and not as
    // an unknown format.
    if (tail.u32("checksum") != roomFileChecksum(body))
        throw RoomFileError("checksum does not match (damaged file)");

    Reader r(body.substr(kMagic.size()));
    const std::uint32_t version = r.u32("version");
    if (version < kFirstRoomFileVersion || version > kRoomFileVersion)
        throw RoomFileError("format version " + std::to_string(version) + " is not known");
    RoomData data;
    data.room = r.i32("room");
    const std::uint32_t count = r.u32("item count");
    // Keeps a bad count from reserving a huge list: with 100 bytes left, a version 2 file may
    // claim at most 100 / 34 = 2 items. A count that passes can still be too high, because strings
    // take room as well; the field reads then throw.
    if (count > r.remaining() / minItemSize(version))
        throw RoomFileError("item count larger than the file");
    data.saveFurnitureList.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto item = std::make_shared<RoomItem>();
        item->ID = r.string("ID");
        item->Key = r.string("Key");
        item->LocationX = r.f32("LocationX");
        item->LocationY = r.f32("LocationY");
        item->LocationZ = r.f32("LocationZ");
        item->bMove = r.boolean("bMove");
        CollBG& c = item->collBG;
        for (bool* flag : {&c.wall, &c.mid, &c.floor, &c.left, &c.right, &c.bottom, &c.top, &c.ceiling})
            *flag = r.boolean("collBG");
        item->RBZ = r.i32("RBZ");
        // Version 1 items have no such byte. Reading one would take the first byte of the next
        // field and shift everything after it.
        if (version >= 2)
            item->Mirrored = r.boolean("Mirrored");
        data.saveFurnitureList.push_back(std::move(item));
    }
    data.wallTexName = r.string("wallTexName");
    data.floorTexName = r.string("floorTexName");
    // A matching checksum does not prove the layout, so bytes left over mean that the fields were
    // not what this decoder took them for.
    if (r.remaining() != 0)
        throw RoomFileError("unexpected bytes after the last field");
    return data;
}

std::filesystem::path roomFilePath(const std::filesystem::path& dataDir, int room) {
    return dataDir / ("rd" + std::to_string(room) + ".dat");
}

bool writeRoomFile(const std::filesystem::path& file, const RoomData& data, std::string* error) {
    return platform::writeFileAtomicIfChanged(file, encodeRoomData(data), error);
}

RoomData readRoomFile(const std::filesystem::path& file) {
    std::string error;
    bool tooLarge = false;
    const auto bytes = platform::readFile(file, kMaxRoomFileBytes, &error, &tooLarge);
    // An oversized file was found and judged, so it counts as a bad room file; other read failures
    // become RoomFileUnreadable. That type derives from RoomFileError, so a caller that tells them
    // apart must catch it first.
    if (!bytes && tooLarge)
        throw RoomFileError(error);
    if (!bytes)
        throw RoomFileUnreadable(error);
    try {
        return decodeRoomData(*bytes);
    } catch (const RoomFileError& e) {
        // Adds the file name that decodeRoomData does not know, as in "rd3.dat: not a room file".
        throw RoomFileError(file.filename().string() + ": " + e.what());
    }
}

std::string roomDataToJson(const RoomData& data) {
    // The ordered variant prints keys in the order they are added here; the plain json type would
    // sort them by name.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& item : data.saveFurnitureList) {
        const CollBG& c = item->collBG;
        items.push_back({{"ID", item->ID},
                         {"Key", item->Key},
                         {"LocationX", readable(item->LocationX)},
                         {"LocationY", readable(item->LocationY)},
                         {"LocationZ", readable(item->LocationZ)},
                         {"bMove", item->bMove},
                         {"collBG",
                          {{"wall", c.wall},
                           {"mid", c.mid},
                           {"floor", c.floor},
                           {"left", c.left},
                           {"right", c.right},
                           {"bottom", c.bottom},
                           {"top", c.top},
                           {"ceiling", c.ceiling}}},
                         {"RBZ", item->RBZ}});
        if (item->Mirrored)
            items.back()["Mirrored"] = true;
    }
    const nlohmann::ordered_json j = {{"room", data.room},
                                      {"saveFurnitureList", std::move(items)},
                                      {"wallTexName", data.wallTexName},
                                      {"floorTexName", data.floorTexName}};
    // Keys and names from a damaged but well-formed file may not be UTF-8: show them, don't fail.
    return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace room
