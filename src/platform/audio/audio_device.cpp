#include "platform/audio/audio_device.hpp"

#include "platform/resource_cache.hpp"

namespace platform {

void addAudioClipLoader(ResourceCache& cache, AudioDevice& device) {
    cache.addLoader<AudioClip>(
        "audio clip", {".ogg", ".wav"},
        [&device](ResourceCache&, const std::string& path, const std::filesystem::path& file) {
            auto data = readFile(file);
            if (!data)
                throw ResourceError("audio clip \"" + path + "\": cannot read " + file.string());
            return device.decode(path, *data);
        });
}

}  // namespace platform
