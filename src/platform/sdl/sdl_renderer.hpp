#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <unordered_map>

#include "platform/renderer.hpp"

namespace platform::sdl {

/// The renderer over SDL_Renderer: accelerated in a window, SDL's software renderer headless. SVG sprites
/// are rasterised by SDL_image at the pixel size they are drawn at and kept as textures (least recently
/// used dropped first).
class SdlRenderer : public Renderer {
public:
    /// Takes over `renderer` (destroyed with this object).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    RectI outputSize() const override;
    void setTarget(RenderTarget* target) override;
    std::unique_ptr<RenderTarget> createTarget(int width, int height) override;
    void setClip(std::optional<RectI> clip) override;
    void clear(Color color) override;
    void fillRect(const Rect& rect, Color color) override;
    void drawSprite(const Sprite& sprite, const Rect& destination, const Rect& source, Color tint) override;
    Image readPixels(const RectI& rect, PixelFormat format) override;
    void present() override;

    SDL_Renderer* native() const { return renderer_; }
    /// Rasterised SVGs kept at most.
    static constexpr std::size_t kTextureBudget = 512;

private:
    struct Key {
        std::uint64_t sprite;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.sprite) ^ (static_cast<std::size_t>(k.width) << 20) ^
                   static_cast<std::size_t>(k.height);
        }
    };
    struct Cached {
        SDL_Texture* texture;
        std::list<Key>::iterator use;
    };
    SDL_Texture* textureFor(const Sprite& sprite, int width, int height);
    SDL_Texture* upload(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Cached, KeyHash> textures_;
    std::list<Key> uses_;  // most recent first
};

}  // namespace platform::sdl
