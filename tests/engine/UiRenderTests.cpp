/*
 * Checks what the renderer lists for drawing, in which order and with which pixel values, and then
 * how tweens drive UI properties. Tests build a scene, run Frame() or Renderer::CollectNow(), and
 * read the result from Renderer::LastFrame(), so scene edits are followed by a new collection
 * before the list is read again. World items come first by sorting layer and order, and UI items
 * follow by canvas order and hierarchy. The tween test needs no frames, since it moves time itself
 * with Tweens::Step().
 */
#include <string>
#include <vector>

#include "engine/Render.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/UITweens.h"
#include "engine/WorldTweens.h"
#include "tests/engine/UiTestFixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

// A world drawable with a settable place in the world's order.
struct WorldDot : Component, Renderable {
    int layer = 0, order = 0;
    // Adds one item that carries just the sorting keys, which is enough for tests that look at
    // order and owner.
    void Submit(RenderList& out) override {
        RenderItem it;
        it.sortingLayer = layer;
        it.sortingOrder = order;
        out.items.push_back(it);
    }
};

// Counts draw calls and keeps the size of the last list, not the list itself, so nothing in it
// refers to a frame that has passed.
struct CountingBackend : RenderBackend {
    int frames = 0;
    size_t lastCount = 0;
    void Draw(const RenderList& list) override {
        ++frames;
        lastCount = list.items.size();
    }
};

class RenderTest : public UiTest {
protected:
    // Gives the hierarchy paths of the last collected items in draw order. It collects nothing
    // itself, so a caller has to run a frame or CollectNow() first.
    static std::vector<std::string> Owners() {
        std::vector<std::string> out;
        for (auto& it : Renderer::LastFrame().items) out.push_back(Renderer::OwnerPath(it));
        return out;
    }
};

}  // namespace

TEST_F(RenderTest, WorldFirstBySortingThenUiByCanvasOrderThenHierarchy) {
    // The canvas with the higher sorting order is built first, so creation order alone would give
    // the wrong answer.
    auto& top = MakeCanvas("Top", 3);
    auto& base = MakeCanvas("Base", 0);
    ImageBox(top, "Dialog", {0, 0}, {10, 10});
    ImageBox(base, "Panel", {0, 0}, {10, 10});
    auto& panelChild = ImageBox(*base.Find("Panel"), "Icon", {0, 0}, {5, 5});
    ImageBox(base, "Bar", {0, 0}, {10, 10});
    auto dot = [](const char* name, int layer, int order) {
        auto& d = GameObject::Create(name).AddComponent<WorldDot>();
        d.layer = layer, d.order = order;
    };
    dot("Sea", 0, 5);
    dot("Boat", 1, 0);
    dot("Fish", 0, 1);
    // Layer is compared before order: Sky goes first with layer -1 despite its order of 100, and
    // Boat goes last in the world with layer 1 despite its order of 0.
    dot("Sky", -1, 100);
    auto& gone = GameObject::Create("Hidden");
    gone.AddComponent<WorldDot>();
    gone.SetActive(false);
    // An inactive object and a disabled component are two separate ways to be left out, and
    // neither may appear below.
    GameObject::Create("Off").AddComponent<WorldDot>().SetEnabled(false);

    Renderer::CollectNow();
    EXPECT_EQ(Owners(), (std::vector<std::string>{"Sky", "Fish", "Sea", "Boat", "Base/Panel", "Base/Panel/Icon", "Base/Bar", "Top/Dialog"}));

    // A rendered frame hands the same list to the backend.
    CountingBackend backend;
    Renderer::SetBackend(&backend);
    panelChild.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(backend.frames, 1);
    // Eight items were listed above, and hiding the icon leaves seven.
    EXPECT_EQ(backend.lastCount, 7u);
    // The backend lives on this test's stack, so the renderer has to let go of its address before
    // the test returns.
    Renderer::SetBackend(nullptr);
}

