/*
 * Opens an asset by joining the prefix and the relative path, and reads it whole into a string
 * through SDL's stream calls. Each failure ends the read with no value and a message that names
 * the asset by its described path.
 */
#include "platform/sdl/sdl_assets.hpp"

#include <SDL.h>

#include <memory>

namespace platform::sdl {

namespace {
struct CloseRw {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using Rw = std::unique_ptr<SDL_RWops, CloseRw>;
}  // namespace

// The two strings are joined as they are, so a folder prefix must end in its own separator.
bool SdlAssets::exists(const std::string& relative) const {
    return Rw(SDL_RWFromFile((prefix_ + relative).c_str(), "rb")) != nullptr;
}

std::optional<std::string> SdlAssets::read(const std::string& relative, std::size_t maxBytes,
                                           std::string* error) const {
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    Rw rw(SDL_RWFromFile((prefix_ + relative).c_str(), "rb"));
    if (!rw)
        return refuse("cannot open " + describe(relative) + ": " + SDL_GetError());
    const Sint64 size = SDL_RWsize(rw.get());
    if (size < 0)
        return refuse("cannot read " + describe(relative) + ": " + SDL_GetError());
    // Checked before the buffer is allocated; with a limit of 100, 100 bytes pass and 101 are
    // refused.
    if (static_cast<std::uint64_t>(size) > maxBytes)
        return refuse(describe(relative) + " is larger than " + std::to_string(maxBytes) + " bytes");
    std::string data(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    // A read may return less than asked: 10 bytes can come as 6, then 4. An empty file skips the
    // loop and gives an empty string, not a failure.
    while (got < data.size()) {
        const std::size_t n = SDL_RWread(rw.get(), data.data() + got, 1, data.size() - got);
        if (n == 0)
            break;
        got += n;
    }
    if (got != data.size())
        return refuse("cannot read " + describe(relative) + ": it ended early");
    return data;
}

std::string SdlAssets::describe(const std::string& relative) const {
    return prefix_.empty() ? "the package's assets/" + relative : prefix_ + relative;
}

}  // namespace platform::sdl
