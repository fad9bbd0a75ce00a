#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/audio/audio_device.hpp"
#include "platform/scene/component.hpp"

namespace platform {

/// Plays one clip on a channel of its own. Scene data: {"type": "AudioSource", "clip": "sounds/click",
/// "volume": 0.8, "loop": false}; a missing clip file is a scene error. Volume changes apply at once,
/// also to the sound playing. Main thread only.
class AudioSource : public Component {
  public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    /// Repeat the clip until stop().
    bool loop = false;

    float volume() const { return volume_; }
    /// Clamped to 0..1.
    void setVolume(float volume);
    /// Plays the clip from its start, cutting off this source's previous sound. Without a clip: nothing.
    void play();
    void stop();
    bool isPlaying() const;

    void configure(const nlohmann::json& fields) override;

  private:
    AudioDevice& device();

    AudioDevice* device_ = nullptr;  // the engine's device, taken with the channel on first use
    int channel_ = -1;
    float volume_ = 1;
};

}  // namespace platform
