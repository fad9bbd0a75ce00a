/*
 * Starts AudioSystem in a real engine with a fake audio device and checks how the stored music and
 * effects switches turn into volumes, channels and saved preferences. A test sets its preferences
 * first and then calls start(), because the switches are read as the scene starts. After that it
 * works the returned component and looks at the AudioSource volumes, the channels and events of
 * the fake device, or the preference file opened afresh. Switching off is expected to mute, not to
 * stop, so a muted sound still has a channel.
 */
#include "services/audio_system.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/engine_fixture.hpp"
#include "platform/fake_audio.hpp"

namespace services {
namespace {

using platform::AudioSource;
using platform::Preferences;
using platform::testing::FakeAudio;

// The run-wide object with scene volumes that tell the four sources apart.
constexpr const char* kAudioTemplate = R"({
  "name": "AUDIO", "persistent": true, "components": [{"type": "AudioSystem"}],
  "children": [
    {"name": "Loop01", "components": [{"type": "AudioSource", "clip": "sounds/music", "volume": 0.5, "loop": true}]},
    {"name": "BtnClick", "components": [{"type": "AudioSource", "clip": "sounds/click", "volume": 0.7}]},
    {"name": "Delete", "components": [{"type": "AudioSource", "clip": "sounds/delete", "volume": 0.8}]},
    {"name": "CameraClick", "components": [{"type": "AudioSource", "clip": "sounds/camera", "volume": 0.9}]}
  ]})";

class AudioSystemFixture : public platform::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* clip : {"music", "click", "delete", "camera"})
            writeAsset(std::string("resources/sounds/") + clip + ".ogg", "OggS");
        writeAsset("resources/runwide/AUDIO.json", kAudioTemplate);
        writeAsset("scenes/first.json", R"({"objects": [{"template": "runwide/AUDIO"}]})");
        writeAsset("scenes/next.json", R"({"objects": []})");
        auto device = std::make_unique<FakeAudio>();
        // The raw pointer is taken before the move hands ownership to the engine, so audio_ is
        // usable only while the engine keeps this device.
        audio_ = device.get();
        engine().setAudio(std::move(device));
        engine().components().add<AudioSystem>("AudioSystem");
    }
    /// Starts the run with what the preferences hold then.
    AudioSystem& start() {
        engine().startScene("first");
        frames(1);
        return *world().find("AUDIO")->getComponent<AudioSystem>();
    }
    // Dereferences each lookup unchecked, so start() must have put AUDIO into the world first.
    AudioSource& source(const char* name) {
        return *world().find("AUDIO")->findChild(name)->getComponent<AudioSource>();
    }
    /// The channel of a sound that plays now.
    const FakeAudio::Channel& sounding(const std::string& clip) {
        const FakeAudio::Channel* c = audio_->playing(clip);
        EXPECT_NE(c, nullptr) << clip << " is not playing";
        static const FakeAudio::Channel none;
        return c ? *c : none;
    }
    /// What a later run would read from the preference file.
    std::optional<int> saved(const std::string& key) {
        Preferences stored(engine().prefs().file());
        return stored.hasKey(key) ? std::optional(stored.getInt(key, -99)) : std::nullopt;
    }

    FakeAudio* audio_ = nullptr;
};

// An empty music or fx means the key is not written at all, which differs from a stored 0: the
// first leads to on, the second to off.
struct Stored {
    const char* name;
    std::optional<int> music, fx;
    bool musicOn, fxOn;
};

void PrintTo(const Stored& s, std::ostream* os) {
    *os << s.name;
}

class AudioSwitchesAtStart : public AudioSystemFixture, public ::testing::WithParamInterface<Stored> {};

