#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace platform::sdl {

/// Sound on SDL_mixer: every audio source gets a mixer channel of its own. Headless runs play on SDL's
/// dummy driver. Create it after SdlApp (SDL must be up) and end it before SdlApp ends.
/// Clips decode on a worker thread each, so a long music loop does not hold up the first frame; a clip
/// played before it is ready starts as soon as it is (and counts as playing meanwhile).
class SdlAudio : public AudioDevice {
  public:
    /// Opens the audio device and the mixer; nullptr with `error` set when there is no usable device.
    static std::unique_ptr<SdlAudio> open(std::string* error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<AudioClip> decode(const std::string& path, const std::string& data) override;
    int openChannel() override;
    void closeChannel(int channel) override;
    void play(int channel, const AudioClip& clip, bool loop) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setVolume(int channel, float volume) override;

    /// Called by a clip's decoder thread when it is done: starts the plays that waited for it.
    void decoded(const AudioClip& clip);

  private:
    SdlAudio() = default;
    bool valid(int channel) const { return channel >= 0 && channel < channels_; }

    struct Pending {
        const AudioClip* clip;
        bool loop;
    };
    int channels_ = 0;
    std::vector<int> free_;
    mutable std::mutex mutex_;  // guards pending_ and the clips' ready state against decoder threads
    std::map<int, Pending> pending_;
};

}  // namespace platform::sdl
