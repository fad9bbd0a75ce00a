#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/files/resource_cache.hpp"
#include "platform/os/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/audio_source.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/object_template.hpp"
#include "platform/temp_dir_fixture.hpp"
#include "services/audio_system.hpp"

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

TEST_F(SdlAudioTest, TheMusicStreamsAndEffectsPlayAsDecodedChunks) {
    EXPECT_EQ(Mix_AllocateChannels(-1), 8) << "every channel exists before a clip decodes";
    AudioSource& music = source("sounds/music_loop", true);
    AudioSource& click = source("sounds/click");
    music.setVolume(0.5f);
    music.play();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 64) << "the source's volume is the stream's";
    click.play();
    EXPECT_TRUE(Mix_PlayingMusic()) << "an effect leaves the stream alone";
    music.setVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    click.setVolume(1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);

    // The stream's source plays an effect: the music stops, as any source's last sound is cut off.
    music.clip = engine_->resources().load<AudioClip>("sounds/delete");
    music.play();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(music.isPlaying());
    music.clip = engine_->resources().load<AudioClip>("sounds/music_loop");
    music.play();
    music.stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(music.isPlaying());
}

// The way out: the device closes behind the last saves. Sources and clips that go afterwards, a clip
// still decoding, and calls made meanwhile change nothing and break nothing.
TEST_F(SdlAudioTest, ClosingInTheBackgroundSilencesEverythingAfter) {
    AudioSource& music = source("sounds/music_loop", true);
    AudioSource& click = source("sounds/click");  // may still be decoding
    music.play();
    click.play();
    engine_->audio().closeInBackground();
    engine_->audio().closeInBackground();  // once is enough
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(click.isPlaying());
    music.setVolume(0.5f);
    click.play();
    EXPECT_FALSE(click.isPlaying());
    AudioSource& late = source("sounds/delete");  // a clip loaded now plays nothing either
    late.play();
    EXPECT_FALSE(late.isPlaying());
    static_cast<SdlAudio&>(engine_->audio()).waitClosed();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the mixer is closed";
}

// What the mixer hands the device, from its own thread.
struct Capture {
    std::mutex mutex;
    std::vector<Sint16> samples;  // interleaved, in the device's channels
    static void SDLCALL take(void* self, Uint8* stream, int len) {
        auto* c = static_cast<Capture*>(self);
        const auto* s = reinterpret_cast<const Sint16*>(stream);
        std::lock_guard lock(c->mutex);
        c->samples.insert(c->samples.end(), s, s + len / 2);
    }
};

TEST_F(SdlAudioTest, TheMusicLoopsWithoutAGap) {
    AudioSource& music = source("sounds/music_loop", true);
    music.play();
    Capture capture;
    // Close to the end, so the loop comes round within a moment of real time.
    const double length = Mix_MusicDuration(nullptr);
    ASSERT_GT(length, 1.0);
    ASSERT_EQ(Mix_SetMusicPosition(length - 0.2), 0) << Mix_GetError();
    Mix_SetPostMix(&Capture::take, &capture);
    // Until the loop has come round and played on a while; the mixer's thread may be slow to get a core.
    bool cameRound = false;
    for (int waited = 0; waited < 5000 && !cameRound; waited += 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cameRound = Mix_GetMusicPosition(nullptr) < 0.5 * length;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_TRUE(cameRound) << "the loop came round";

    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1) << Mix_GetError();
    const std::size_t frame = static_cast<std::size_t>(channels);
    std::lock_guard lock(capture.mutex);
    ASSERT_GT(capture.samples.size(), frame * rate / 4);
    // Skip the buffers mixed before the seek took effect, then look for silence: the loop's art has none,
    // so 2 ms of zeros would be a gap at the seam.
    std::size_t run = 0, longest = 0;
    for (std::size_t i = frame * 2048; i + frame <= capture.samples.size(); i += frame) {
        bool silent = true;
        for (std::size_t c = 0; c < frame; ++c) silent = silent && capture.samples[i + c] == 0;
        run = silent ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(longest, static_cast<std::size_t>(rate) / 500);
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
    engine_->components().add<services::AudioSystem>("AudioSystem");
    const auto audioTemplate = engine_->resources().load<ObjectTemplate>("runwide/AUDIO");
    GameObject& audio = engine_->scenes().instantiate(*audioTemplate, engine_->world());
    engine_->world().endFrame();
    engine_->step(1.0f / 60);
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
    EXPECT_TRUE(audio.findChild("Loop01")->getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(audio.getComponent<services::AudioSystem>()->MusicEnabled());
}

}  // namespace
}  // namespace platform::sdl
