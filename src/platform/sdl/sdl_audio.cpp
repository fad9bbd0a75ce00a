#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/files/resource_cache.hpp"
#include "platform/os/log.hpp"
#include "platform/threads/worker_pool.hpp"

namespace platform::sdl {

namespace {
// Every sound of the game is mono at 22 050 Hz (tools/make-sounds): mixed as it is, nothing is resampled
// or doubled, and the music sounds as it was made.
constexpr int kRate = 22050;
constexpr int kOutputChannels = 1;
// 11.6 ms a buffer, 86 mixer wake-ups a second while anything plays (the music at rest, so the whole
// process stays near 100 a second); closing the device waits for the last buffer, so a long one holds up
// every exit.
constexpr int kBufferFrames = 256;
// The game has four sources; all its channels exist before the first clip decodes, since growing the
// mixer's channels later takes the audio lock while decoders run.
constexpr int kChannels = 8;

// The containers the mixer reads: anything else is refused at once, before the worker starts.
bool looksLikeSound(const std::string& data) {
    return data.size() >= 12 && (data.compare(0, 4, "OggS") == 0 ||
                                 (data.compare(0, 4, "RIFF") == 0 && data.compare(8, 4, "WAVE") == 0));
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
}  // namespace

class SdlClip : public AudioClip {
  public:
    /// A long clip streams: it opens its music stream now and decodes only while it plays. A short one
    /// starts decoding `data` on the worker pool; `device` hears when it is done.
    SdlClip(std::string path, std::string data, SdlAudio& device)
        : AudioClip(std::move(path)), data_(std::move(data)), device_(device) {
        if (data_.size() > SdlAudio::kStreamAboveBytes) {
            SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
            music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
            if (!music_)
                throw ResourceError("audio clip \"" + this->path() + "\": " + Mix_GetError());
            ready = true;
            return;
        }
        device.decoding();
        decoder_ = WorkerPool::shared().run([this, &device] {
            SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
            chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!chunk_)
                error_ = Mix_GetError();  // the log is the main thread's: play() reports it
            device.decoded(*this);
        });
    }
    ~SdlClip() override {
        if (decoder_.valid())
            decoder_.wait();
        device_.waitClosed();
        if (chunk_)
            Mix_FreeChunk(chunk_);
        if (music_)
            Mix_FreeMusic(music_);  // halts it if it is the one playing
    }
    SdlClip(const SdlClip&) = delete;
    SdlClip& operator=(const SdlClip&) = delete;

    /// Read under the device's lock: set by the worker before it reports.
    bool ready = false;
    Mix_Chunk* chunk() const { return chunk_; }
    /// Set for a streamed clip, which plays on the mixer's music stream.
    Mix_Music* music() const { return music_; }
    /// Once ready: why the data did not decode, empty if it did.
    const std::string& error() const { return error_; }

  private:
    std::string data_;  // a streamed clip reads from it as it plays
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    std::string error_;
    SdlAudio& device_;
    std::future<void> decoder_;
};

std::unique_ptr<SdlAudio> SdlAudio::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        *error = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::SdlAudio() {
    Mix_AllocateChannels(kChannels);
    volumes_.assign(kChannels, 1.0f);
    for (int c = kChannels - 1; c >= 0; --c) free_.push_back(c);
    // The thread that closes the device is had now, while one can be: at the way out, where the saves
    // must not wait for the device, asking it to close cannot fail.
    try {
        closer_ = std::thread([this] {
            {
                std::unique_lock lock(mutex_);
                decodersDone_.wait(lock, [&] { return closing_ && decoders_ == 0; });
            }
            Mix_HaltMusic();
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
        });
    } catch (const std::system_error& e) {
        Log::info(std::string("The sound device will close in place at the end: ") + e.what());
    }
}

SdlAudio::~SdlAudio() {
    closeInBackground();
    if (closer_.joinable())
        waitClosed();
    else
        Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudio::decode(const std::string& path, const std::string& data) {
    if (!looksLikeSound(data))
        throw ResourceError("audio clip \"" + path + "\": not an OGG or WAV file");
    // The mixer is closing: a clip that plays nothing, as without a device.
    if (closing_)
        return std::make_shared<AudioClip>(path);
    return std::make_shared<SdlClip>(path, data, *this);
}

void SdlAudio::closeInBackground() {
    {
        std::lock_guard lock(mutex_);
        if (closing_)
            return;
        closing_ = true;
        pending_.clear();
    }
    decodersDone_.notify_all();
    // Without its thread the device still goes quiet now; it closes with this object.
    if (!closer_.joinable()) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
}

void SdlAudio::waitClosed() {
    if (!closing_)
        return;
    std::lock_guard lock(closerMutex_);
    if (closer_.joinable())
        closer_.join();
}

void SdlAudio::decoding() {
    std::lock_guard lock(mutex_);
    ++decoders_;
}

void SdlAudio::decoded(const AudioClip& clip) {
    std::lock_guard lock(mutex_);
    auto& sdlClip = const_cast<SdlClip&>(static_cast<const SdlClip&>(clip));
    sdlClip.ready = true;
    if (--decoders_ == 0)
        decodersDone_.notify_all();
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.clip != &clip) {
            ++it;
            continue;
        }
        if (sdlClip.chunk())
            Mix_PlayChannel(it->first, sdlClip.chunk(), it->second.loop ? -1 : 0);
        it = pending_.erase(it);
    }
}

