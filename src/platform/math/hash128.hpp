#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

/// A fast 128-bit hash of bytes (MurmurHash3, its x64 128-bit form) for keys of caches whose entries are
/// checked when read: well spread, not a defence against someone choosing colliding inputs.
struct Hash128 {
    std::uint64_t low = 0, high = 0;
    bool operator==(const Hash128&) const = default;
};

/// `seed` chains hashes: the hash of one part seeds the next.
Hash128 hash128(std::string_view bytes, Hash128 seed = {});

}  // namespace platform
