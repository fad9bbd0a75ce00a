#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "room/room_data.hpp"

namespace room {

/// A room file that cannot be read: missing, cut short, damaged, or of another format or version.
class RoomFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A room file that is there but could not be read at all (no descriptor, no permission, an I/O error,
/// not a plain file): it may well be whole.
class RoomFileUnreadable : public RoomFileError {
  public:
    using RoomFileError::RoomFileError;
};

/// The stored form of a room: the magic "DHRM", the format version (uint32), the fields of RoomData in
/// order (room, the items with ID, Key, LocationX/Y/Z, bMove, the eight CollBG flags, RBZ and, from
/// version 2 on, Mirrored, then the wall and floor covering keys), and a CRC-32 of everything before it.
/// Integers and floats are little-endian; strings are a uint32 byte count and the bytes; bools are one
/// byte, 0 or 1. Files are written in the newest version; version 1 files read with no item mirrored.
constexpr std::uint32_t kRoomFileVersion = 2;
/// The oldest version still read.
constexpr std::uint32_t kFirstRoomFileVersion = 1;
/// Largest room file read: a full room is a few kilobytes, so anything near this is not one of ours.
constexpr std::size_t kMaxRoomFileBytes = 1 << 20;

/// Items at a position that is not finite are left out: the decoder would refuse the whole file.
std::string encodeRoomData(const RoomData& data);
/// The CRC-32 (IEEE 802.3) a room file ends with, over every byte before it.
std::uint32_t roomFileChecksum(std::string_view bytes);
/// Throws RoomFileError for anything but a whole, undamaged file of this format in a version it knows.
RoomData decodeRoomData(std::string_view bytes);

/// "rd" + room + ".dat" in the data folder.
std::filesystem::path roomFilePath(const std::filesystem::path& dataDir, int room);

/// Replaces the file atomically: a write that fails half-way leaves the previous file as it was. The same
/// room written again over the file this process wrote is not rewritten.
/// False, with `error` set, when the file could not be written.
bool writeRoomFile(const std::filesystem::path& file, const RoomData& data, std::string* error);
/// Throws RoomFileError when the file does not decode or is larger than kMaxRoomFileBytes, and
/// RoomFileUnreadable when it cannot be read.
RoomData readRoomFile(const std::filesystem::path& file);

/// The record as indented JSON, with the fields named as RoomData and RoomItem name them; "Mirrored"
/// appears only for a mirrored item.
std::string roomDataToJson(const RoomData& data);

}  // namespace room
