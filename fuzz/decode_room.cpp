// Arbitrary room files: each must decode or be refused with RoomFileError, never crash, read out of
// bounds, leak or hang, and a file that decodes must encode back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "room/room_file.hpp"

namespace {

void decode(std::string_view bytes) {
    try {
        const room::RoomData data = room::decodeRoomData(bytes);
        if (room::encodeRoomData(data) != bytes)
            std::abort();
    } catch (const room::RoomFileError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // As it stands the input mostly meets the magic and checksum checks; sealed with the magic, this
    // format's version and a correct checksum it reaches the fields.
    decode(input);
    std::string sealed = "DHRM";
    for (int i = 0; i < 4; ++i)
        sealed.push_back(static_cast<char>((room::kRoomFileVersion >> (8 * i)) & 0xFF));
    sealed += input;
    const std::uint32_t sum = room::roomFileChecksum(sealed);
    for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<char>((sum >> (8 * i)) & 0xFF));
    decode(sealed);
    return 0;
}