// The renderer keeps its own list of what draws; every change must reach the very next frame.
TEST_F(RenderTest, WhatDrawsFollowsComponentAndHierarchyChangesInTheSameFrame) {
    using Names = std::vector<std::string>;
    // The names are read from LastFrame() after a plain Frame(), with no backend set in this test,
    // so collecting is switched on for its length and off again at the end.
    Renderer::SetCollect(true);
    auto drawn = [] {
        Frame();
        return Owners();
    };
    auto& a = GameObject::Create("A");
    auto& aDot = a.AddComponent<WorldDot>();
    auto& b = GameObject::Create("B");
    b.AddComponent<WorldDot>();
    auto& c = GameObject::Create("C", &b);
    auto& cDot = c.AddComponent<WorldDot>();
    auto& canvas = MakeCanvas("UI");
    auto& first = ImageBox(canvas, "First", {0, 0}, {10, 10});
    ImageBox(canvas, "Second", {0, 0}, {10, 10});
    // The dots share layer 0 and order 0, so the hierarchy breaks the tie: a parent, then its
    // children, then the next sibling.
    EXPECT_EQ(drawn(), (Names{"A", "B", "B/C", "UI/First", "UI/Second"}));

    auto& d = GameObject::Create("D", &a);
    d.AddComponent<WorldDot>();
    EXPECT_EQ(drawn(), (Names{"A", "A/D", "B", "B/C", "UI/First", "UI/Second"})) << "added";
    b.transform().SetAsFirstSibling();
    first.transform().SetAsLastSibling();
    EXPECT_EQ(drawn(), (Names{"B", "B/C", "A", "A/D", "UI/Second", "UI/First"})) << "reordered";
    // The new child goes to the end of A's children, hence after D.
    c.SetParent(&a);
    EXPECT_EQ(drawn(), (Names{"B", "A", "A/D", "A/C", "UI/Second", "UI/First"})) << "reparented";
    // Disabling a component removes only its own item, so A's children go on drawing; switching
    // the whole object off below takes them along.
    aDot.SetEnabled(false);
    first.SetEnabled(false);
    EXPECT_EQ(drawn(), (Names{"B", "A/D", "A/C", "UI/Second"})) << "disabled";
    a.SetActive(false);
    EXPECT_EQ(drawn(), (Names{"B", "UI/Second"})) << "subtree off";
    a.SetActive(true);
    aDot.SetEnabled(true);
    EXPECT_EQ(drawn(), (Names{"B", "A", "A/D", "A/C", "UI/Second"})) << "back on";
    // One call destroys just a component and the other a whole object, and both items must be gone
    // in the very next frame. The second check shows that the list stays right in the frame after
    // that.
    Destroy(&cDot);
    Destroy(d);
    EXPECT_EQ(drawn(), (Names{"B", "A", "UI/Second"})) << "destroyed";
    EXPECT_EQ(drawn(), (Names{"B", "A", "UI/Second"})) << "after the destroy pass";
    DontDestroyOnLoad(b);  // the survivors draw after the active scene
    EXPECT_EQ(drawn(), (Names{"A", "B", "UI/Second"})) << "moved to the survivors";
    Renderer::SetCollect(false);
}

