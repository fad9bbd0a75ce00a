#include "platform/math/hash128.hpp"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(Hash128Test, MatchesTheReferenceAndSpreadsEveryByte) {
    EXPECT_EQ(hash128(""), (Hash128{0, 0}));
    EXPECT_EQ(hash128("hello"), (Hash128{0xcbd8a7b341bd9b02ull, 0x5b1e906a48ae1d19ull}));
    // Every length of tail and whole blocks, and a flipped bit anywhere, changes the hash.
    const std::string text(40, 'x');
    for (std::size_t n = 0; n <= text.size(); ++n) {
        const std::string part = text.substr(0, n);
        EXPECT_NE(hash128(part), hash128(part + '\0')) << n;
        for (std::size_t i = 0; i < n; ++i) {
            std::string flipped = part;
            flipped[i] ^= 1;
            EXPECT_NE(hash128(flipped), hash128(part)) << n << " " << i;
        }
    }
    EXPECT_NE(hash128("hello", hash128("a")), hash128("hello", hash128("b"))) << "the seed counts";
}

}  // namespace
}  // namespace platform
