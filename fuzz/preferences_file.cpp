// Arbitrary preference files: each loads (whole, with bad entries dropped, or set aside as damaged)
// without a crash, leak or hang; what loads saves, and loading that file again gives the same store,
// saved to the same bytes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/preferences.hpp"
#include "platform/files/resource_cache.hpp"
#include "platform/os/log.hpp"

namespace {

// On a memory file system where there is one: each input is written and flushed twice.
std::filesystem::path folder() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto d = base / ("dollhouse-fuzz-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        platform::Log::setEcho(false);
        platform::Log::keepLines(false);
        return d;
    }();
    return dir;
}

std::string saved(const std::filesystem::path& file) {
    platform::Preferences p(file);
    if (!p.save()) __builtin_trap();
    return *platform::readFile(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = folder() / "preferences.json";
    std::error_code ec;
    std::filesystem::remove(file.string() + ".damaged", ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    const std::string first = saved(file);
    if (saved(file) != first) __builtin_trap();
    return 0;
}
