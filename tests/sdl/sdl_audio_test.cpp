#include "platform/temp_dir_fixture.hpp"
#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/object_template.hpp"
#include "platform/renderer.hpp"
#include "platform/resource_cache.hpp"
#include "shell/audio_system.hpp"

namespace platform::sdl {
namespace {

class SdlAudioTest : public platform::testing::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Log::setEcho(false);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto audio = SdlAudio::open(&error);
        ASSERT_NE(audio, nullptr) << error;
        EngineOptions o;
        o.assets = DH_SOURCE_ASSETS;
        o.dataDir = dir_ / "data";
        o.renderEveryFrame = false;
        engine_ = std::make_unique<Engine>(o, renderer_);
        engine_->setAudio(std::move(audio));
    }
    void TearDown() override {
        engine_.reset();
        TempDirTest::TearDown();
    }

    AudioSource& source(const std::string& clip, bool loop = false) {
        auto& s = engine_->world().createObject(clip).addComponent<AudioSource>();
        s.clip = engine_->resources().load<AudioClip>(clip);
        s.loop = loop;
        return s;
    }

    NullRenderer renderer_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(SdlAudioTest, TheGamesClipsPlayAndStopOnChannelsOfTheirOwn) {
    AudioSource& music = source("sounds/music_loop", true);
    AudioSource& click = source("sounds/click");
    music.play();
    click.play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(click.isPlaying());
    click.stop();
    EXPECT_FALSE(click.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    music.setVolume(0);  // silenced, still playing
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(SdlAudioTest, DataThatIsNoSoundIsAResourceError) {
    EXPECT_THROW(engine_->audio().decode("sounds/noise", "not a sound file"), ResourceError);
    EXPECT_THROW(engine_->audio().decode("sounds/empty", ""), ResourceError);
}

TEST_F(SdlAudioTest, ChannelsAreReusedOnceGivenBack) {
    AudioDevice& audio = engine_->audio();
    const int a = audio.openChannel();
    const int b = audio.openChannel();
    EXPECT_NE(a, b);
    audio.closeChannel(a);
    EXPECT_EQ(audio.openChannel(), a);
    // Channels the device never gave out are ignored.
    audio.stop(99);
    EXPECT_FALSE(audio.isPlaying(-1));
}

TEST_F(SdlAudioTest, TheRunWideAudioObjectStartsItsMusic) {
    Log::clear();
    engine_->components().add<shell::AudioSystem>("AudioSystem");
    const auto audioTemplate = engine_->resources().load<ObjectTemplate>("runwide/AUDIO");
    GameObject& audio = engine_->scenes().instantiate(*audioTemplate, engine_->world());
    engine_->world().endFrame();
    engine_->step(1.0f / 60);
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
    EXPECT_TRUE(audio.findChild("Loop01")->getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(audio.getComponent<shell::AudioSystem>()->MusicEnabled());
}

}  // namespace
}  // namespace platform::sdl
