/*
 * Turns drawing calls into a list that can be compared with another frame's list and, when they
 * differ, issued to the real renderer in the recorded order. A frame starts with reset, which also
 * takes the screen size; recording then only appends, and replay leaves the list as it was.
 */
#include "platform/render/frame_record.hpp"

#include "platform/images/sprite.hpp"

namespace platform {

void FrameRecord::setTarget(RenderTarget* target) {
    // Target changes are missing from the list, so equal lists would no longer prove equal
    // pictures; the flag stays down until reset.
    comparable_ = false;
    renderer_->setTarget(target);
}

std::unique_ptr<RenderTarget> FrameRecord::createTarget(int width, int height) {
    return renderer_->createTarget(width, height);
}

// Clips are kept in line with the draws, since each one affects only the calls after it.
void FrameRecord::setClip(std::optional<RectI> clip) {
    calls_.push_back({Call::Kind::clip, clip, {}, {}, {}});
}

void FrameRecord::clear(Color color) {
    calls_.push_back({Call::Kind::clear, std::nullopt, color, {}, {}});
}

void FrameRecord::fillRect(const Rect& rect, Color color) {
    calls_.push_back({Call::Kind::fill, std::nullopt, color, rect, {}});
}

void FrameRecord::drawSprite(const Sprite& sprite, const Rect& destination, const Rect& source, Color tint) {
    // The pointer serves replay alone and equality uses the id, because a new sprite may be given
    // a dead one's address.
    calls_.push_back({Call::Kind::sprite, std::nullopt, tint, destination, source, &sprite, sprite.id()});
}

void FrameRecord::drawSpriteTurned(const Sprite& sprite, const Rect& destination, float degrees,
                                   bool mirrored, Color tint) {
    calls_.push_back(
        {Call::Kind::turned, std::nullopt, tint, destination, {}, &sprite, sprite.id(), degrees, mirrored});
}

bool FrameRecord::readPixels(const RectI& rect, Image& into) {
    comparable_ = false;
    return renderer_->readPixels(rect, into);
}

void FrameRecord::reset() {
    calls_.clear();
    // Taken once per frame, so a resize makes sameAs false even when the calls are equal.
    size_ = renderer_->outputSize();
    comparable_ = true;
}

void FrameRecord::replay() const {
    for (const Call& c : calls_) {
        switch (c.kind) {
            case Call::Kind::clip:
                renderer_->setClip(c.clip);
                break;
            case Call::Kind::clear:
                renderer_->clear(c.color);
                break;
            case Call::Kind::fill:
                renderer_->fillRect(c.destination, c.color);
                break;
            case Call::Kind::sprite:
                renderer_->drawSprite(*c.sprite, c.destination, c.source, c.color);
                break;
            case Call::Kind::turned:
                renderer_->drawSpriteTurned(*c.sprite, c.destination, c.degrees, c.mirrored, c.color);
                break;
        }
    }
}

bool FrameRecord::sameAs(const FrameRecord& other) const {
    return comparable_ && other.comparable_ && size_.w == other.size_.w && size_.h == other.size_.h &&
           calls_ == other.calls_;
}

}  // namespace platform
