#include "platform/sdl/sdl_memory.hpp"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/os/large_blocks.hpp"
#include "platform/os/log.hpp"

namespace platform::sdl {

namespace {

// The mapped blocks and their sizes. A mapped block starts on a 2 MiB boundary, which heap blocks
// almost never do, so a free of a heap block usually does not take the lock.
struct MappedBlocks {
    std::mutex mutex;
    std::unordered_map<void*, std::size_t> sizes;
};

MappedBlocks& mapped() {
    static auto* blocks = new MappedBlocks;  // outlives every static that may free SDL memory at exit
    return *blocks;
}

bool maybeMapped(const void* block) {
    return block && (reinterpret_cast<std::uintptr_t>(block) & (kLargeBlockBytes - 1)) == 0;
}

void* mapAndNote(std::size_t bytes) {
    void* block = mapLargeBlock(bytes);
    if (!block) return nullptr;
    auto& blocks = mapped();
    const std::lock_guard lock(blocks.mutex);
    blocks.sizes.emplace(block, bytes);
    return block;
}

// The size of a mapped block, taken out of the notes when `forget`; 0 for a heap block.
std::size_t mappedSize(void* block, bool forget) {
    if (!maybeMapped(block)) return 0;
    auto& blocks = mapped();
    const std::lock_guard lock(blocks.mutex);
    const auto it = blocks.sizes.find(block);
    if (it == blocks.sizes.end()) return 0;
    const std::size_t bytes = it->second;
    if (forget) blocks.sizes.erase(it);
    return bytes;
}

void* SDLCALL sdlMalloc(std::size_t bytes) {
    return memory::allocate(bytes);
}
void* SDLCALL sdlCalloc(std::size_t count, std::size_t size) {
    return memory::allocateZeroed(count, size);
}
void* SDLCALL sdlRealloc(void* block, std::size_t bytes) {
    return memory::reallocate(block, bytes);
}
void SDLCALL sdlFree(void* block) {
    memory::release(block);
}

}  // namespace

namespace memory {

void* allocate(std::size_t bytes) {
    return bytes >= kLargeBlockBytes ? mapAndNote(bytes) : std::malloc(bytes);
}

void* allocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > std::size_t(-1) / size) return nullptr;
    // Fresh mappings are zero already.
    return count * size >= kLargeBlockBytes ? mapAndNote(count * size) : std::calloc(count, size);
}

void* reallocate(void* block, std::size_t bytes) {
    if (!block) return allocate(bytes);
    const std::size_t old = mappedSize(block, false);
    // A heap block stays on the heap whatever its new size: its old size is not known here.
    if (old == 0) return std::realloc(block, bytes);
    if (bytes == old) return block;
    void* moved = allocate(bytes == 0 ? 1 : bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, block, bytes < old ? bytes : old);
    release(block);
    return moved;
}

void release(void* block) {
    if (const std::size_t bytes = mappedSize(block, true))
        unmapLargeBlock(block, bytes);
    else
        std::free(block);
}

}  // namespace memory

bool useLargeBlocks() {
    SDL_malloc_func m = nullptr;
    SDL_calloc_func c = nullptr;
    SDL_realloc_func r = nullptr;
    SDL_free_func f = nullptr;
    if (!kLargeBlocksMapped) return false;
    SDL_GetMemoryFunctions(&m, &c, &r, &f);
    if (m == &sdlMalloc) return true;
    // Blocks SDL already holds came from the C library and must go back there.
    if (SDL_GetNumAllocations() > 0) {
        Log::info("SDL already holds memory; its pictures stay on the heap");
        return false;
    }
    return SDL_SetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree) == 0;
}

}  // namespace platform::sdl
