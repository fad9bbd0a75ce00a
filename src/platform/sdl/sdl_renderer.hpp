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
    void drawSpriteTurned(const Sprite& sprite, const Rect& destination, float degrees, Color tint) override;
    using Renderer::readPixels;
    bool readPixels(const RectI& rect, Image& into) override;
    void present() override;

    SDL_Renderer* native() const { return renderer_; }
    /// Rasterised SVGs kept at most.
    static constexpr std::size_t kTextureBudget = 512;

private:
    static constexpr std::uint32_t kUntinted = 0xFFFFFFFFu;
    void copySprite(const Sprite& sprite, const Rect& dst, const Rect& source, Color tint, float degrees);
    struct Key {
        std::uint64_t sprite;  // 0: a plain fill
        int width, height;
        std::uint32_t tint;  // RGBA bytes the pixels were multiplied by
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.sprite) ^ (static_cast<std::size_t>(k.width) << 20) ^
                   static_cast<std::size_t>(k.height) ^ (static_cast<std::size_t>(k.tint) << 32);
        }
    };
    struct Cached {
        SDL_Texture* texture;
        SDL_Surface* pixels;  // a rasterised SVG, kept by the software renderer to make tinted copies
        std::list<Key>::iterator use;
    };
    SDL_Texture* textureFor(const Sprite& sprite, int width, int height);
    // SDL's software renderer blends tinted copies and translucent fills pixel by pixel, ten times
    // slower than plain copies: it draws copies with the tint already in their pixels instead.
    SDL_Texture* tintedFor(const Sprite& sprite, int width, int height, Color tint);
    SDL_Texture* fillFor(int width, int height, Color color);
    SDL_Texture* remember(const Key& key, SDL_Surface* surface, bool keepPixels);
    SDL_Texture* upload(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::unordered_map<Key, Cached, KeyHash> textures_;
    std::list<Key> uses_;  // most recent first
};

}  // namespace platform::sdl
