/*
 * Hashes bytes into two 64-bit halves that start from the seed. Full 16-byte blocks go in first,
 * then the 0 to 15 bytes left over, then the length, and a final mix spreads the result over both
 * halves.
 */
#include "platform/math/hash128.hpp"

namespace platform {

namespace {

constexpr std::uint64_t kC1 = 0x87c37b91114253d5ull;
constexpr std::uint64_t kC2 = 0x4cf5ad432745937full;

constexpr std::uint64_t rotl(std::uint64_t x, int r) {
    // r must lie in 1..63, since a shift by 64 is undefined.
    return (x << r) | (x >> (64 - r));
}

constexpr std::uint64_t mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ull;
    k ^= k >> 33;
    return k;
}

std::uint64_t load64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];  // little-endian on every machine
    return v;
}

}  // namespace

Hash128 hash128(std::string_view bytes, Hash128 seed) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::uint64_t h1 = seed.low, h2 = seed.high;
    const std::size_t blocks = n / 16;
    for (std::size_t i = 0; i < blocks; ++i) {
        std::uint64_t k1 = load64(p + i * 16), k2 = load64(p + i * 16 + 8);
        k1 *= kC1;
        k1 = rotl(k1, 31);
        k1 *= kC2;
        h1 ^= k1;
        h1 = rotl(h1, 27) + h2;
        h1 = h1 * 5 + 0x52dce729;
        k2 *= kC2;
        k2 = rotl(k2, 33);
        k2 *= kC1;
        h2 ^= k2;
        h2 = rotl(h2, 31) + h1;
        h2 = h2 * 5 + 0x38495ab5;
    }
    const unsigned char* tail = p + blocks * 16;
    std::uint64_t k1 = 0, k2 = 0;
    const std::size_t rest = n & 15;
    // With 11 bytes left, tail[10] down to tail[8] go into k2 and tail[7] down to tail[0] into k1;
    // with 5, k2 stays 0.
    for (std::size_t i = rest; i > 8; --i) k2 = k2 << 8 | tail[i - 1];
    for (std::size_t i = rest < 8 ? rest : 8; i > 0; --i) k1 = k1 << 8 | tail[i - 1];
    if (rest > 8) {
        k2 *= kC2;
        k2 = rotl(k2, 33);
        k2 *= kC1;
        h2 ^= k2;
    }
    if (rest > 0) {
        k1 *= kC1;
        k1 = rotl(k1, 31);
        k1 *= kC2;
        h1 ^= k1;
    }
    // The length separates inputs that differ only in trailing zero bytes, which add nothing to k1
    // or k2.
    h1 ^= n;
    h2 ^= n;
    h1 += h2;
    h2 += h1;
    h1 = mix(h1);
    h2 = mix(h2);
    h1 += h2;
    h2 += h1;
    return {h1, h2};
}

}  // namespace platform
