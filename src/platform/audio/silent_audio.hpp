#pragma once

#include "platform/audio/audio_device.hpp"

namespace platform {

/// No sound device: tests, and a machine whose audio cannot be opened. Clips load without being decoded,
/// sources keep their settings, and nothing plays.
class SilentAudio : public AudioDevice {
  public:
    std::shared_ptr<AudioClip> decode(const std::string& path, const std::string&) override {
        return std::make_shared<AudioClip>(path);
    }
    int openChannel() override { return 0; }
    void closeChannel(int) override {}
    void play(int, const AudioClip&, bool) override {}
    void stop(int) override {}
    bool isPlaying(int) const override { return false; }
    void setVolume(int, float) override {}
};

}  // namespace platform
