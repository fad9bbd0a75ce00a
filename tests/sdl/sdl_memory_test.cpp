/*
 * Checks the block allocator through its four calls: allocate, allocateZeroed, reallocate and
 * release. One helper writes a sparse pattern into a block and the other looks for it after the
 * block has been resized, across sizes on both sides of the large-block constant. Each block
 * obtained is released once, through the pointer the last call returned.
 */
#include "platform/sdl/sdl_memory.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/os/large_blocks.hpp"

namespace platform::sdl {
namespace {

constexpr std::size_t kBig = 3 * kLargeBlockBytes + 123;

// Writes 1 to 251 at every 4093rd byte, so a marked byte is never zero and can't pass for fresh
// memory. The final byte gets 77 whatever the pattern says, which touches the block's very end;
// bytes must be at least 1.
void fill(void* block, std::size_t bytes) {
    auto* p = static_cast<std::uint8_t*>(block);
    for (std::size_t i = 0; i < bytes; i += 4093) p[i] = static_cast<std::uint8_t>(i % 251 + 1);
    p[bytes - 1] = 77;
}

void expectKept(const void* block, std::size_t bytes) {
    const auto* p = static_cast<const std::uint8_t*>(block);
    // Stops short of the last byte, which may hold 77 instead of the pattern.
    for (std::size_t i = 0; i < bytes - 1; i += 4093) ASSERT_EQ(p[i], i % 251 + 1) << i;
}

TEST(SdlMemoryTest, ReallocationKeepsTheBytesBetweenHeapAndMappedBlocks) {
    const struct {
        std::size_t from, to;
    } cases[] = {{100, 200}, {100, kBig}, {kBig, 100}, {kBig, 2 * kBig}, {2 * kBig, kBig}, {kBig, kBig}};
    for (const auto& c : cases) {
        void* block = memory::allocate(c.from);
        ASSERT_NE(block, nullptr);
        fill(block, c.from);
        void* moved = memory::reallocate(block, c.to);
        ASSERT_NE(moved, nullptr) << c.from << " -> " << c.to;
        expectKept(moved, c.from < c.to ? c.from : c.to);
        static_cast<std::uint8_t*>(moved)[c.to - 1] = 1;
        memory::release(moved);
    }
}

TEST(SdlMemoryTest, ZeroedBlocksAreZeroAndOverflowingCountsGetNone) {
    for (const std::size_t count : {std::size_t{10}, kBig / 4}) {
        auto* block = static_cast<std::uint32_t*>(memory::allocateZeroed(count, 4));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block[0], 0u);
        EXPECT_EQ(block[count - 1], 0u);
        memory::release(block);
    }
    // The product wraps: (2^63 - 1) * 4 leaves 2^64 - 4 in 64 bits.
    EXPECT_EQ(memory::allocateZeroed(std::size_t(-1) / 2, 4), nullptr);
    memory::release(nullptr);
    void* fresh = memory::reallocate(nullptr, kBig);
    ASSERT_NE(fresh, nullptr);
    fill(fresh, kBig);
    memory::release(fresh);
}

}  // namespace
}  // namespace platform::sdl
