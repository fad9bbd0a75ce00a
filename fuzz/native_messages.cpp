// Arbitrary texts for every message the native side can send to the bridge, delivered between frames as
// the engine does, some while a loading hand-off waits for the native side. None may crash, leak, hang,
// leave the known scenes or write a log line that runs onto a second line.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/os/activity.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/engine.hpp"
#include "services/input.hpp"
#include "services/morvane_cms.hpp"

namespace {

// A native side that takes every call.
class Accepting : public platform::Activity {
  public:
    void call(const std::string&, const std::vector<std::string>&) override {}
};

// One engine for the whole run: a first scene holding the bridge, and the scenes a hand-off reaches.
struct Game {
    Game() : root(std::filesystem::temp_directory_path() / ("dollhouse-fuzz-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root / "assets" / "scenes");
        std::filesystem::create_directories(root / "assets" / "resources");
        for (const char* scene : {"loading", "meni"})
            std::ofstream(root / "assets" / "scenes" / (std::string(scene) + ".json"))
                << R"({"objects": []})";
        std::ofstream(root / "assets" / "scenes" / "start.json")
            << R"({"objects": [{"name": "bridge", "components": [{"type": "MorvaneCMS"}]}]})";
        platform::Log::setEcho(false);
        platform::EngineOptions options;
        options.assets = root / "assets";
        options.dataDir = root / "data";
        options.renderEveryFrame = false;
        engine = std::make_unique<platform::Engine>(options, renderer);
        engine->components().add<services::MorvaneCMS>("MorvaneCMS");
        engine->setActivity(std::make_unique<Accepting>());
        services::Input::attach(*engine);
        engine->startScene("start");
        engine->step(kDt);
    }
    ~Game() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    static constexpr float kDt = 0.5f;

    std::filesystem::path root;
    platform::NullRenderer renderer;
    std::unique_ptr<platform::Engine> engine;
};

Game& game() {
    static Game g;
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    Game& g = game();
    platform::Engine& engine = *g.engine;
    services::MorvaneCMS* bridge = services::MorvaneCMS::Instance(engine);
    if (!bridge)
        __builtin_trap();

    // The first byte picks the method, and with its top bit a hand-off waiting for "AdDidWait".
    if (data[0] & 0x80) {
        bridge->InitializeLoading("meni", "Back", true);
        engine.step(Game::kDt);
        bridge->ShowAdInLoading();
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto& messages = services::MorvaneCMS::kMessages;
    engine.native().post({messages[(data[0] & 0x7f) % messages.size()], text});
    engine.step(Game::kDt);

    const std::string& scene = engine.world().sceneName();
    if (scene != "start" && scene != "loading" && scene != "meni")
        __builtin_trap();
    for (const std::string& line : platform::Log::lines())
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos)
            __builtin_trap();
    platform::Log::clear();
    return 0;
}
