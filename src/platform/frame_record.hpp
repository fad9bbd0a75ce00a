#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/renderer.hpp"

namespace platform {

/// The drawing calls of one screen frame, kept so the frame can be compared with the one shown before it
/// and drawn only when it differs: a frame with nothing new is neither drawn nor presented. Sprites never
/// change their pixels, so the same calls draw the same frame. Calls it does not keep (another target,
/// reading back) go to `renderer` at once and make the frame count as changed.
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
    void drawSpriteTurned(const Sprite& sprite, const Rect& destination, float degrees, Color tint) override;
    using Renderer::readPixels;
    bool readPixels(const RectI& rect, Image& into) override;
    void present() override {}

    /// Draws the kept calls on the renderer, in order.
    void replay() const;
    /// Whether both frames draw the same pixels on a screen of the same size.
    bool sameAs(const FrameRecord& other) const;

  private:
    struct Call {
        enum class Kind { clip, clear, fill, sprite, turned } kind;
        std::optional<RectI> clip;
        Color color;
        Rect destination, source;
        std::shared_ptr<const Sprite> sprite;
        float degrees = 0;
        bool operator==(const Call&) const = default;
    };

    Renderer* renderer_;
    RectI size_ = renderer_->outputSize();
    std::vector<Call> calls_;
    bool comparable_ = true;
};

}  // namespace platform
