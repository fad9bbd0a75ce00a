#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/resource_cache.hpp"

namespace platform::sdl {

namespace {
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

class SdlClip : public AudioClip {
  public:
    SdlClip(std::string path, Mix_Chunk* chunk) : AudioClip(std::move(path)), chunk_(chunk) {}
    ~SdlClip() override { Mix_FreeChunk(chunk_); }
    SdlClip(const SdlClip&) = delete;
    SdlClip& operator=(const SdlClip&) = delete;
    Mix_Chunk* chunk() const { return chunk_; }

  private:
    Mix_Chunk* chunk_;
};
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        *error = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Channels are handed out one per source; none until then.
    Mix_AllocateChannels(0);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudio::decode(const std::string& path, const std::string& data) {
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        throw ResourceError("audio clip \"" + path + "\": " + Mix_GetError());
    return std::make_shared<SdlClip>(path, chunk);
}

int SdlAudio::openChannel() {
    if (!free_.empty()) {
        const int channel = free_.back();
        free_.pop_back();
        return channel;
    }
    channels_ = Mix_AllocateChannels(channels_ + 1);
    return channels_ - 1;
}

void SdlAudio::closeChannel(int channel) {
    if (!valid(channel))
        return;
    Mix_HaltChannel(channel);
    free_.push_back(channel);
}

void SdlAudio::play(int channel, const AudioClip& clip, bool loop) {
    const auto* sdlClip = dynamic_cast<const SdlClip*>(&clip);
    if (!valid(channel) || !sdlClip)
        return;
    Mix_PlayChannel(channel, sdlClip->chunk(), loop ? -1 : 0);
}

void SdlAudio::stop(int channel) {
    if (valid(channel))
        Mix_HaltChannel(channel);
}

bool SdlAudio::isPlaying(int channel) const {
    return valid(channel) && Mix_Playing(channel) != 0;
}

void SdlAudio::setVolume(int channel, float volume) {
    if (!valid(channel))
        return;
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

}  // namespace platform::sdl