int SdlAudio::openChannel() {
    if (closing_)
        return -1;
    if (free_.empty()) {
        // More sources than the channels made up front: double them, rarely.
        const int had = static_cast<int>(volumes_.size());
        const int now = Mix_AllocateChannels(had * 2);
        volumes_.resize(static_cast<std::size_t>(now), 1.0f);
        for (int c = now - 1; c >= had; --c) free_.push_back(c);
    }
    const int channel = free_.back();
    free_.pop_back();
    volumes_[static_cast<std::size_t>(channel)] = 1.0f;
    Mix_Volume(channel, MIX_MAX_VOLUME);
    return channel;
}

void SdlAudio::closeChannel(int channel) {
    if (closing_ || !valid(channel))
        return;
    stop(channel);
    free_.push_back(channel);
}

void SdlAudio::stopMusicOf(int channel) {
    if (musicChannel_ != channel)
        return;
    Mix_HaltMusic();
    musicChannel_ = -1;
}

void SdlAudio::play(int channel, const AudioClip& clip, bool loop) {
    const auto* sdlClip = dynamic_cast<const SdlClip*>(&clip);
    if (closing_ || !valid(channel) || !sdlClip)
        return;
    std::lock_guard lock(mutex_);
    pending_.erase(channel);
    if (Mix_Music* music = sdlClip->music()) {
        Mix_HaltChannel(channel);
        musicChannel_ = channel;
        Mix_VolumeMusic(mixerVolume(volumes_[static_cast<std::size_t>(channel)]));
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
            Log::info("Audio clip \"" + sdlClip->path() + "\" cannot be played: " + Mix_GetError());
        return;
    }
    stopMusicOf(channel);
    if (!sdlClip->ready) {
        Mix_HaltChannel(channel);
        pending_[channel] = {sdlClip, loop};
    } else if (sdlClip->chunk()) {
        Mix_PlayChannel(channel, sdlClip->chunk(), loop ? -1 : 0);
    } else {
        Log::info("Audio clip \"" + sdlClip->path() + "\" cannot be played: " + sdlClip->error());
    }
}

void SdlAudio::stop(int channel) {
    if (closing_ || !valid(channel))
        return;
    std::lock_guard lock(mutex_);
    pending_.erase(channel);
    stopMusicOf(channel);
    Mix_HaltChannel(channel);
}

bool SdlAudio::isPlaying(int channel) const {
    if (closing_ || !valid(channel))
        return false;
    if (musicChannel_ == channel)
        return Mix_PlayingMusic() != 0;
    std::lock_guard lock(mutex_);
    return pending_.contains(channel) || Mix_Playing(channel) != 0;
}

void SdlAudio::setVolume(int channel, float volume) {
    if (closing_ || !valid(channel))
        return;
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    volumes_[static_cast<std::size_t>(channel)] = v;
    Mix_Volume(channel, mixerVolume(v));
    if (musicChannel_ == channel)
        Mix_VolumeMusic(mixerVolume(v));
}

}  // namespace platform::sdl
