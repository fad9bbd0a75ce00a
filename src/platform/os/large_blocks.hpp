#pragma once

#include <cstddef>

namespace platform {

/// Under AddressSanitizer large blocks come from the heap like the rest, so their bounds stay watched.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLargeBlocksMapped = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLargeBlocksMapped = false;
#else
constexpr bool kLargeBlocksMapped = true;
#endif
#else
constexpr bool kLargeBlocksMapped = true;
#endif

/// Blocks at least this large (pictures, textures, the screen) are mapped on their own instead of coming
/// from the heap.
constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;

/// A block of `bytes` mapped on its own, aligned to 2 MiB and marked for huge pages where the system has
/// them: a room's pictures then fault in, and are handed back at exit, with a few hundred page faults
/// instead of tens of thousands. Its bytes are zero. nullptr when the system gives no memory.
void* mapLargeBlock(std::size_t bytes);
/// Gives back a block from mapLargeBlock; `bytes` is the size it was asked for.
void unmapLargeBlock(void* block, std::size_t bytes);

/// While one lives, blocks this thread maps get ordinary pages: for blocks made for a moment (a
/// picture taken), whose first touch costs more on huge pages (a 2 MiB page is cleared whole as it is
/// first touched) than they would ever save (bench_capture_pipeline's "First" house picture).
class OrdinaryPagesHere {
  public:
    OrdinaryPagesHere();
    ~OrdinaryPagesHere();
    OrdinaryPagesHere(const OrdinaryPagesHere&) = delete;
    OrdinaryPagesHere& operator=(const OrdinaryPagesHere&) = delete;
};

}  // namespace platform
