#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace platform::sdl {

/// Sound on SDL_mixer: every audio source gets a mixer channel of its own. Headless runs play on SDL's
/// dummy driver. Create it after SdlApp (SDL must be up) and end it before SdlApp ends.
/// Short clips (effects) decode whole on a worker thread each; a clip played before it is ready starts
/// as soon as it is (and counts as playing meanwhile). Long clips (the music loop) are not decoded at
/// all: they stream from their file's bytes on the mixer's one music stream, which the source that
/// played one last holds.
class SdlAudio : public AudioDevice {
  public:
    /// Clip files larger than this stream instead of being decoded whole.
    static constexpr std::size_t kStreamAboveBytes = 64 * 1024;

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
    /// Halts everything and closes the mixer on its own thread (made with the device), once no clip is
    /// being decoded; a clip going away waits for it, since the mixer must not free a clip while it
    /// closes. Only wakes that thread: it cannot fail. Without the thread, the mixer closes with the device.
    void closeInBackground() override;

    /// A clip's decoder thread: about to start, and done (which starts the plays that waited for it).
    void decoding();
    void decoded(const AudioClip& clip);
    /// Returns once a close begun in the background has ended.
    void waitClosed();

  private:
    SdlAudio();
    bool valid(int channel) const { return channel >= 0 && channel < static_cast<int>(volumes_.size()); }
    void stopMusicOf(int channel);

    struct Pending {
        const AudioClip* clip;
        bool loop;
    };
    std::vector<int> free_;       // channels not handed out, the lowest last
    std::vector<float> volumes_;  // per allocated channel, for the music stream when a channel takes it
    int musicChannel_ = -1;       // the channel whose source holds the music stream
    mutable std::mutex mutex_;    // guards pending_, the clips' ready state, decoders_ and closing_
    std::map<int, Pending> pending_;
    int decoders_ = 0;  // decoder threads running
    std::condition_variable decodersDone_;
    bool closing_ = false;  // set on the main thread, which alone reads it without the lock
    std::mutex closerMutex_;
    std::thread closer_;
};

}  // namespace platform::sdl
