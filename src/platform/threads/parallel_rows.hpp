#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/threads/worker_pool.hpp"

namespace platform {

/// Parts forRows splits rows into at most.
inline constexpr int kMaxRowParts = 8;

/// Calls rowsWork(begin, end) over [0, rows) in parts on the shared worker pool (the calling thread runs
/// parts too) when the picture is big enough to pay for the hand-over; returns when every part is done.
/// More than kMaxRowParts parts gained nothing on the captures (bench_capture_pipeline).
template <typename RowsWork>
inline void forRows(int rows, std::size_t outputPixels, const RowsWork& rowsWork) {
    constexpr std::size_t kPixelsPerPart = 16 * 1024;
    WorkerPool& pool = WorkerPool::shared();
    const int parts = static_cast<int>(std::clamp<std::size_t>(
        outputPixels / kPixelsPerPart, 1,
        static_cast<std::size_t>(std::min({pool.workers() + 1, kMaxRowParts, std::max(rows, 1)}))));
    pool.forParts(parts, [&](int p) { rowsWork(rows * p / parts, rows * (p + 1) / parts); });
}

}  // namespace platform
