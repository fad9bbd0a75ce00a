#pragma once

#include <cstddef>

namespace platform::sdl {

/// Has SDL (and SDL_mixer and SDL_ttf through it) map its large blocks, the textures, surfaces
/// and the headless screen, with mapLargeBlock; smaller ones stay with the C library as before. Only
/// before SDL holds any memory, so call it before any other SDL call; later calls change nothing.
/// Returns whether SDL's blocks are ours.
bool useLargeBlocks();

namespace memory {
// SDL's allocation functions as installed, for tests.
void* allocate(std::size_t bytes);
void* allocateZeroed(std::size_t count, std::size_t size);
void* reallocate(void* block, std::size_t bytes);
void release(void* block);
}  // namespace memory

}  // namespace platform::sdl