// Checks both the reading and the writing back: a stored 2 reads as off, and the file then holds
// 0. An absent key reads as on and is stored as 1.
TEST_P(AudioSwitchesAtStart, ReadOnlyAOneAsOnAndStoreWhatTheyRead) {
    const Stored& c = GetParam();
    if (c.music)
        engine().prefs().setInt("MusicEnabled", *c.music);
    if (c.fx)
        engine().prefs().setInt("FXEnabled", *c.fx);
    engine().prefs().save();  // as an earlier run left them
    AudioSystem& audio = start();

    EXPECT_EQ(audio.MusicEnabled(), c.musicOn);
    EXPECT_EQ(audio.FXEnabled(), c.fxOn);
    EXPECT_EQ(saved("MusicEnabled"), c.musicOn ? 1 : 0);
    EXPECT_EQ(saved("FXEnabled"), c.fxOn ? 1 : 0);
    // The loop plays from the start either way; off is only its volume.
    EXPECT_TRUE(sounding("sounds/music").loop);
    EXPECT_EQ(sounding("sounds/music").volume, c.musicOn ? 0.5f : 0.0f);
    // No effect has been played yet, so there is no channel to look at and the volume is read from
    // the source.
    EXPECT_EQ(source("BtnClick").volume(), c.fxOn ? 0.7f : 0.0f);
    EXPECT_EQ(source("CameraClick").volume(), c.fxOn ? 0.9f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Preferences, AudioSwitchesAtStart,
                         ::testing::Values(Stored{"FirstRun", std::nullopt, std::nullopt, true, true},
                                           Stored{"MusicOff", 0, 1, false, true},
                                           Stored{"EffectsOff", 1, 0, true, false},
                                           Stored{"TwoReadsAsOff", 2, 2, false, false},
                                           Stored{"NegativeReadsAsOff", -1, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class AudioSystemTest : public AudioSystemFixture {};

TEST_F(AudioSystemTest, AStartWithBothSwitchesStoredWritesNothing) {
    engine().prefs().setInt("MusicEnabled", 1);
    engine().prefs().setInt("FXEnabled", 0);
    engine().prefs().save();
    // The file is backdated by an hour after save() and before start(). A rewrite during the start
    // would then move the time clearly, even on a file system with coarse time stamps.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(engine().prefs().file(), longAgo);
    start();
    EXPECT_EQ(std::filesystem::last_write_time(engine().prefs().file()), longAgo);
}

TEST_F(AudioSystemTest, ATextStoredUnderASwitchReadsAsOff) {
    engine().prefs().setString("FXEnabled", "1");
    EXPECT_FALSE(start().FXEnabled());
    EXPECT_EQ(saved("FXEnabled"), 0);
}

// The scene volume has to be remembered before the mute at start. If the muted 0 were taken for
// it, turning the music on would give 0 instead of 0.5.
TEST_F(AudioSystemTest, MusicMutedAtStartComesBackAtTheSceneVolume) {
    engine().prefs().setInt("MusicEnabled", 0);
    AudioSystem& audio = start();
    audio.setMusicEnabled(true);
    EXPECT_EQ(sounding("sounds/music").volume, 0.5f);
    EXPECT_EQ(saved("MusicEnabled"), 1);
    audio.setMusicEnabled(false);
    EXPECT_EQ(sounding("sounds/music").volume, 0.0f);
    EXPECT_EQ(saved("MusicEnabled"), 0);
}

// With no stored switches the run starts with effects on. Sounds asked for while off still get
// channels at volume 0, and switching on must raise those running channels, for example delete
// from 0 to 0.8.
TEST_F(AudioSystemTest, EffectsAskedForWhileOffPlaySilentlyAndTurningOnMakesThemHeard) {
    AudioSystem& audio = start();
    audio.setFXEnabled(false);
    audio.PlayBtnClick();  // the toggle's own click
    audio.PlayDelete();
    audio.PlayCameraClick();
    EXPECT_EQ(sounding("sounds/click").volume, 0.0f);
    EXPECT_EQ(sounding("sounds/delete").volume, 0.0f);
    EXPECT_EQ(sounding("sounds/camera").volume, 0.0f);
    // The music is not an effect.
    EXPECT_EQ(sounding("sounds/music").volume, 0.5f);

    audio.setFXEnabled(true);
    EXPECT_EQ(sounding("sounds/delete").volume, 0.8f);  // the rest of the sound is heard
    EXPECT_EQ(sounding("sounds/camera").volume, 0.9f);
    EXPECT_EQ(saved("FXEnabled"), 1);
}

TEST_F(AudioSystemTest, ARapidClickRestartsTheClickButOtherEffectsOverlapNothing) {
    AudioSystem& audio = start();
    audio_->events.clear();
    audio.PlayBtnClick();
    audio.PlayBtnClick();
    // An event is "play " or "stop " followed by the channel number. Dropping the first five
    // characters leaves the number, which finish() needs below.
    const std::string click = audio_->events.front().substr(5);
    EXPECT_EQ(audio_->events, (std::vector<std::string>{"play " + click, "stop " + click, "play " + click}));
    // Once the channel has ended there is nothing to stop, so the next click gives a single play
    // event.
    audio_->finish(std::stoi(click));
    audio_->events.clear();
    audio.PlayBtnClick();
    EXPECT_EQ(audio_->events, std::vector<std::string>{"play " + click});

    audio_->events.clear();
    audio.PlayDelete();
    audio.PlayDelete();
    ASSERT_EQ(audio_->events.size(), 2u);
    // Equal events mean the second play used the same channel, and the count of two shows that no
    // stop came between them.
    EXPECT_EQ(audio_->events[0], audio_->events[1]);
    EXPECT_TRUE(audio_->events[0].starts_with("play "));
}

// A second off finds the volume already at 0. It must not store that as the scene volume, or the
// switch back on would restore silence.
TEST_F(AudioSystemTest, SwitchingOffTwiceStillRestoresTheSceneVolume) {
    AudioSystem& audio = start();
    audio.MusicOff();
    audio.MusicOff();
    audio.FXOff();
    audio.FXOff();
    audio.MusicOn();
    audio.FXOn();
    EXPECT_EQ(source("Loop01").volume(), 0.5f);
    EXPECT_EQ(source("Delete").volume(), 0.8f);
}

TEST_F(AudioSystemTest, OneControllerLastsTheRunAndStartsOnce) {
    start();
    // Cleared after the start, so a restart of the loop during the scene change would show as an
    // event.
    audio_->events.clear();
    world().loadScene("next");
    frames(2);
    ASSERT_NE(world().find("AUDIO"), nullptr);
    EXPECT_TRUE(audio_->events.empty());  // the music went on, not restarted
    EXPECT_TRUE(audio_->playing("sounds/music"));
}

}  // namespace
}  // namespace services
