/*
 * Implements the chained setters of UiNode and the UiBuilder functions that create the nodes they
 * work on. Node makes the bare object on the UI layer; Panel, Image and Text build on it, and Box,
 * Label, Button and ColorButton build on those, up to whole cards and scrolling grids. A UiNode is
 * just a pointer to its object, so copies act on the same object. Order matters in a chain: Anchor
 * resets pivot and position, so Pivot and At belong after it.
 */
#include "scenes/UiBuilder.h"

#include "core/services/ButtonSoundCtrl.h"
#include "core/services/LocalizationCtrl.h"
#include "engine/Canvas.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"

namespace catcast::scenes {
using engine::Vector2;

// Sets anchors and pivot together, then puts the node at offset 0 from its new place. Because the
// pivot sits on the anchored edge or corner, At is an inset from there: TopRight with At(-10, -10)
// leaves 10 units to the top and right edges. A size set earlier survives, except along a
// stretched axis.
UiNode& UiNode::Anchor(scenes::Anchor a) {
    auto& r = rect();
    auto point = [&](float x, float y) {
        r.SetAnchors({x, y}, {x, y});
        r.SetPivot({x, y});
    };
    // Read before the anchors change and written back after the switch. A stretched axis is
    // zeroed, which means exactly the parent's extent: Size(300, 120) followed by StretchTop keeps
    // the 120 and drops the 300.
    Vector2 size = r.sizeDelta();
    switch (a) {
        case Anchor::Center: point(0.5f, 0.5f); break;
        case Anchor::Top: point(0.5f, 1); break;
        case Anchor::Bottom: point(0.5f, 0); break;
        case Anchor::Left: point(0, 0.5f); break;
        case Anchor::Right: point(1, 0.5f); break;
        case Anchor::TopLeft: point(0, 1); break;
        case Anchor::TopRight: point(1, 1); break;
        case Anchor::BottomLeft: point(0, 0); break;
        case Anchor::BottomRight: point(1, 0); break;
        case Anchor::Stretch:
            r.SetAnchors({0, 0}, {1, 1});
            r.SetPivot({0.5f, 0.5f});
            size = {0, 0};
            break;
        case Anchor::StretchTop:
            r.SetAnchors({0, 1}, {1, 1});
            r.SetPivot({0.5f, 1});
            size.x = 0;
            break;
        case Anchor::StretchBottom:
            r.SetAnchors({0, 0}, {1, 0});
            r.SetPivot({0.5f, 0});
            size.x = 0;
            break;
        case Anchor::StretchMiddle:
            r.SetAnchors({0, 0.5f}, {1, 0.5f});
            r.SetPivot({0.5f, 0.5f});
            size.x = 0;
            break;
        case Anchor::StretchLeft:
            r.SetAnchors({0, 0}, {0, 1});
            r.SetPivot({0, 0.5f});
            size.y = 0;
            break;
        case Anchor::StretchRight:
            r.SetAnchors({1, 0}, {1, 1});
            r.SetPivot({1, 0.5f});
            size.y = 0;
            break;
    }
    r.SetSizeDelta(size);
    r.SetAnchoredPosition({0, 0});
    return *this;
}

UiNode& UiNode::Pivot(float x, float y) {
    rect().SetPivot({x, y});
    return *this;
}

UiNode& UiNode::Size(float w, float h) {
    rect().SetSizeDelta({w, h});
    return *this;
}

UiNode& UiNode::Width(float w) {
    rect().SetSizeDelta({w, rect().sizeDelta().y});
    return *this;
}

UiNode& UiNode::Height(float h) {
    rect().SetSizeDelta({rect().sizeDelta().x, h});
    return *this;
}

UiNode& UiNode::At(float x, float y) {
    rect().SetAnchoredPosition({x, y});
    return *this;
}

UiNode& UiNode::Fill(float left, float bottom, float right, float top) {
    rect().SetPivot({0.5f, 0.5f});
    // The right and top offsets are measured from the parent's top-right corner, so insets there
    // are negative. Fill(30, 10, 30, 10) in a box of 860 x 130 gives 800 x 110.
    rect().Stretch({left, bottom}, {-right, -top});
    return *this;
}

UiNode& UiNode::Scale(float s) {
    transform().localScale = {s, s, 1};
    return *this;
}

UiNode& UiNode::Color(engine::Color c) {
    // Graphic covers both Image and Text. A node with neither, such as a Panel, is left as it is,
    // without an error.
    if (auto* g = go_->GetComponent<engine::Graphic>()) g->color = c;
    return *this;
}

UiNode& UiNode::Sprite(std::string_view path) {
    // An empty path clears the picture, leaving a plain quad in the node's colour.
    if (auto* image = go_->GetComponent<engine::Image>()) image->sprite = UiBuilder::LoadSprite(path);
    return *this;
}

UiNode& UiNode::Preserve() {
    if (auto* image = go_->GetComponent<engine::Image>()) image->preserveAspect = true;
    return *this;
}

UiNode& UiNode::NoRaycast() {
    // Goes through the node and everything below it, inactive objects included, so it also works
    // after Hidden. Children added later are not touched, and a button caught in the walk stops
    // taking taps on its own graphics.
    for (auto* g : go_->GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
    return *this;
}

UiNode& UiNode::FontSize(int size) {
    if (auto* t = go_->GetComponent<engine::Text>()) t->fontSize = size;
    return *this;
}

UiNode& UiNode::Align(engine::TextAnchor a) {
    if (auto* t = go_->GetComponent<engine::Text>()) t->alignment = a;
    return *this;
}

UiNode& UiNode::BestFit(int minSize, int maxSize) {
    // The size is picked between the two bounds to fit the box, so the box needs a real size for
    // this to be useful.
    if (auto* t = go_->GetComponent<engine::Text>()) {
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = minSize;
        t->resizeTextMaxSize = maxSize;
    }
    return *this;
}

UiNode& UiNode::Overflow() {
    if (auto* t = go_->GetComponent<engine::Text>()) {
        t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        t->verticalOverflow = engine::VerticalWrapMode::Overflow;
    }
    return *this;
}

UiNode& UiNode::OnClick(std::function<void()> fn) {
    auto* b = go_->GetComponent<engine::Button>();
    // A node without a Button gets one here, so a plain picture can be made clickable. Each call
    // adds another listener; an earlier one is not replaced.
    if (!b) b = &go_->AddComponent<engine::Button>();
    b->onClick.AddPersistentListener(std::move(fn));
    return *this;
}

UiNode& UiNode::Sound(bool general) {
    auto* s = go_->GetComponent<ButtonSoundCtrl>();
    // One sound component per node: a second call just changes its flag.
    if (!s) s = &go_->AddComponent<ButtonSoundCtrl>();
    s->another = general;
    return *this;
}

UiNode& UiNode::Hidden() {
    go_->SetActive(false);
    return *this;
}

UiNode& UiNode::Name(std::string name) {
    go_->name = std::move(name);
    return *this;
}

// ---------------------------------------------------------------- builder

engine::SpritePtr UiBuilder::LoadSprite(std::string_view path) {
    return path.empty() ? nullptr : engine::Resources::LoadSprite(path);
}

void UiBuilder::RegisterTemplate(const std::string& path, const std::string& name, float w, float h, TemplateFill fill) {
    // The lambda runs later, whenever the template is instantiated, so it owns copies of the name
    // and size and the moved `fill`. The same `fill` serves every instance; anything it captures
    // by reference must outlive the registration.
    engine::Resources::RegisterTemplate(path, [name, w, h, fill = std::move(fill)](engine::GameObject* parent) -> engine::GameObject& {
        auto& go = Node(name, parent);
        // Turns taps off for the root picture alone. Graphics that `fill` adds keep their own
        // setting, so a row can still hold buttons.
        go.AddComponent<engine::Image>().raycastTarget = false;
        UiNode root(go);
        root.Size(w, h);
        UiBuilder ui;
        // Calling an empty std::function would throw, so a template without content may pass one.
        if (fill) fill(ui, root);
        return go;
    });
}

engine::GameObject& UiBuilder::Node(const std::string& name, engine::GameObject* parent) {
    // Created with a RectTransform from the start, which UiNode::rect relies on when it
    // dereferences without a check.
    auto& go = engine::GameObject::Create<engine::RectTransform>(name, parent);
    go.layer = kLayer;
    return go;
}

UiNode UiBuilder::Canvas(const std::string& name, int sortingOrder) {
    auto& go = Node(name, nullptr);
    go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = go.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 2340};
    // Expand uses the smaller of the two scale ratios. A 1080 x 1920 screen scales by 1920 / 2340,
    // about 0.82, and the canvas becomes about 1316 x 2340 units: wider than the reference, never
    // smaller.
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    return UiNode(go);
}

UiNode UiBuilder::Panel(const std::string& name, engine::GameObject& parent) {
    auto& go = Node(name, &parent);
    UiNode node(go);
    node.Anchor(Anchor::Stretch);
    return node;
}

UiNode UiBuilder::Image(const std::string& name, engine::GameObject& parent, std::string_view sprite) {
    auto& go = Node(name, &parent);
    auto& image = go.AddComponent<engine::Image>();
    image.sprite = LoadSprite(sprite);
    return UiNode(go);
}

UiNode UiBuilder::Box(const std::string& name, engine::GameObject& parent, engine::Color color) {
    // An Image without a sprite, tinted. It takes taps like any picture, so decoration needs
    // NoRaycast.
    auto node = Image(name, parent);
    node.Color(color);
    return node;
}

UiNode UiBuilder::Label(const std::string& name, engine::GameObject& parent, std::string_view key, int fontSize,
                        engine::Color color) {
    // The key is stored as the text first, so it is already there when LocalizationCtrl is added.
    auto node = Text(name, parent, key, fontSize, color);
    node.Add<LocalizationCtrl>();
    return node;
}

UiNode UiBuilder::Text(const std::string& name, engine::GameObject& parent, std::string_view text, int fontSize,
                       engine::Color color) {
    auto& go = Node(name, &parent);
    auto& t = go.AddComponent<engine::Text>();
    t.text = std::string(text);
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = engine::TextAnchor::MiddleCenter;
    // A line a little taller than its box still shows rather than vanishing.
    t.verticalOverflow = engine::VerticalWrapMode::Overflow;
    // Text lets taps through, so a label lying over a button does not take the button's taps.
    t.raycastTarget = false;
    return UiNode(go);
}

UiNode UiBuilder::Button(const std::string& name, engine::GameObject& parent, std::string_view sprite, std::string_view key,
                         int fontSize) {
    auto node = Image(name, parent, sprite);
    node.Add<engine::Button>();
    // The label is a child named "Text", made just when there is a key; code that finds a button's
    // children by index depends on that. Best fit starts at 16, so fontSize should not be smaller.
    if (!key.empty()) Label("Text", node, key, fontSize, palette::kTextLight).Anchor(Anchor::Stretch).BestFit(16, fontSize);
    return node;
}

UiNode UiBuilder::ColorButton(const std::string& name, engine::GameObject& parent, engine::Color color, std::string_view key,
                              int fontSize) {
    auto node = Button(name, parent, {}, key, fontSize);
    // Tints the button's own picture; the label is a child and keeps its light colour.
    node.Color(color);
    return node;
}

UiNode UiBuilder::TitledCard(engine::GameObject& parent, std::string_view titleKey, float w, float h, int titleSize) {
    auto card = Box("Card", parent, palette::kPanel).Size(w, h);
    // The bar comes before the title, so the title draws over it. Both are 120 tall, so card
    // content should start lower: a top-anchored text at -150 begins 30 below the bar.
    Box("TitleBar", card, palette::kBarDark).Anchor(Anchor::StretchTop).Height(120);
    Label("Title", card, titleKey, titleSize, palette::kTextLight).Anchor(Anchor::StretchTop).Height(120).BestFit(24, titleSize);
    return card;
}

ScrollGridNodes UiBuilder::ScrollGrid(engine::GameObject& parent, engine::Color viewportColor, Vector2 cellSize,
                                      Vector2 spacing, int columns, engine::RectOffset padding,
                                      engine::TextAnchor childAlignment) {
    auto view = Panel("Scroll View", parent);
    auto viewport = Box("Viewport", view, viewportColor).Anchor(Anchor::Stretch);
    viewport.Add<engine::RectMask2D>();
    // The height starts at 0 because the fitter below sets it from the grid's rows. With the pivot
    // on the top edge, the content grows downwards.
    auto content = Panel("Content", viewport).Anchor(Anchor::StretchTop).Height(0);
    auto& grid = content.Add<engine::GridLayoutGroup>();
    grid.cellSize = cellSize;
    grid.spacing = spacing;
    grid.padding = padding;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = childAlignment;
    // Seven cells of height 200 in three columns make three rows; with a vertical spacing of 10
    // that is 3 * 200 + 2 * 10 = 620, plus the padding.
    content.Add<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.Add<engine::ScrollRect>();
    scroll.viewport = &viewport.rect();
    scroll.content = &content.rect();
    // `grid` and `scroll` are references into the new components, valid just as long as those
    // objects live.
    return {view, viewport, content, grid, scroll};
}

UiNode UiBuilder::CloseCross(engine::GameObject& card, engine::GameObject& target, engine::Color color) {
    auto close = ColorButton("Close", card, color).Anchor(Anchor::TopRight).Size(100, 100).At(-10, -10);
    // A plain Text rather than a Label, since the sign is the same in every language and has no
    // key.
    Text("Text", close, "×", 64, palette::kTextLight).Anchor(Anchor::Stretch);
    // The listener holds a Ref and tests it at the tap, so a target destroyed earlier is skipped.
    // The target may be the card or a larger panel around it.
    close.Sound().OnClick([t = engine::Ref<engine::GameObject>(&target)] { if (t) t->SetActive(false); });
    return close;
}

}  // namespace catcast::scenes
