/*
 * Checks the allocation of large memory blocks: their alignment, their zeroed content, the refusal
 * of an impossible size, and the switch that keeps short-lived blocks off huge pages. That switch
 * has no visible effect on the memory itself, so the test asks the kernel through /proc. The last
 * test goes through a picture buffer, which moves between the heap and mapped blocks as its size
 * crosses the limit.
 */
#include "platform/os/large_blocks.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/images/image.hpp"

namespace platform {
namespace {

bool onHugePageBoundary(const void* p) {
    // 2 << 20 is 2 MiB, so the mask holds the low 21 bits; an address on the boundary has them all
    // clear.
    return (reinterpret_cast<std::uintptr_t>(p) & ((std::size_t{2} << 20) - 1)) == 0;
}

TEST(LargeBlocksTest, ABlockIsAlignedZeroAndWritableToItsLastByte) {
    // The smallest large size, one byte more, and an odd size that fills no whole number of pages.
    for (const std::size_t bytes : {kLargeBlockBytes, kLargeBlockBytes + 1, std::size_t{7'654'321}}) {
        auto* block = static_cast<std::uint8_t*>(mapLargeBlock(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_TRUE(onHugePageBoundary(block)) << bytes;
        EXPECT_EQ(block[0], 0);
        EXPECT_EQ(block[bytes - 1], 0);
        std::memset(block, 0xAB, bytes);
        EXPECT_EQ(block[bytes - 1], 0xAB);
        unmapLargeBlock(block, bytes);
    }
    // So close to the largest size_t that rounding up to a page or adding room for alignment would
    // wrap round to a small number; the answer must be null, not a short block.
    EXPECT_EQ(mapLargeBlock(std::size_t(-1) - 100), nullptr);
}

// Whether the kernel may back the mapping at `p` with huge pages, from /proc/self/smaps.
bool hugePagesAllowed(const void* p) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0;
        // A mapping's entry opens with its address range in hex, followed by field lines. The dash
        // before the first space tells the two apart, and the fields that follow belong to the
        // range last seen.
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(' ') > line.find('-'))
            inside = from <= at && at < to;
        else if (inside && line.rfind("THPeligible:", 0) == 0)
            return line.find('1') != std::string::npos;
    }
    return false;
}

TEST(LargeBlocksTest, BlocksMappedForAMomentGetOrdinaryPages) {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(mode, modes);
    // The kernel puts the active mode in brackets. Under the other modes the advice does not
    // decide the outcome, so the eligibility checks below would prove nothing.
    if (modes.find("[madvise]") == std::string::npos)
        GTEST_SKIP() << "huge pages are not given on advice here: " << modes;
    void* lasting = mapLargeBlock(kLargeBlockBytes);
    void* brief = nullptr;
    {
        // Acts for as long as it is in scope: the block mapped before it and the one mapped after
        // it keep their huge pages.
        const OrdinaryPagesHere here;
        brief = mapLargeBlock(kLargeBlockBytes);
    }
    void* after = mapLargeBlock(kLargeBlockBytes);
    // Asked while the blocks are still mapped, as smaps lists live mappings.
    EXPECT_TRUE(hugePagesAllowed(lasting));
    EXPECT_FALSE(hugePagesAllowed(brief));
    EXPECT_TRUE(hugePagesAllowed(after));
    for (void* block : {lasting, brief, after}) unmapLargeBlock(block, kLargeBlockBytes);
}

TEST(LargeBlocksTest, PictureBuffersKeepTheirBytesAcrossTheLargeBlockSize) {
    // Grown from the heap into a mapped block and copied: the bytes travel with the buffer.
    PixelBytes bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    // Growing past the limit forces a new storage, so the pattern in the first 1000 bytes has to
    // be carried over.
    bytes.resize(3 * kLargeBlockBytes);
    bytes.back() = 99;
    if (kLargeBlocksMapped) {
        EXPECT_TRUE(onHugePageBoundary(bytes.data()));
    }
    const PixelBytes copy = bytes;
    for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(copy[i], static_cast<std::uint8_t>(i * 7)) << i;
    EXPECT_EQ(copy.back(), 99);
    bytes.resize(10);
    // Asks for the way back, from a mapped block to a small one; the last byte kept is 9 * 7 = 63.
    bytes.shrink_to_fit();
    EXPECT_EQ(bytes[9], static_cast<std::uint8_t>(9 * 7));
}

}  // namespace
}  // namespace platform
