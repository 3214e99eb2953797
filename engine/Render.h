#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

class GameObject;

// What a frame draws, in logical screen pixels (origin bottom-left, y up; the size is
// Input::ScreenSize()). Components build it; a backend draws it; tests may read it.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct DrawQuad {
    SpritePtr sprite;          // null: a solid quad in `color`
    Vector2 corners[4];        // bottom-left, top-left, top-right, bottom-right
    Color color;
    bool flipX = false, flipY = false;
    bool sliced = false;       // nine-slice with sprite->border
    FillMethod fill = FillMethod::None;
    int fillOrigin = 0;        // 0 left/bottom, 1 right/top
    float fillAmount = 1;
    float rotationDeg = 0;     // for the backend's convenience; corners already include it
};

struct DrawTextRun {
    std::string utf8;          // one line piece of one colour
    std::string font;          // font key ("default", "ja", "ru", "zh-Hant")
    int size = 32;
    Vector2 baseline;          // left end of the baseline
    Color color;
};

struct DrawLine {
    std::vector<Vector2> points;
    float width = 2;
    Color color;
};

struct RenderItem {
    enum class Kind { Quad, Text, Line } kind = Kind::Quad;
    // World items are drawn first, ordered by (sortingLayer, sortingOrder, submit order);
    // overlay (UI) items follow, ordered by (canvas order, submit order).
    bool overlay = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Rect clip{};               // non-empty: draw only inside (scroll views)
    DrawQuad quad;
    DrawTextRun text;
    DrawLine line;
    // The object that submitted it, for tests and debugging: read its path through
    // Renderer::OwnerPath (no string is built while a frame is collected).
    const GameObject* owner = nullptr;
};

class RenderList {
public:
    std::vector<RenderItem> items;
    void Clear() { items.clear(); }
};

// Implemented by drawable components; called in hierarchy order for active, enabled ones.
// AddComponent marks the components that draw; the renderer looks at those only when the
// hierarchy changed, and asks no component what it is in the frame.
class Renderable {
public:
    virtual ~Renderable() = default;
    virtual void Submit(RenderList& out) = 0;
};

class Renderer {
public:
    // The frame's Render phase collects into this list and hands it to the backend (if any).
    static const RenderList& LastFrame();
    static void SetBackend(RenderBackend* backend);
    // Collecting costs time; headless runs leave it off unless a test asks.
    static void SetCollect(bool on);
    static void CollectNow();
    // "Root/child/..." of the item's owner while it is still in a live scene, else "".
    static std::string OwnerPath(const RenderItem& item);
};

}  // namespace engine
