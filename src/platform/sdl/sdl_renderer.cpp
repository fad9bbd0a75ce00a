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

void setColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawColor(r, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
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
    setColor(renderer_, color);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

SDL_Texture* SdlRenderer::upload(SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* SdlRenderer::textureFor(const Sprite& sprite, int width, int height) {
    // Bitmaps are uploaded once at their own size; SVGs are rasterised per drawn size.
    const Key key = sprite.source() == Sprite::Source::bitmap ? Key{sprite.id(), 0, 0}
                                                              : Key{sprite.id(), width, height};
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
    SDL_Texture* texture = upload(surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    uses_.push_front(key);
    textures_.emplace(key, Cached{texture, uses_.begin()});
    while (textures_.size() > kTextureBudget) {
        auto old = textures_.find(uses_.back());
        SDL_DestroyTexture(old->second.texture);
        textures_.erase(old);
        uses_.pop_back();
    }
    return texture;
}

void SdlRenderer::drawSprite(const Sprite& sprite, const Rect& dst, const Rect& source, Color tint) {
    if (dst.w <= 0 || dst.h <= 0) return;
    // The raster covers the whole sprite at the scale of this draw, so partial (tiled) draws stay sharp.
    const int fullW = std::max(1, static_cast<int>(std::lround(dst.w / std::max(source.w, 1e-4f))));
    const int fullH = std::max(1, static_cast<int>(std::lround(dst.h / std::max(source.h, 1e-4f))));
    SDL_Texture* texture = textureFor(sprite, fullW, fullH);
    if (!texture) return;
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
    SDL_RenderCopyF(renderer_, texture, &src, &d);
}

Image SdlRenderer::readPixels(const RectI& rect, PixelFormat format) {
    Image image(rect.w, rect.h, format);
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    const int pitch = rect.w * (format == PixelFormat::RGB24 ? 3 : 4);
    if (SDL_RenderReadPixels(renderer_, &r, sdlFormat(format), image.pixels.data(), pitch) != 0)
        Log::info(std::string("Cannot read back pixels: ") + SDL_GetError());
    return image;
}

void SdlRenderer::present() { SDL_RenderPresent(renderer_); }

}  // namespace platform::sdl
