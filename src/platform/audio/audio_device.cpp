/*
 * Lets the resource cache load audio clips: the cache reads a file's bytes and the device decodes
 * them. The loader holds the device by reference, so the device must outlive its use.
 */
#include "platform/audio/audio_device.hpp"

#include "platform/files/resource_cache.hpp"

namespace platform {

void addAudioClipLoader(ResourceCache& cache, AudioDevice& device) {
    cache.addLoader<AudioClip>(
        "audio clip", {".ogg", ".wav"},
        [&device](ResourceCache& cache, const std::string& path, const std::filesystem::path& file) {
            return device.decode(path, cache.read(path, file));
        });
}

}  // namespace platform
