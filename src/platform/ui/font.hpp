#pragma once

#include <string>

namespace platform::ui {

/// A TrueType font resource ("fonts/quicksand_medium", a .ttf under resources/): the file's bytes, which
/// the text rasteriser opens at the sizes it is asked for.
struct Font {
    std::string path;
    std::string data;
};

}  // namespace platform::ui
