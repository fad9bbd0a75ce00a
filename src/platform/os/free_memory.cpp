/*
 * Asks the C library's allocator to return unused heap memory; where neither call is available, it
 * does nothing.
 */
#include "platform/os/free_memory.hpp"

#include <malloc.h>

namespace platform {

void returnFreeMemory() {
#if defined(__ANDROID__)
#if defined(M_PURGE)
    mallopt(M_PURGE, 0);
#endif
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform
