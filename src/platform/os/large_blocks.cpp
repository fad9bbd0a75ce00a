#include "platform/os/large_blocks.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
thread_local int ordinaryPages = 0;

// Read at run time: Android devices with 16 KiB pages ship beside those with 4 KiB, and the ends cut off
// a mapping below must fall on page boundaries or the cut fails and they stay mapped.
std::size_t pageSize() {
    static const std::size_t page = [] {
        const long size = ::sysconf(_SC_PAGESIZE);
        return size > 0 ? static_cast<std::size_t>(size) : std::size_t{4096};
    }();
    return page;
}

std::size_t mappedLength(std::size_t bytes) {
    const std::size_t page = pageSize();
    return (bytes + page - 1) & ~(page - 1);
}

}  // namespace

void* mapLargeBlock(std::size_t bytes) {
    const std::size_t length = mappedLength(bytes);
    if (length < bytes || length + kHugePage < length) return nullptr;
    // Over-map by one huge page, then cut the ends off so the block starts on a huge-page boundary.
    void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::uintptr_t end = start + length + kHugePage;
    if (end > aligned + length) ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
    // A kernel without huge pages refuses the advice; the block is still good.
    if (ordinaryPages == 0)
        ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void unmapLargeBlock(void* block, std::size_t bytes) {
    if (block) ::munmap(block, mappedLength(bytes));
}

OrdinaryPagesHere::OrdinaryPagesHere() {
    ++ordinaryPages;
}

OrdinaryPagesHere::~OrdinaryPagesHere() {
    --ordinaryPages;
}

}  // namespace platform