TEST_F(RenderTest, ImagesAreQuadsInScreenPixelsWithGroupAlphaAndClip) {
    Input::SetScreenSize({540, 1170});  // half the reference: canvas scale 0.5
    auto& canvas = MakeCanvas();
    auto& group = Box(canvas, "Group", {0, 0}, {1080, 2340});
    // Nested group alphas multiply with each other and then with the image's own: 0.5 x 0.5 x 0.8
    // = 0.2.
    auto& cg = group.AddComponent<CanvasGroup>();
    cg.alpha = 0.5f;
    auto& inner = Box(group, "Inner", {0, 0}, {1080, 2340});
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& img = ImageBox(inner, "Bar", {100, 200}, {200, 100});
    img.color = {1, 0, 0, 0.8f};
    img.type = Image::Type::Filled;
    // A fill beyond the full range must arrive in the quad as 1.
    img.fillAmount = 1.5f;
    // An image with zero alpha yields no item at all, which is why a single one is expected.
    ImageBox(inner, "Invisible", {0, 0}, {10, 10}).color.a = 0;
    Renderer::SetCollect(true);
    Frame();
    const auto& items = Renderer::LastFrame().items;
    ASSERT_EQ(items.size(), 1u);
    const DrawQuad& q = items[0].quad;
    EXPECT_TRUE(items[0].overlay);
    // Centre (100, 200) from the middle at half scale: (270 + 50, 585 + 100), 100 x 50.
    EXPECT_NEAR(q.corners[0].x, 270, 0.01f);
    EXPECT_NEAR(q.corners[0].y, 660, 0.01f);
    EXPECT_NEAR(q.corners[2].x, 370, 0.01f);
    EXPECT_NEAR(q.corners[2].y, 710, 0.01f);
    EXPECT_NEAR(q.color.a, 0.8f * 0.25f, 1e-5f);
    EXPECT_EQ(q.fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(q.fillAmount, 1);
    // AlphaOf covers the groups alone, without the image's 0.8. Once the inner group ignores its
    // parents, only its own 0.5 counts, and that shows without another frame.
    EXPECT_EQ(CanvasGroup::AlphaOf(img.gameObject()), 0.25f);
    inner.GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_EQ(CanvasGroup::AlphaOf(img.gameObject()), 0.5f);

    // Inside a scroll view: clipped to the viewport, and left out once wholly outside it.
    auto& view = Box(canvas, "View", {0, 0}, {400, 400});
    auto& content = Box(view, "Content", {0, 0}, {400, 2000});
    view.AddComponent<ScrollRect>().content = RectOf(content);
    ImageBox(content, "In", {0, 0}, {100, 100});
    // The viewport reaches 200 units from its centre and this image starts at 550, so no part of
    // it can be seen.
    ImageBox(content, "Out", {0, 600}, {100, 100});
    Frame();
    // These pointers lead into the renderer's own list, so they are used before another frame is
    // run.
    std::vector<const RenderItem*> scrolled;
    for (auto& it : Renderer::LastFrame().items)
        if (Renderer::OwnerPath(it).find("Content") != std::string::npos) scrolled.push_back(&it);
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_EQ(Renderer::OwnerPath(*scrolled[0]), "Canvas/View/Content/In");
    // The clip is in screen pixels: the 400-unit view at half scale is 200 wide around x = 270, so
    // it starts at 170.
    EXPECT_NEAR(scrolled[0]->clip.x, 170, 0.01f);
    EXPECT_NEAR(scrolled[0]->clip.width, 200, 0.01f);
}

TEST_F(RenderTest, TextRunsFollowTheCanvasScale) {
    Input::SetScreenSize({2160, 4680});
    auto& canvas = MakeCanvas();
    auto& t = Box(canvas, "Label", {0, 0}, {400, 100}).AddComponent<Text>();
    t.text = "ab";
    t.fontSize = 20;
    t.alignment = TextAnchor::MiddleCenter;
    Renderer::SetCollect(true);
    Frame();
    ASSERT_EQ(Renderer::LastFrame().items.size(), 1u);
    const auto& run = Renderer::LastFrame().items[0].text;
    EXPECT_EQ(run.utf8, "ab");
    // The run carries the size in screen pixels, so 20 on a canvas at scale 2 becomes 40.
    EXPECT_EQ(run.size, 40);
    // 24 wide at size 20, centred: the run starts 12 left of the centre, at double scale.
    EXPECT_NEAR(run.baseline.x, 1080 - 24, 0.01f);
    EXPECT_EQ(run.font, "default");
}

TEST_F(RenderTest, NativeSizeAndPreservedAspect) {
    auto& canvas = MakeCanvas();
    auto& img = ImageBox(canvas, "Fish", {0, 0}, {10, 10});
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 610, 305};
    // The image shares this sprite, so the density changed further down is seen by the second
    // SetNativeSize().
    img.sprite = sprite;
    // Starts stretched on purpose: a native size can only hold if SetNativeSize() pulls the
    // anchors together into one point, as otherwise the parent's size would be added.
    RectOf(img)->SetAnchors({0, 0}, {1, 1});
    img.SetNativeSize();
    EXPECT_EQ(RectOf(img)->size(), Vector2(610, 305));
    EXPECT_EQ(RectOf(img)->anchorMax(), RectOf(img)->anchorMin());
    sprite->pixelsPerUnit = 200;  // twice as dense: half the size
    img.SetNativeSize();
    EXPECT_EQ(RectOf(img)->size(), Vector2(305, 152.5f));

    // A 2:1 sprite in a square box keeps its shape, centred.
    RectOf(img)->SetSizeDelta({300, 300});
    img.preserveAspect = true;
    Renderer::SetCollect(true);
    Frame();
    const DrawQuad& q = Renderer::LastFrame().items.at(0).quad;
    EXPECT_NEAR(q.corners[2].x - q.corners[0].x, 300, 0.01f);
    // The full width of 300 fits, so the height becomes 300 / 2 = 150, and half of that lies below
    // the box's centre at y = 0.
    EXPECT_NEAR(q.corners[2].y - q.corners[0].y, 150, 0.01f);
    EXPECT_NEAR(q.corners[0].y, -75, 0.01f);  // anchored at the canvas corner since SetNativeSize
    EXPECT_EQ(q.sprite, sprite);
}

