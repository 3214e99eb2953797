#pragma once
// Helpers that build UI trees the way an editor would: objects, components and the values set
// on them. A builder reads like the tree it makes:
//
//   UiBuilder ui;
//   auto canvas = ui.Canvas("Canvas");
//   auto bar = ui.Box("TopBar", canvas, kPanelColour).Anchor(Anchor::StretchTop).Height(300);
//   ui.Label("Title", bar, LocKey("商店"), 48).Anchor(Anchor::Top).At(0, -20);
//   ui.Button("Close", bar, "UI/关闭").Anchor(Anchor::TopRight).Size(96, 96).Sound().OnClick([] { ... });
//
// Every node is a RectTransform object; its methods set and return the node so calls chain.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace engine {
class ScrollRect;
}

namespace catcast::scenes {

// Where a node hangs in its parent: a point (anchors and pivot both there) or a stretch along
// one or both axes.
enum class Anchor {
    Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight,
    Stretch,        // fills the parent (see Fill for insets)
    StretchTop,     // full width along the top edge; set its Height
    StretchBottom,  // full width along the bottom edge
    StretchMiddle,  // full width through the middle
    StretchLeft,    // full height along the left edge; set its Width
    StretchRight,
};

// Colours of the placeholder look, shared by the screens.
namespace palette {
inline constexpr engine::Color kText{0.16f, 0.20f, 0.28f, 1};
inline constexpr engine::Color kTextLight{1, 1, 1, 1};
inline constexpr engine::Color kPanel{0.96f, 0.93f, 0.86f, 1};      // cream cards
inline constexpr engine::Color kBar{0.13f, 0.36f, 0.58f, 1};        // top and bottom bars
inline constexpr engine::Color kBarDark{0.09f, 0.25f, 0.42f, 1};
inline constexpr engine::Color kPill{0.05f, 0.16f, 0.30f, 0.75f};   // counter backgrounds
inline constexpr engine::Color kButton{0.98f, 0.68f, 0.20f, 1};     // main action (orange)
inline constexpr engine::Color kButtonBlue{0.25f, 0.62f, 0.92f, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.55f};              // behind pop-ups
inline constexpr engine::Color kSea{0.16f, 0.55f, 0.78f, 1};
}  // namespace palette

class UiNode {
public:
    UiNode() = default;  // empty: build into it before use
    explicit UiNode(engine::GameObject& go) : go_(&go) {}
    explicit operator bool() const { return go_ != nullptr; }

    engine::GameObject& go() const { return *go_; }
    engine::RectTransform& rect() const { return *engine::RectOf(*go_); }
    engine::Transform& transform() const { return go_->transform(); }
    operator engine::GameObject&() const { return *go_; }

    // Placement.
    UiNode& Anchor(scenes::Anchor a);
    UiNode& Pivot(float x, float y);
    UiNode& Size(float w, float h);
    UiNode& Width(float w);
    UiNode& Height(float h);
    UiNode& At(float x, float y);
    // Fills the parent, kept in by the given insets.
    UiNode& Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
    UiNode& Scale(float s);

    // Looks (on the node's Image or Text).
    UiNode& Color(engine::Color c);
    UiNode& Sprite(std::string_view path);
    UiNode& Preserve();            // the image keeps its sprite's proportions
    UiNode& NoRaycast();           // taps go through
    UiNode& FontSize(int size);
    UiNode& Align(engine::TextAnchor a);
    UiNode& BestFit(int minSize, int maxSize);
    UiNode& Overflow();            // the text may run past its box (one-line counters)

    // Behaviour.
    UiNode& OnClick(std::function<void()> fn);  // a wired listener of the node's Button
    UiNode& Sound(bool general = true);         // the click sound (ButtonSoundCtrl)
    UiNode& Hidden();                           // starts inactive
    UiNode& Name(std::string name);

