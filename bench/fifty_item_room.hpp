// The room benchmarks' room: the game's room scene with 50 placed items, and its saved file.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/menu_items.hpp"
#include "game.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "room/furniture.hpp"

namespace bench {

/// The game's room scene on the null renderer with 50 placed items, in a data folder of its own under
/// the temporary folder, removed again with it.
struct Room {
    explicit Room(const std::string& name) : dir(std::filesystem::temp_directory_path() / name) {
        platform::Log::setEcho(false);
        std::filesystem::remove_all(dir);
        platform::EngineOptions options;
        options.assets = DH_SOURCE_ASSETS;
        options.dataDir = dir;
        options.renderEveryFrame = false;
        engine = std::make_unique<platform::Engine>(options, renderer);
        game::registerGame(*engine);
        engine->startScene(game::prepareFirstScene(*engine, {"igra", 1}));
        engine->step(1.0f / 60);
        furniture = engine->world().find("Main Camera")->getComponent<room::Furniture>();
        int made = 0;
        for (const auto& [key, entry] : catalogue::MenuItems::mitd()) {
            if (made == 50)
                break;
            const int group = std::stoi(key.substr(1, 2));
            if (group <= 6 && furniture->CreateItem(key, group, {static_cast<float>(made % 10) - 5, 3, 0}))
                ++made;
        }
    }
    ~Room() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    platform::NullRenderer renderer;
    std::unique_ptr<platform::Engine> engine;
    room::Furniture* furniture = nullptr;
};

/// Writes room 1 with its 50 items, settled, into the data folder `data`, as a game run would leave it.
inline void writeRoomFile(const std::filesystem::path& data) {
    Room room("dollhouse-bench-room-file-" + std::to_string(::getpid()));
    for (int i = 0; i < 120; ++i) room.engine->step(1.0f / 60);
    room.furniture->Save();
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(room.dir / "rd1.dat", data / "rd1.dat",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace bench