// ---------------------------------------------------------------- UI tweens

TEST_F(RenderTest, UiTweensMoveAnchorsAndFadeWidgets) {
    auto& canvas = MakeCanvas();
    auto& img = ImageBox(canvas, "Toast", {0, -200}, {100, 100});
    auto& group = canvas.AddComponent<CanvasGroup>();
    auto* rt = RectOf(img);
    // With linear easing the values at half time are plain midpoints: y from -200 to 0 gives -100,
    // group alpha from 1 to 0.5 gives 0.75, and width from 100 to 300 gives 200.
    Tweens::AnchorPosY(rt, 0, 1).SetEase(Ease::Linear);
    Tweens::Fade(&img, 0.f, 1).SetEase(Ease::Linear);
    Tweens::Fade(Ref<CanvasGroup>(&group), 0.5f, 1).SetEase(Ease::Linear);
    Tweens::SizeDelta(rt, {300, 100}, 1).SetEase(Ease::Linear);
    Tweens::Step(0.5f);
    EXPECT_NEAR(rt->anchoredPosition().y, -100, 0.01f);
    EXPECT_NEAR(img.color.a, 0.5f, 0.01f);
    EXPECT_NEAR(group.alpha, 0.75f, 0.01f);
    EXPECT_NEAR(rt->size().x, 200, 0.01f);
    Tweens::Step(0.5f);
    EXPECT_NEAR(rt->anchoredPosition().y, 0, 0.01f);
    EXPECT_NEAR(img.color.a, 0, 0.01f);

    // Killing the transform's tweens stops the anchored moves too.
    Tweens::AnchorPos(rt, {500, 500}, 1);
    Tweens::Color(img, Color(0, 0, 1, 1), 1);
    Tweens::Step(0.5f);
    // Kill() picks tweens by target. The move belongs to the transform and stops where it is,
    // while the colour tween belongs to the image.
    Tweens::Kill(Ref<Object>(rt));
    Vector2 held = rt->anchoredPosition();
    Tweens::Step(0.5f);
    // An exact comparison, since a stopped tween must not write the position again, not even by a
    // rounding error.
    EXPECT_EQ(rt->anchoredPosition(), held);
    EXPECT_NEAR(img.color.b, 1, 0.01f);   // the colour tween was not the transform's
    // A null target gives back a tween that is not active, so a caller can still ask about it.
    EXPECT_FALSE(Tweens::AnchorPos(nullptr, {0, 0}, 1).IsActive());
}
