#pragma once

#include <memory>
#include <optional>

#include "platform/images/image.hpp"
#include "platform/math/math.hpp"

namespace platform {

class Sprite;

/// An off-screen picture the renderer can draw into and read back.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

/// What game-facing code asks of the graphics back end. Coordinates are pixels of the current target
/// with the origin at the top-left. Main thread only.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Size in pixels of the screen (the window's drawable area, or the headless surface).
    virtual RectI outputSize() const = 0;
    /// Draws into `target` from now on; nullptr draws to the screen.
    virtual void setTarget(RenderTarget* target) = 0;
    virtual std::unique_ptr<RenderTarget> createTarget(int width, int height) = 0;
    /// Limits drawing to `clip` (pixels of the current target); nullopt lifts the limit.
    virtual void setClip(std::optional<RectI> clip) = 0;
    virtual void clear(Color color) = 0;
    virtual void fillRect(const Rect& rect, Color color) = 0;
    /// Draws the part `source` (fractions of the sprite, 0..1, top-left origin) of `sprite` stretched over
    /// `destination`, tinted. SVG sprites are rasterised at the destination's size.
    virtual void drawSprite(const Sprite& sprite, const Rect& destination, const Rect& source, Color tint) = 0;
    /// Draws the whole sprite over `destination`, mirrored left to right when `mirrored`, turned by
    /// `degrees` clockwise on the screen about the destination's centre. Back ends that cannot turn or
    /// mirror pictures draw it upright as it is.
    virtual void drawSpriteTurned(const Sprite& sprite, const Rect& destination, float degrees, bool mirrored,
                                  Color tint) {
        (void)degrees;
        (void)mirrored;
        drawSprite(sprite, destination, {0, 0, 1, 1}, tint);
    }
    /// Makes ahead what drawing the part `source` of `sprite` over `destination` on the screen will need
    /// (an SVG's raster at that size) without drawing it, so that draw finds it made. The making runs
    /// behind the frames and takePrepared brings it in; back ends that make nothing ahead ignore this.
    virtual void prepareSprite(const Sprite& sprite, const Rect& destination, const Rect& source) {
        (void)sprite;
        (void)destination;
        (void)source;
    }
    /// Between frames: brings in what was made ahead and is ready, as much as is expected to take
    /// `seconds` at most. Whether anything made ahead is still to come or to be brought in.
    virtual bool takePrepared(double seconds) {
        (void)seconds;
        return false;
    }
    /// Reads the pixels of `rect` of the current target into `into`, which must be a well-formed picture
    /// of the rectangle's size; its format is the one read. False (and `into` unspecified) when the
    /// back end cannot read them. Reusing one picture spares a fresh 10 MB buffer per capture.
    virtual bool readPixels(const RectI& rect, Image& into) = 0;
    /// Reads the pixels of `rect` of the current target into a new image of the given format.
    Image readPixels(const RectI& rect, PixelFormat format);
    /// Shows the finished frame (a no-op off screen).
    virtual void present() = 0;
    /// Waits for the work left behind the frames (rasters still to be kept on disk), as a player who
    /// lingers gives it time to finish; the exit does not wait for it.
    virtual void finishBackgroundWork() {}
    /// The process is leaving: no new work behind the frames; what is left goes on while the way out
    /// runs, and stops where it stands when the renderer goes (rasters not kept by then are made again
    /// on a later start). Does not wait. Cannot fail.
    virtual void stopBackgroundWork() {}
    /// On the way out, once the rest of it needs no more threads (the saves are done): the work left
    /// may take more of them in the time that is left.
    virtual void backgroundWorkAlone() {}
};

/// A renderer that draws nothing: game tests and the frame loop benchmark run on it.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(int width = 1920, int height = 1080) : size_{0, 0, width, height} {}
    RectI outputSize() const override { return size_; }
    void setTarget(RenderTarget* target) override { target_ = target; }
    std::unique_ptr<RenderTarget> createTarget(int width, int height) override;
    void setClip(std::optional<RectI>) override {}
    void clear(Color) override {}
    void fillRect(const Rect&, Color) override {}
    void drawSprite(const Sprite&, const Rect&, const Rect&, Color) override {}
    using Renderer::readPixels;
    /// Black.
    bool readPixels(const RectI& rect, Image& into) override;
    void present() override {}

private:
    RectI size_;
    RenderTarget* target_ = nullptr;
};

}  // namespace platform
