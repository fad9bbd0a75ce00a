#pragma once

namespace platform {

/// Hands the memory the C library keeps free, in every thread's heap, back to the system. After a burst
/// of work on the worker threads (a screen's pictures rasterised at once) their heaps hold megabytes that
/// nothing uses until the next such burst.
void returnFreeMemory();

}  // namespace platform
