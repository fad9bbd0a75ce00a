#pragma once

#include <string>
#include <vector>

#include "platform/engine_fixture.hpp"
#include "platform/os/record_activity.hpp"
#include "services/input.hpp"
#include "services/morvane_cms.hpp"

namespace services::testing {

/// The status line RewardFinished("0") leaves: a known line, so a step that leaves the status alone shows.
constexpr const char* kPrevious = "Reward finnished Nagrade : 0";

/// An engine whose first scene "start" holds the bridge, with the scenes a hand-off can reach and a
/// native side that records its calls. The bridge has started (it asked for the placement once).
class BridgeFixture : public platform::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* scene : {"loading", "meni", "room_select"})
            writeAsset(std::string("scenes/") + scene + ".json", R"({"objects": []})");
        writeAsset("scenes/start.json",
                   R"({"objects": [{"name": "bridge", "components": [{"type": "MorvaneCMS"}]}]})");
        engine().components().add<MorvaneCMS>("MorvaneCMS");
        auto record = std::make_unique<platform::RecordActivity>();
        record_ = record.get();
        engine().setActivity(std::move(record));
        Input::attach(engine());
        engine().startScene("start");
        frames(1);
        seen_ = record_->calls().size();
        MorvaneCMS::cmsReady = MorvaneCMS::bannerReady = false;
        platform::Log::clear();
    }

    MorvaneCMS& bridge() { return *MorvaneCMS::Instance(engine()); }
    /// Sets the status line to kPrevious and clears the log.
    void knownStatus() {
        bridge().RewardFinished("0");
        platform::Log::clear();
    }
    /// Sends a message from the native side and runs the frame that delivers it.
    void send(const std::string& method, const std::string& text = {}) {
        engine().native().post({method, text});
        frames(1);
    }
    /// The calls made on the native side since the last look.
    std::vector<platform::ActivityCall> newCalls() {
        std::vector<platform::ActivityCall> out;
        if (record_)
            out.assign(record_->calls().begin() + static_cast<long>(seen_), record_->calls().end());
        seen_ = record_ ? record_->calls().size() : 0;
        return out;
    }
    /// The game's own log lines, without the recorder's.
    static std::vector<std::string> gameLog() {
        std::vector<std::string> out;
        for (const auto& line : platform::Log::lines())
            if (!line.starts_with("native call "))
                out.push_back(line);
        return out;
    }
    /// Every later call fails, as with no native side.
    void loseNativeSide() {
        engine().setActivity(std::make_unique<platform::NoActivity>());
        record_ = nullptr;
        seen_ = 0;
    }
    const std::string& scene() { return world().sceneName(); }

    platform::RecordActivity* record_ = nullptr;
    std::size_t seen_ = 0;
};

}  // namespace services::testing
