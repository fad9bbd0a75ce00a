#include "platform/sdl/sdl_renderer.hpp"

#include <SDL_image.h>

#include <cmath>

#include "platform/log.hpp"
#include "platform/sprite.hpp"

namespace platform::sdl {

namespace {
class SdlTarget : public RenderTarget {
public:
    SdlTarget(SDL_Texture* texture, int w, int h) : texture_(texture), w_(w), h_(h) {}
    ~SdlTarget() override { SDL_DestroyTexture(texture_); }
    int width() const override { return w_; }
    int height() const override { return h_; }
    SDL_Texture* texture() const { return texture_; }

private:
    SDL_Texture* texture_;
    int w_, h_;
};

Uint32 sdlFormat(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGB24:
            return SDL_PIXELFORMAT_RGB24;
        case PixelFormat::RGBA32:
            return SDL_PIXELFORMAT_ABGR8888;
        case PixelFormat::BGRA32:
            return SDL_PIXELFORMAT_ARGB8888;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

std::uint32_t packRgba(Color c) {
    return static_cast<std::uint32_t>(toByte(c.r)) << 24 | static_cast<std::uint32_t>(toByte(c.g)) << 16 |
           static_cast<std::uint32_t>(toByte(c.b)) << 8 | toByte(c.a);
}

void setColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawColor(r, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, cached] : textures_) {
        SDL_DestroyTexture(cached.texture);
        if (cached.pixels) SDL_FreeSurface(cached.pixels);
    }
    SDL_DestroyRenderer(renderer_);
}

RectI SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {0, 0, w, h};
}

void SdlRenderer::setTarget(RenderTarget* target) {
    SDL_SetRenderTarget(renderer_, target ? static_cast<SdlTarget*>(target)->texture() : nullptr);
}

std::unique_ptr<RenderTarget> SdlRenderer::createTarget(int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::info(std::string("Cannot create a render target: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlTarget>(t, width, height);
}

void SdlRenderer::setClip(std::optional<RectI> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::clear(Color color) {
    setColor(renderer_, color);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::fillRect(const Rect& rect, Color color) {
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    // An opaque fill needs no blending, and SDL's software renderer blends a fill pixel by pixel.
    const bool opaque = toByte(color.a) == 255;
    if (software_ && !opaque && toByte(color.a) > 0) {
        const int w = static_cast<int>(std::lround(rect.w)), h = static_cast<int>(std::lround(rect.h));
        if (w <= 0 || h <= 0) return;
        if (SDL_Texture* t = fillFor(w, h, color)) {
            SDL_RenderCopyF(renderer_, t, nullptr, &r);
            return;
        }
    }
    setColor(renderer_, color);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &r);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderer::upload(SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* SdlRenderer::remember(const Key& key, SDL_Surface* surface, bool keepPixels) {
    SDL_Texture* texture = upload(surface);
    if (!texture || !keepPixels) SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    uses_.push_front(key);
    textures_.emplace(key, Cached{texture, keepPixels ? surface : nullptr, uses_.begin()});
    while (textures_.size() > kTextureBudget) {
        auto old = textures_.find(uses_.back());
        SDL_DestroyTexture(old->second.texture);
        if (old->second.pixels) SDL_FreeSurface(old->second.pixels);
        textures_.erase(old);
        uses_.pop_back();
    }
    return texture;
}

SDL_Texture* SdlRenderer::fillFor(int width, int height, Color color) {
    const Key key{0, width, height, packRgba(color)};
    if (auto it = textures_.find(key); it != textures_.end()) {
        uses_.splice(uses_.begin(), uses_, it->second.use);
        return it->second.texture;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)));
    return remember(key, surface, false);
}

SDL_Texture* SdlRenderer::tintedFor(const Sprite& sprite, int width, int height, Color tint) {
    const bool svg = sprite.source() == Sprite::Source::svg;
    const std::uint32_t t[4] = {toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a)};
    const Key key{sprite.id(), svg ? width : 0, svg ? height : 0, packRgba(tint)};
    if (auto it = textures_.find(key); it != textures_.end()) {
        uses_.splice(uses_.begin(), uses_, it->second.use);
        return it->second.texture;
    }
    // The untinted pixels: the SVG's raster, kept with its texture, or the bitmap itself.
    SDL_Surface* base = nullptr;
    if (svg) {
        if (!textureFor(sprite, width, height)) return nullptr;
        base = textures_.at(Key{sprite.id(), width, height, kUntinted}).pixels;
    } else {
        const Image& image = *sprite.image();
        const int bpp = image.format == PixelFormat::RGB24 ? 3 : 4;
        base = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                  image.height, bpp * 8, image.width * bpp, sdlFormat(image.format));
    }
    SDL_Surface* tinted = base ? SDL_ConvertSurfaceFormat(base, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (!svg && base) SDL_FreeSurface(base);
    if (!tinted) return nullptr;
    SDL_LockSurface(tinted);
    for (int y = 0; y < tinted->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(tinted->pixels) + y * tinted->pitch);
        for (int x = 0; x < tinted->w; ++x) {
            const std::uint32_t p = row[x];
            row[x] = ((p >> 24) * t[3] / 255) << 24 | ((p >> 16 & 0xFF) * t[0] / 255) << 16 |
                     ((p >> 8 & 0xFF) * t[1] / 255) << 8 | (p & 0xFF) * t[2] / 255;
        }
    }
    SDL_UnlockSurface(tinted);
    return remember(key, tinted, false);
}

SDL_Texture* SdlRenderer::textureFor(const Sprite& sprite, int width, int height) {
    // Bitmaps are uploaded once at their own size; SVGs are rasterised per drawn size.
    const Key key = sprite.source() == Sprite::Source::bitmap ? Key{sprite.id(), 0, 0, kUntinted}
                                                              : Key{sprite.id(), width, height, kUntinted};
    if (auto it = textures_.find(key); it != textures_.end()) {
        uses_.splice(uses_.begin(), uses_, it->second.use);
        return it->second.texture;
    }
    SDL_Surface* surface = nullptr;
    if (sprite.source() == Sprite::Source::svg) {
        SDL_RWops* rw = SDL_RWFromConstMem(sprite.svg().data(), static_cast<int>(sprite.svg().size()));
        surface = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
    } else {
        const Image& image = *sprite.image();
        const int bpp = image.format == PixelFormat::RGB24 ? 3 : 4;
        surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                     image.height, bpp * 8, image.width * bpp,
                                                     sdlFormat(image.format));
    }
    if (!surface) {
        Log::info("Cannot rasterise sprite \"" + sprite.path() + "\": " + SDL_GetError());
        return nullptr;
    }
    return remember(key, surface, software_ && sprite.source() == Sprite::Source::svg);
}

