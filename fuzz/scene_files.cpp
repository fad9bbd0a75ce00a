// Arbitrary scene, template and sprite-sheet files, built by a fresh engine with the game's components
// over the game's own resources: each builds and runs a few frames, or is refused with one SceneError or
// ResourceError line; no other exception, crash, leak or hang.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game.hpp"
#include "platform/images/sprite.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/object_template.hpp"

namespace {

// An assets folder of our own: the game's resources by links, beside a scene and a sheet under test.
struct Assets {
    Assets() : root(std::filesystem::temp_directory_path() / ("dollhouse-fuzz-scenes-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "assets" / "scenes");
        std::filesystem::create_directories(root / "assets" / "resources" / "fuzz");
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DH_SOURCE_ASSETS) / "resources"))
            std::filesystem::create_directory_symlink(entry.path(), root / "assets" / "resources" / entry.path().filename());
        platform::Log::setEcho(false);
        platform::Log::keepLines(false);
    }
    ~Assets() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void write(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size) const {
        std::ofstream(root / "assets" / relative, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::filesystem::path root;
};

const Assets& assets() {
    static const Assets a;
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Assets& a = assets();
    platform::NullRenderer renderer;
    platform::EngineOptions options;
    options.assets = a.root / "assets";
    options.dataDir = a.root / "data";
    options.renderEveryFrame = false;
    platform::Engine engine(options, renderer);
    game::registerGame(engine);
    // The first byte picks the kind of file the rest is.
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    try {
        switch (data[0] % 3) {
            case 0:
                a.write("scenes/fuzz.json", body, length);
                engine.startScene("fuzz");
                break;
            case 1: {
                nlohmann::json description;
                try {
                    description = nlohmann::json::parse(body, body + length);
                } catch (const nlohmann::json::exception&) {
                    return 0;
                }
                if (!description.is_object()) return 0;
                a.write("scenes/fuzz.json", reinterpret_cast<const std::uint8_t*>(R"({"objects": []})"), 15);
                engine.startScene("fuzz");
                engine.scenes().instantiate(platform::ObjectTemplate{"prefabs/fuzz", std::move(description)},
                                            engine.world());
                break;
            }
            default:
                a.write("resources/fuzz/sheet.json", body, length);
                engine.resources().tryLoad<platform::SpriteSheet>("fuzz/sheet");
                return 0;
        }
        for (int i = 0; i < 3; ++i) engine.step(1.0f / 60);
    } catch (const platform::SceneError&) {
    } catch (const platform::ResourceError&) {
    }
    return 0;
}
