#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/images/image.hpp"

namespace platform {

/// A picture whose rows repeat (a wall's vertical stripes, a plain floor), kept as its distinct rows: a
/// row the same as the one above it is kept once for the whole run. A band the width of a room then
/// takes a few hundred kilobytes instead of megabytes, and is drawn strip by strip, each a plain copy.
class RowRuns {
  public:
    /// The rows of `pixels` (`height` rows `stride` bytes apart, `rowBytes` of them each) kept once per
    /// run, or nullopt when more than one row in `kMostKeptPart` would be kept: then the runs save too
    /// little to pay for the strips drawn.
    static std::optional<RowRuns> of(const std::uint8_t* pixels, int width, int height, std::size_t stride,
                                     std::size_t rowBytes);
    static constexpr int kMostKeptPart = 4;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Rows kept: the height of the picture they are stored in.
    int keptRows() const { return static_cast<int>(rows_.size() / rowBytes_); }
    std::size_t rowBytes() const { return rowBytes_; }
    /// The kept rows, tightly packed; freed by letGoOfPixels once they are copied where they are drawn.
    const std::uint8_t* pixels() const { return rows_.data(); }
    void letGoOfPixels() { PixelBytes().swap(rows_); }
    /// The kept row that shows as row `y` of the picture.
    int keptRow(int y) const { return (*kept_)[static_cast<std::size_t>(y)]; }
    /// The row map alone, shared by copies made from the same rows (a tinted one).
    std::shared_ptr<const std::vector<int>> rowMap() const { return kept_; }

  private:
    int width_ = 0, height_ = 0;
    std::size_t rowBytes_ = 1;
    PixelBytes rows_;
    std::shared_ptr<std::vector<int>> kept_;
};

}  // namespace platform
