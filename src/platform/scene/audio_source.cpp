/*
 * Ties a clip, a loop flag and a volume to one device channel, which is opened on the first play
 * that has a clip. Until then a volume change is only stored, and stopping or asking whether it
 * plays opens nothing. The stored volume is handed to the channel as it opens.
 */
#include "platform/scene/audio_source.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"

namespace platform {

AudioSource::~AudioSource() {
    // Without a device no channel was opened, so there is none to close.
    if (device_) {
        device_->stop(channel_);
        device_->closeChannel(channel_);
    }
}

AudioDevice& AudioSource::device() {
    if (!device_) {
        device_ = &engine().audio();
        channel_ = device_->openChannel();
        device_->setVolume(channel_, volume_);
    }
    return *device_;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (device_)
        device_->setVolume(channel_, volume_);
}

void AudioSource::play() {
    if (!clip)
        return;
    device().play(channel_, *clip, loop);
}

void AudioSource::stop() {
    if (device_)
        device_->stop(channel_);
}

bool AudioSource::isPlaying() const {
    return device_ && device_->isPlaying(channel_);
}

void AudioSource::configure(const nlohmann::json& fields) {
    if (fields.contains("clip"))
        clip = engine().resources().load<AudioClip>(readString(fields, "clip"));
    loop = readBool(fields, "loop", loop);
    const float v = readFloat(fields, "volume", volume_);
    // Checked here because setVolume would quietly turn 1.5 into 1 instead of reporting it.
    if (v < 0 || v > 1)
        throw std::runtime_error("field \"volume\" must lie between 0 and 1");
    setVolume(v);
}

}  // namespace platform