void SdlRenderer::drawSprite(const Sprite& sprite, const Rect& dst, const Rect& source, Color tint) {
    copySprite(sprite, dst, source, tint, 0);
}

void SdlRenderer::drawSpriteTurned(const Sprite& sprite, const Rect& dst, float degrees, Color tint) {
    copySprite(sprite, dst, {0, 0, 1, 1}, tint, degrees);
}

void SdlRenderer::copySprite(const Sprite& sprite, const Rect& dst, const Rect& source, Color tint, float degrees) {
    if (dst.w <= 0 || dst.h <= 0) return;
    // The raster covers the whole sprite at the scale of this draw, so partial (tiled) draws stay sharp.
    const int fullW = std::max(1, static_cast<int>(std::lround(dst.w / std::max(source.w, 1e-4f))));
    const int fullH = std::max(1, static_cast<int>(std::lround(dst.h / std::max(source.h, 1e-4f))));
    const bool tinted = software_ && packRgba(tint) != kUntinted;
    SDL_Texture* texture = tinted ? tintedFor(sprite, fullW, fullH, tint) : textureFor(sprite, fullW, fullH);
    if (!texture) return;
    if (tinted) tint = Color::white();
    SDL_Rect src;
    if (sprite.source() == Sprite::Source::bitmap) {
        const RectI r = sprite.rect();
        src = {r.x + static_cast<int>(source.x * r.w), r.y + static_cast<int>(source.y * r.h),
               std::max(1, static_cast<int>(std::lround(source.w * r.w))),
               std::max(1, static_cast<int>(std::lround(source.h * r.h)))};
    } else {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        src = {static_cast<int>(source.x * tw), static_cast<int>(source.y * th),
               std::max(1, static_cast<int>(std::lround(source.w * tw))),
               std::max(1, static_cast<int>(std::lround(source.h * th)))};
    }
    SDL_SetTextureColorMod(texture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(texture, toByte(tint.a));
    const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    if (degrees == 0)
        SDL_RenderCopyF(renderer_, texture, &src, &d);
    else
        SDL_RenderCopyExF(renderer_, texture, &src, &d, degrees, nullptr, SDL_FLIP_NONE);
}

bool SdlRenderer::readPixels(const RectI& rect, Image& into) {
    if (!into.wellFormed() || into.empty() || into.width != rect.w || into.height != rect.h) {
        Log::info("Cannot read back pixels: the picture is not " + std::to_string(rect.w) + " x " +
                  std::to_string(rect.h));
        return false;
    }
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    if (SDL_RenderReadPixels(renderer_, &r, sdlFormat(into.format), into.pixels.data(), into.stride()) != 0) {
        Log::info(std::string("Cannot read back pixels: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlRenderer::present() { SDL_RenderPresent(renderer_); }

}  // namespace platform::sdl
