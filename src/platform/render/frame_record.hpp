#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/renderer.hpp"

namespace platform {

/// The drawing calls of one screen frame, kept so the frame can be compared with the one shown before it
/// and drawn only when it differs: a frame with nothing new is neither drawn nor presented. Sprites never
/// change their pixels and their ids are never reused, so the same calls draw the same frame. Calls it
/// does not keep (another target, reading back) go to `renderer` at once and make the frame count as
/// changed. The sprites are not held: a frame is replayed while its sprites are still drawn.
class FrameRecord : public Renderer {
  public:
    explicit FrameRecord(Renderer& renderer) : renderer_(&renderer) {}

    RectI outputSize() const override { return renderer_->outputSize(); }
    void setTarget(RenderTarget* target) override;
    std::unique_ptr<RenderTarget> createTarget(int width, int height) override;
    void setClip(std::optional<RectI> clip) override;
    void clear(Color color) override;
    void fillRect(const Rect& rect, Color color) override;
    void drawSprite(const Sprite& sprite, const Rect& destination, const Rect& source, Color tint) override;
    void drawSpriteTurned(const Sprite& sprite, const Rect& destination, float degrees, bool mirrored,
                          Color tint) override;
    /// Not part of the frame: goes to `renderer` at once.
    void prepareSprite(const Sprite& sprite, const Rect& destination, const Rect& source) override {
        renderer_->prepareSprite(sprite, destination, source);
    }
    bool takePrepared(double seconds) override { return renderer_->takePrepared(seconds); }
    using Renderer::readPixels;
    bool readPixels(const RectI& rect, Image& into) override;
    void present() override {}

    /// Starts a new frame, keeping the memory of the last.
    void reset();
    /// Draws the kept calls on the renderer, in order, while the sprites drawn are alive.
    void replay() const;
    /// Whether both frames draw the same pixels on a screen of the same size.
    bool sameAs(const FrameRecord& other) const;

  private:
    struct Call {
        enum class Kind { clip, clear, fill, sprite, turned } kind;
        std::optional<RectI> clip;
        Color color;
        Rect destination, source;
        const Sprite* sprite = nullptr;
        std::uint64_t spriteId = 0;
        float degrees = 0;
        bool mirrored = false;
        bool operator==(const Call& o) const {
            return kind == o.kind && clip == o.clip && color == o.color && destination == o.destination &&
                   source == o.source && spriteId == o.spriteId && degrees == o.degrees &&
                   mirrored == o.mirrored;
        }
    };

    Renderer* renderer_;
    RectI size_ = renderer_->outputSize();
    std::vector<Call> calls_;
    bool comparable_ = true;
};

}  // namespace platform
