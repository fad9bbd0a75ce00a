// Arbitrary room files: each must decode or be refused with RoomFileError, never crash, read out of
// bounds, leak or hang, and a file of the current version that decodes must encode back to the same
// bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "room/room_file.hpp"

namespace {

std::uint32_t versionOf(std::string_view bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4 + i])) << (8 * i);
    return v;
}

void decode(std::string_view bytes) {
    room::RoomData data;
    try {
        data = room::decodeRoomData(bytes);
    } catch (const room::RoomFileError&) {
        return;
    }
    const std::string again = room::encodeRoomData(data);
    if (versionOf(bytes) == room::kRoomFileVersion) {
        if (again != bytes)
            std::abort();
        return;
    }
    // An older version is written anew in the current one, which must read back to the same record.
    try {
        if (room::encodeRoomData(room::decodeRoomData(again)) != again)
            std::abort();
    } catch (const room::RoomFileError&) {
        std::abort();
    }
}

void decodeSealed(std::string_view body, std::uint32_t version) {
    std::string sealed = "DHRM";
    for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<char>((version >> (8 * i)) & 0xFF));
    sealed += body;
    const std::uint32_t sum = room::roomFileChecksum(sealed);
    for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<char>((sum >> (8 * i)) & 0xFF));
    decode(sealed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // As it stands the input mostly meets the magic and checksum checks; sealed with the magic, a
    // version this format knows and a correct checksum it reaches the fields.
    decode(input);
    for (std::uint32_t version = room::kFirstRoomFileVersion; version <= room::kRoomFileVersion; ++version)
        decodeSealed(input, version);
    return 0;
}
