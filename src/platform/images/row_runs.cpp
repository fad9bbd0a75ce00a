/*
 * Packs a picture whose neighbouring rows repeat into its distinct rows plus a table from each row
 * to its kept copy. One pass builds the table and counts, a second copies, and nullopt means too
 * little repeats.
 */
#include "platform/images/row_runs.hpp"

#include <cstring>

namespace platform {

std::optional<RowRuns> RowRuns::of(const std::uint8_t* pixels, int width, int height, std::size_t stride,
                                   std::size_t rowBytes) {
    if (width <= 0 || height <= 0 || rowBytes == 0)
        return std::nullopt;
    // Zero-filled, so row 0 already maps to kept row 0; rows A A B A give 0 0 1 2, since only
    // neighbours are compared.
    auto kept = std::make_shared<std::vector<int>>(static_cast<std::size_t>(height));
    // Counted first, so the kept rows are allocated once and nothing is copied for a picture that does not
    // repeat enough.
    int rows = 1;
    for (int y = 1; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * stride;
        if (std::memcmp(row, row - stride, rowBytes) != 0)
            ++rows;
        (*kept)[static_cast<std::size_t>(y)] = rows - 1;
        // The count never falls, so giving up early is final.
        if (static_cast<long>(rows) * kMostKeptPart > height)
            return std::nullopt;
    }
    RowRuns runs;
    runs.width_ = width;
    runs.height_ = height;
    runs.rowBytes_ = rowBytes;
    runs.rows_.resize(static_cast<std::size_t>(rows) * rowBytes);
    // The index changes just where a run starts, so each run is copied once.
    for (int y = 0; y < height; ++y)
        if (y == 0 || (*kept)[static_cast<std::size_t>(y)] != (*kept)[static_cast<std::size_t>(y - 1)])
            std::memcpy(
                runs.rows_.data() + static_cast<std::size_t>((*kept)[static_cast<std::size_t>(y)]) * rowBytes,
                pixels + static_cast<std::size_t>(y) * stride, rowBytes);
    runs.kept_ = std::move(kept);
    return runs;
}

}  // namespace platform
