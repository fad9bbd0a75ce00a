#pragma once

#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace platform {
class Renderer;
}

namespace platform::ui {

class RectTransform;
class UiSystem;

/// The root of a tree of widgets drawn over the world. Its rectangle is the screen, measured in
/// reference units: the scale factor (screen pixels per reference unit) compares the screen with the
/// reference resolution by width (matchWidthOrHeight 0), by height (1), or a blend in between. The
/// canvas object's transform is set so that a widget's world position is its pivot in screen pixels.
/// Canvases draw in increasing sortingOrder; the pointer tries the highest first.
///
/// A finger needs a target of about 48 dp whatever the picture's size: a button on show catches presses
/// over its rectangle grown to that size (moved inwards at the screen's and scroll views' edges), but
/// never past halfway to a neighbouring button, so two buttons' hit areas do not overlap.
///
/// A canvas of panels a player must reach on any phone can keep clear of the advert banner (its
/// rectangle is then the screen above the banner's strip) and show its reference rectangle whole (the
/// smaller of the two ratios is the scale, so nothing laid out within the reference resolution falls off
/// a wide or a tall screen).
///
/// Scene data: {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0,
/// "sortingOrder": 0, "clearOfBanner": false, "showWhole": false}; "showWhole" replaces the match.
class Canvas : public Behaviour {
  public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;
    bool clearOfBanner = false;
    bool showWhole = false;

    /// Screen pixels per reference unit for the engine's current screen.
    float scaleFactor() const;
    /// The screen's part the canvas lays out in: pixels, origin bottom-left.
    Rect area() const;

    /// One widget of the last layout, in drawing order (parents before children, siblings in order).
    struct Node {
        RectTransform* rect;
        int parent;   // index of the nearest ancestor node, -1 under the canvas
        Rect screen;  // pixels, origin bottom-left
        Rect clip;    // what scroll views above leave visible, same units
        Vec2 scale;   // lossy scale of the object
        float alpha;  // the groups' opacity above and at this node
        bool interactable;
        bool blocksRaycasts;
    };
    /// The side of the smallest hit area a button gets, in density-independent pixels (160 to the inch).
    static constexpr float kMinHitDp = 48;

    /// Positions every widget for the current screen and records the drawing order.
    void layout();
    const std::vector<Node>& nodes() const { return nodes_; }
    /// The top-most node that catches hits at a screen point (pixels, origin bottom-left), or -1.
    int hitTest(Vec2 point) const;
    /// Where a node catches presses: its screen rectangle, grown for a button on show.
    const Rect& hitArea(int node) const;
    /// The nearest node from `node` up that has a widget handling presses (or drags), or -1.
    int pressHandlerAt(int node) const;
    int dragHandlerAt(int node) const;
    void draw(Renderer& renderer, UiSystem& system) const;

    void configure(const nlohmann::json& fields) override;
    void awake() override;
    ~Canvas() override;

  private:
    struct Frame;
    void layoutChildren(GameObject& object, const Frame& frame);
    /// A graphic that asks for a height of its own (a text fitting its lines) gets it.
    void fitGraphicHeight(RectTransform& rt, Vec2& size) const;
    /// The hit areas, the buttons' on show grown (see the class comment). Made when a press asks, not by
    /// every layout: the screen lays out several times a frame, a press comes seldom.
    void growButtonHits() const;

    UiSystem* system_ = nullptr;
    std::vector<Node> nodes_;
    mutable std::vector<Rect> hits_;  // by node; empty until asked after a layout
    float scale_ = 1;
    Rect screen_;
};

}  // namespace platform::ui