    template <class T, class... A> T& Add(A&&... args) { return go_->AddComponent<T>(std::forward<A>(args)...); }
    template <class T> T& Get() const { return *go_->GetComponent<T>(); }
    template <class T> engine::Ref<T> RefTo() const { return engine::Ref<T>(go_->GetComponent<T>()); }

private:
    engine::GameObject* go_ = nullptr;
};

// A vertically scrolling grid (see UiBuilder::ScrollGrid); place `view`, fill `content`.
struct ScrollGridNodes {
    UiNode view;      // "Scroll View", with the ScrollRect
    UiNode viewport;  // "Viewport", masked
    UiNode content;   // "Content", the grid; as tall as its rows
    engine::GridLayoutGroup& grid;
    engine::ScrollRect& scroll;
};

// Makes the nodes. `parent` may be a node or any UI object.
class UiBuilder {
public:
    // Every node is on the UI layer: the fishing scene tells a touch on the UI from a cast by
    // hits off layer 0.
    static constexpr int kLayer = 5;

    // An empty rectangle on the UI layer; a null parent makes a root (a template's, say).
    static engine::GameObject& Node(const std::string& name, engine::GameObject* parent = nullptr);
    // A root canvas scaled for the 1080 x 2340 reference screen; it grows along the longer side
    // on other screens, so nothing laid out for the reference falls off.
    UiNode Canvas(const std::string& name, int sortingOrder = 0);
    // An empty rectangle filling its parent.
    UiNode Panel(const std::string& name, engine::GameObject& parent);
    // A picture (placeholder art until the image exists); an empty path is a white quad.
    UiNode Image(const std::string& name, engine::GameObject& parent, std::string_view sprite = {});
    // A solid rectangle.
    UiNode Box(const std::string& name, engine::GameObject& parent, engine::Color color);
    // A static label whose text is a localisation key: it shows the current language and
    // follows language changes. Pass the key through LocKey so the table test sees it.
    UiNode Label(const std::string& name, engine::GameObject& parent, std::string_view key, int fontSize = 40,
                 engine::Color color = palette::kText);
    // A text the code sets (numbers, names): shown as given.
    UiNode Text(const std::string& name, engine::GameObject& parent, std::string_view text, int fontSize = 40,
                engine::Color color = palette::kText);
    // A button on a picture, or on a solid colour when the path is empty; `key` (optional) is a
    // localised label filling it. Buttons make no sound of their own: chain Sound() for the
    // click of a wired button (a Ctrl that plays its own leaves it off).
    UiNode Button(const std::string& name, engine::GameObject& parent, std::string_view sprite, std::string_view key = {},
                  int fontSize = 40);
    UiNode ColorButton(const std::string& name, engine::GameObject& parent, engine::Color color, std::string_view key = {},
                       int fontSize = 40);

    // A card of the given size with a title bar across its top: every pop-up and panel card.
    UiNode TitledCard(engine::GameObject& parent, std::string_view titleKey, float w, float h, int titleSize = 56);
    // The "×" in a card's top-right corner; a tap hides `target` (if it still exists).
    UiNode CloseCross(engine::GameObject& card, engine::GameObject& target, engine::Color color = palette::kButton);

    // "Scroll View" (filling `parent` until placed) → masked "Viewport" of `viewportColor` →
    // "Content": a grid of `columns` fixed columns that grows downwards as rows are added.
    ScrollGridNodes ScrollGrid(engine::GameObject& parent, engine::Color viewportColor, engine::Vector2 cellSize,
                               engine::Vector2 spacing, int columns, engine::RectOffset padding,
                               engine::TextAnchor childAlignment = engine::TextAnchor::UpperLeft);

    // Registers the template `path` (a list row, a flying icon): its root, named `name`, is a
    // w x h picture that takes no taps, made on the parent asked for; `fill` gives it its look
    // and content.
    using TemplateFill = std::function<void(UiBuilder& ui, UiNode root)>;
    static void RegisterTemplate(const std::string& path, const std::string& name, float w, float h, TemplateFill fill);

    static engine::SpritePtr LoadSprite(std::string_view path);
};

}  // namespace catcast::scenes
