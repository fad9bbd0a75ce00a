#pragma once

#include <memory>
#include <string>

namespace platform {

class ResourceCache;

/// A sound resource ("sounds/click"), decoded by the audio device that plays it.
class AudioClip {
  public:
    explicit AudioClip(std::string path) : path_(std::move(path)) {}
    virtual ~AudioClip() = default;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

/// The sound back end: numbered channels, one per audio source, each playing one clip at a time at a
/// volume of its own. Main thread only. Clips and channels must be released before the device goes.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    /// Decodes the bytes of a clip file (.ogg, .wav). Throws ResourceError naming `path` on data the
    /// device cannot play.
    virtual std::shared_ptr<AudioClip> decode(const std::string& path, const std::string& data) = 0;

    /// A channel of its own for one source, silent until played; give it back with closeChannel().
    virtual int openChannel() = 0;
    virtual void closeChannel(int channel) = 0;
    /// Plays `clip` from its start on `channel`, cutting off what played there; `loop` repeats it until
    /// stop(). A clip this device did not decode is ignored.
    virtual void play(int channel, const AudioClip& clip, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;
    /// 0 (silent) to 1; applies at once, also to the rest of the sound playing now.
    virtual void setVolume(int channel, float volume) = 0;
    /// The process is leaving: sound stops now and the device closes behind the caller, so the saves
    /// that follow do not wait for it. Must not fail: nothing that may fail runs before those saves. Every
    /// later call changes nothing, and clips decoded later never play.
    virtual void closeInBackground() {}
};

/// Registers the loader of audio clips (.ogg, .wav): the device decodes each file once.
void addAudioClipLoader(ResourceCache& cache, AudioDevice& device);

}  // namespace platform
