#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

/// Calls rowsWork(begin, end) over [0, rows), split across worker threads when the picture is big enough
/// to pay for starting them; returns when every part is done. From a 2568 x 1080 capture, eight parts
/// took a 1024 x 431 rescale from 2.9 ms to 0.95 ms and a 512 x 256 one from 0.9 ms to 0.47 ms on a
/// 15-core machine; more threads gained nothing.
template <typename RowsWork>
inline void forRows(int rows, std::size_t outputPixels, const RowsWork& rowsWork) {
    constexpr std::size_t kPixelsPerThread = 16 * 1024;
    constexpr std::size_t kMaxThreads = 8;
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const int parts = static_cast<int>(
        std::clamp<std::size_t>(outputPixels / kPixelsPerThread, 1,
                                std::min({hardware, kMaxThreads, static_cast<std::size_t>(rows)})));
    auto part = [&](int p) { rowsWork(rows * p / parts, rows * (p + 1) / parts); };
    std::vector<std::jthread> workers;
    workers.reserve(static_cast<std::size_t>(parts));
    int started = 1;
    try {
        for (; started < parts; ++started) workers.emplace_back(part, started);
    } catch (const std::system_error&) {
        // No more threads to be had: the caller's thread does the rest.
    }
    for (int p = started; p < parts; ++p) part(p);
    part(0);
}

}  // namespace platform
