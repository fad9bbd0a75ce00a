#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace platform::testing {

/// An audio device that keeps what each channel does, for tests: a played clip counts as playing until it
/// is stopped (or finish() ends it), and every play and stop is written to `events` as "play N" / "stop N".
class FakeAudio : public AudioDevice {
  public:
    struct Channel {
        bool open = false;
        bool playing = false;
        bool loop = false;
        float volume = 1;
        std::string clip;
    };

    std::shared_ptr<AudioClip> decode(const std::string& path, const std::string&) override {
        return std::make_shared<AudioClip>(path);
    }
    int openChannel() override {
        const int n = static_cast<int>(channels.size());
        channels[n].open = true;
        return n;
    }
    void closeChannel(int channel) override { channels[channel].open = false; }
    void play(int channel, const AudioClip& clip, bool loop) override {
        channels[channel].playing = true;
        channels[channel].loop = loop;
        channels[channel].clip = clip.path();
        events.push_back("play " + std::to_string(channel));
    }
    void stop(int channel) override {
        channels[channel].playing = false;
        events.push_back("stop " + std::to_string(channel));
    }
    bool isPlaying(int channel) const override { return channels.at(channel).playing; }
    void setVolume(int channel, float volume) override { channels[channel].volume = volume; }

    /// The channel playing `clip`, or nullptr.
    const Channel* playing(const std::string& clip) const {
        for (const auto& [n, c] : channels)
            if (c.playing && c.clip == clip)
                return &c;
        return nullptr;
    }
    /// The clip on `channel` came to its end.
    void finish(int channel) { channels[channel].playing = false; }

    std::map<int, Channel> channels;
    std::vector<std::string> events;
};

}  // namespace platform::testing
