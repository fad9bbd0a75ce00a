/*
 * Turns resource files into the typed objects that callers ask the cache for: sprites, sprite
 * sheets, object templates and plain text. addStandardLoaders() ties each type to its loader
 * function, and each loader gets its bytes through cache.read(). The sheet and template loaders
 * share parseJson(), and a sheet loads its sprites back through the same cache. Content that these
 * functions reject is thrown as a ResourceError naming the resource path.
 */
#include "platform/scene/standard_loaders.hpp"

#include <nlohmann/json.hpp>

#include "platform/images/png_codec.hpp"
#include "platform/images/sprite.hpp"
#include "platform/scene/object_template.hpp"

namespace platform {

namespace {
// The read stays outside the try, so whatever cache.read() throws passes on unchanged; only JSON
// errors are reworded to name the resource and file.
nlohmann::json parseJson(ResourceCache& cache, const std::string& path, const std::filesystem::path& file) {
    const std::string text = cache.read(path, file);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ResourceError("resource \"" + path + "\": " + file.filename().string() + " is not valid JSON (" +
                            e.what() + ")");
    }
}

std::shared_ptr<Sprite> loadSprite(ResourceCache& cache, const std::string& path,
                                   const std::filesystem::path& file) {
    std::string data = cache.read(path, file);
    if (file.extension() == ".svg") return Sprite::fromSvg(path, std::move(data));
    std::string error;
    auto image = decodePng(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), &error);
    if (!image) throw ResourceError("sprite \"" + path + "\": " + error);
    auto shared = std::make_shared<const Image>(std::move(*image));
    // Takes the size while `shared` still owns the image: the call below moves the pointer away
    // and leaves it null.
    const RectI rect{0, 0, shared->width, shared->height};
    return Sprite::fromImage(path, std::move(shared), rect);
}

std::shared_ptr<SpriteSheet> loadSheet(ResourceCache& cache, const std::string& path,
                                       const std::filesystem::path& file) {
    const nlohmann::json j = parseJson(cache, path, file);
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array())
        throw ResourceError("sprite sheet \"" + path + "\": expected {\"sprites\": [...]}");
    auto sheet = std::make_shared<SpriteSheet>();
    const auto& entries = j["sprites"];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        auto field = [&](const char* name) -> const std::string& {
            // An entry that is no object yields end(), so it gets the same error as a missing or
            // non-string field. For {"sprites": [5]} the message says entry 0, field "name".
            const auto f = entry.is_object() ? entry.find(name) : entry.end();
            if (f == entry.end() || !f->is_string())
                throw ResourceError("sprite sheet \"" + path + "\" (" + file.filename().string() + "): entry " +
                                    std::to_string(i) + ": field \"" + name + "\" must be a string");
            // The reference points into `j`, which outlives the loop, so no string is copied here.
            return f->get_ref<const std::string&>();
        };
        const std::string& name = field("name");
        // A sprite that fails to load throws out of the loop, and the partly filled sheet is
        // dropped.
        sheet->sprites.push_back({name, cache.load<Sprite>(field("sprite"))});
    }
    return sheet;
}

std::shared_ptr<ObjectTemplate> loadTemplate(ResourceCache& cache, const std::string& path,
                                             const std::filesystem::path& file) {
    nlohmann::json j = parseJson(cache, path, file);
    if (!j.is_object()) throw ResourceError("template \"" + path + "\": expected an object description");
    return std::make_shared<ObjectTemplate>(ObjectTemplate{path, std::move(j)});
}

std::shared_ptr<TextResource> loadText(ResourceCache& cache, const std::string& path, const std::filesystem::path& file) {
    return std::make_shared<TextResource>(TextResource{cache.read(path, file)});
}
}  // namespace

// Three types accept .json, so the type asked for, not the extension alone, has to decide which
// loader runs.
void addStandardLoaders(ResourceCache& cache) {
    cache.addLoader<Sprite>("sprite", {".svg", ".png"}, loadSprite);
    cache.addLoader<SpriteSheet>("sprite sheet", {".json"}, loadSheet);
    cache.addLoader<ObjectTemplate>("template", {".json"}, loadTemplate);
    cache.addLoader<TextResource>("text", {".xml", ".txt", ".json"}, loadText);
}

}  // namespace platform
