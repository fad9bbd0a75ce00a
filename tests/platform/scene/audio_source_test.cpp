/*
 * Drives AudioSource inside an engine whose sound device is a fake, then reads the fake's channels
 * and events to see what the source asked of it. Sources come from small scene files written to
 * the asset folder, which puts the reading of their fields under test too, or straight from
 * addComponent.
 */
#include "platform/scene/audio_source.hpp"

#include <gtest/gtest.h>

#include "platform/engine_fixture.hpp"
#include "platform/fake_audio.hpp"

namespace platform::testing {
namespace {

class AudioSourceTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        writeAsset("resources/sounds/beep.wav", "RIFF");
        auto device = std::make_unique<FakeAudio>();
        // Taken before the move leaves the unique_ptr empty; the engine owns the device from then
        // on.
        audio_ = device.get();
        engine().setAudio(std::move(device));
    }
    // Each call builds a scene of its own: scene files are read once.
    AudioSource& source(const std::string& fields) {
        const std::string scene = "scene" + std::to_string(++scenes_);
        // The fields follow a comma inside the object, so they must hold at least one JSON member
        // and no comma at the end.
        writeAsset("scenes/" + scene + ".json", R"({"objects": [{"name": "speaker", "components": [)"
                                                R"({"type": "AudioSource", )" +
                                                    fields + "}]}]}");
        engine().startScene(scene);
        return *world().find("speaker")->getComponent<AudioSource>();
    }
    FakeAudio* audio_ = nullptr;
    int scenes_ = 0;
};

TEST_F(AudioSourceTest, PlaysItsClipOnAChannelOfItsOwnAtItsVolume) {
    AudioSource& a = source(R"("clip": "sounds/beep", "volume": 0.5, "loop": true)");
    GameObject& other = world().createObject("other");
    AudioSource& b = other.addComponent<AudioSource>();
    b.clip = a.clip;
    a.play();
    b.play();
    // Channels stand in the order of play, a at 0 and b at 1. A wrong count must end the test
    // here, as the lines below index both.
    ASSERT_EQ(audio_->channels.size(), 2u);
    EXPECT_EQ(audio_->channels[0].volume, 0.5f);
    EXPECT_TRUE(audio_->channels[0].loop);
    EXPECT_EQ(audio_->channels[0].clip, "sounds/beep");
    EXPECT_FALSE(audio_->channels[1].loop);

    // A volume change reaches the sound that plays; stopping one source leaves the other.
    a.setVolume(0.25f);
    EXPECT_EQ(audio_->channels[0].volume, 0.25f);
    a.stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());

    // The channel goes back with its object.
    world().destroy(other);
    frames(1);
    EXPECT_FALSE(audio_->channels[1].open);
    // a was stopped above but still holds its channel, since its object lives on.
    EXPECT_TRUE(audio_->channels[0].open);
}

TEST_F(AudioSourceTest, VolumeStaysWithinZeroAndOne) {
    AudioSource& a = source(R"("clip": "sounds/beep")");
    for (const auto& [asked, kept] : {std::pair{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.3f, 0.3f}}) {
        // The setter clamps, 2 to 1 and -1 to 0, where a scene file asking for 1.5 is refused.
        a.setVolume(asked);
        EXPECT_EQ(a.volume(), kept) << asked;
    }
}

TEST_F(AudioSourceTest, WithoutAClipPlayIsANoOp) {
    AudioSource& a = world().createObject("quiet").addComponent<AudioSource>();
    a.play();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(audio_->events.empty());
}

TEST_F(AudioSourceTest, BadSceneDataIsASceneErrorNamingTheField) {
    struct Case {
        const char* fields;
        const char* named;
    };
    for (const Case& c :
         {Case{R"("clip": "sounds/missing")", "sounds/missing"},
          Case{R"("clip": "sounds/beep", "volume": 1.5)", "volume"}, Case{R"("clip": 3)", "clip"}}) {
        try {
            source(c.fields);
            // Reached only when the bad scene was accepted, as source is expected to throw.
            ADD_FAILURE() << c.fields;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace platform::testing
