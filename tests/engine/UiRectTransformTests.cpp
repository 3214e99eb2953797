/*
 * Checks rectangle layout and canvas scaling by comparing computed corners, sizes and positions
 * with hand-worked screen pixels. Each test builds a canvas, hangs boxes under it, changes a
 * property and reads the outcome through WorldCorners() or the transform's position. Pixels count
 * from the bottom-left corner with y upwards, and the numbers rest on a 1080 x 2340 screen, centre
 * (540, 1170), unless a test sets another. Anchor, pivot, size and parent edits must show at once,
 * while a new screen size is followed by Frame() before results are read.
 */
#include <cmath>

#include "engine/Canvas.h"
#include "tests/engine/UiTestFixture.h"

using namespace engine;
using uitest::ExpectNear;
using uitest::UiTest;

namespace {

class RectTransformTest : public UiTest {};

// One row of the placement table: the four layout inputs, then the size and corner they must
// produce. Size is the anchor span of the parent plus sizeDelta, and anchoredPosition runs from
// the anchor point to the pivot. For "stretch across the top" the width is 1080 - 40 = 1040, the
// pivot sits at (540, 2340 - 100), and the corner is (540 - 520, 2240 - 200) = (20, 2040).
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 size;        // expected rect size
    Vector2 bottomLeft;  // expected world corner, screen pixels
};

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangleInTheParent) {
    const PlacementCase cases[] = {
        {"centre point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {100, 50}, {490, 1145}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {100, 50}, {10, 2270}},
        {"bottom-right, pivot centre", {1, 0}, {1, 0}, {.5f, .5f}, {-60, 40}, {100, 60}, {100, 60}, {970, 10}},
        {"stretch both with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {1060, 2300}, {10, 20}},
        {"stretch across the top", {0, 1}, {1, 1}, {.5f, 1}, {0, -100}, {-40, 200}, {1040, 200}, {20, 2040}},
        {"stretch, pivot off centre, moved", {0, 0}, {1, 1}, {0, 0}, {5, 7}, {0, 0}, {1080, 2340}, {5, 7}},
        {"left half", {0, 0}, {.5f, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {540, 2340}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a reset runtime and its own canvas, so rows can be added or
        // reordered freely.
        Runtime::Reset();
        auto& canvas = MakeCanvas();
        auto& go = GameObject::Create<RectTransform>("R", &canvas);
        auto* rt = RectOf(go);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectNear(rt->size(), c.size);
        // Corner 0 is the bottom-left and corner 2 the top-right, which is why their difference
        // must equal the size.
        auto corners = rt->WorldCorners();
        ExpectNear(corners[0], c.bottomLeft);
        ExpectNear(corners[2], c.bottomLeft + c.size);
        // The transform agrees: the pivot's world position is the pivot point of the corners.
        Vector3 p = go.transform().position();
        // For the bottom-right row this is (970 + 50, 10 + 30) = (1020, 40), the same point as the
        // corner anchor (1080, 0) moved by (-60, 40).
        ExpectNear({p.x, p.y}, c.bottomLeft + Vector2{c.size.x * c.pivot.x, c.size.y * c.pivot.y});
    }
}

TEST_F(RectTransformTest, OffsetsAndStretchDescribeTheSameRectangle) {
    auto& canvas = MakeCanvas();
    auto* rt = RectOf(Box(canvas, "R", {0, 0}, {100, 100}));
    // The offsets run from each anchor to the matching corner, so negative maximums are insets:
    // 1080 - 30 = 1050 and 2340 - 40 = 2300.
    rt->Stretch({10, 20}, {-30, -40});
    ExpectNear(rt->offsetMin(), {10, 20});
    ExpectNear(rt->offsetMax(), {-30, -40});
    ExpectNear(rt->WorldCorners()[0], {10, 20});
    ExpectNear(rt->WorldCorners()[2], {1050, 2300});

    // With a pivot off centre, an offset setter has to split its change unevenly between size and
    // position. A calculation that took the pivot as central would miss the corners below.
    rt->SetPivot({0.2f, 0.9f});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    ExpectNear(rt->WorldCorners()[0], {0, 0});
    ExpectNear(rt->WorldCorners()[2], {1080, 2340});
    // sizeDelta is offsetMax minus offsetMin, so zero offsets on both sides leave nothing to add
    // to the parent's size.
    ExpectNear(rt->sizeDelta(), {0, 0});
}

TEST_F(RectTransformTest, ResizingAParentMovesAndResizesItsChildren) {
    auto& canvas = MakeCanvas();
    auto& panel = Box(canvas, "Panel", {0, 0}, {400, 300});
    auto& fill = GameObject::Create<RectTransform>("Fill", &panel);
    RectOf(fill)->Stretch();
    // Pinned to the panel's top-right corner, 10 px in.
    auto& badge = Box(panel, "Badge", {-10, -10}, {20, 20});
    // Changing anchors or pivot keeps the numbers in anchoredPosition and only changes what they
    // are measured from, so (-10, -10) now counts from the panel's top-right corner.
    RectOf(badge)->SetAnchors({1, 1}, {1, 1});
    RectOf(badge)->SetPivot({1, 1});
    auto& dot = Box(badge, "Dot", {0, 0}, {4, 4});  // grandchild at the badge's centre

    RectOf(panel)->SetSizeDelta({600, 500});
    ExpectNear(RectOf(fill)->size(), {600, 500});
    // The panel is centred on (540, 1170), so it now spans 300 and 250 either way: bottom-left
    // (240, 920), top-right (840, 1420). The badge ends 10 short of that, and its centre is
    // another 10 in.
    ExpectNear(RectOf(fill)->WorldCorners()[0], {240, 920});
    ExpectNear(RectOf(badge)->WorldCorners()[2], {830, 1410});
    Vector3 d = dot.transform().position();
    ExpectNear({d.x, d.y}, {820, 1400});

    // A new pivot keeps anchoredPosition, so the panel moves and its children with it.
    RectOf(panel)->SetPivot({0, 0});
    // The panel's bottom-left corner now sits on the canvas centre, and its top-right is at (1140,
    // 1670).
    ExpectNear(RectOf(fill)->WorldCorners()[0], {540, 1170});
    ExpectNear(RectOf(badge)->WorldCorners()[2], {1130, 1660});
}

// The corners are read before every change, so what each change leaves cached is checked.
TEST_F(RectTransformTest, CachedCornersFollowParentResizeMoveTurnAndReparent) {
    auto& canvas = MakeCanvas();
    auto& panel = Box(canvas, "Panel", {0, 0}, {400, 300});
    auto& fill = GameObject::Create<RectTransform>("Fill", &panel);
    RectOf(fill)->Stretch({10, 10}, {-10, -10});
    auto& badge = Box(fill, "Badge", {0, 0}, {20, 20});
    RectOf(badge)->SetAnchors({1, 1}, {1, 1});  // on the fill's top-right corner
    // Asks afresh on each call, because a stored copy of the corners could not show a stale cache.
    auto corners = [&] { return RectOf(badge)->WorldCorners(); };
    ExpectNear(corners()[0], {540 + 190 - 10, 1170 + 140 - 10});

    RectOf(panel)->SetSizeDelta({600, 500});
    ExpectNear(RectOf(fill)->WorldCorners()[2], {540 + 290, 1170 + 240});
    ExpectNear(corners()[0], {540 + 290 - 10, 1170 + 240 - 10});

    // No setter runs for a plain field write, so the cached corners have to be found out of date
    // when they are read.
    panel.transform().localPosition.x += 100;  // a move written straight into the field
    ExpectNear(corners()[0], {640 + 290 - 10, 1170 + 240 - 10});

    panel.transform().localEulerAngles.z = 90;  // the badge's bottom-left goes round the panel's centre
    // A quarter turn sends an offset (x, y) to (-y, x). The badge's centre goes from (290, 240) to
    // (-240, 290) off the panel's centre, and its own corner from (-10, -10) to (10, -10).
    ExpectNear(corners()[0], {640 - 240 + 10, 1170 + 290 - 10});
    EXPECT_NEAR(RectOf(badge)->WorldRect().width, 20, 1e-3);

    auto& other = Box(canvas, "Other", {-300, -600}, {100, 100});
    // The quarter turn belonged to the panel, so it stays behind, and the badge lies straight on
    // the new parent's top-right corner at (290, 620).
    badge.SetParent(&other, false);  // same anchors against a 100 x 100 parent
    ExpectNear(corners()[0], {240 + 50 - 10, 570 + 50 - 10});
}

TEST_F(RectTransformTest, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    auto& canvas = MakeCanvas();
    auto& a = Box(canvas, "A", {100, 200}, {50, 50});
    auto* rt = RectOf(a);
    rt->SetAnchors({0, 0}, {0, 0});  // against the bottom-left corner: anchored = screen point
    // A world move (what a transform tween does) is read back as anchoredPosition.
    a.transform().SetPosition({700, 1000, 0});
    ExpectNear(rt->anchoredPosition(), {700, 1000});
    a.transform().localPosition.y += 30;
    ExpectNear(rt->anchoredPosition(), {700, 1030});
    // ...and survives the parent changing size: still 700,1030 from the bottom-left corner.
    Input::SetScreenSize({1080, 2000});
    // The width is still 1080, so the canvas scale stays 1 and anchored units remain screen
    // pixels.
    Frame();
    ExpectNear(rt->anchoredPosition(), {700, 1030});
    Vector3 p = a.transform().position();
    ExpectNear({p.x, p.y}, {700, 1030});

    // Reparenting keeping the world pose keeps the screen position.
    auto& other = Box(canvas, "Other", {-300, 0}, {200, 200});
    RectOf(other)->SetPivot({0, 0});
    Vector3 before = a.transform().position();
    // The other box has its bottom-left corner at (240, 1000) on the shorter screen, so holding
    // the screen point (700, 1030) means an anchored position of (460, 30).
    a.SetParent(&other, true);
    Vector3 after = a.transform().position();
    ExpectNear({after.x, after.y}, {before.x, before.y});
    // Without it, the anchored position is kept against the new parent.
    Vector2 ap = rt->anchoredPosition();
    a.SetParent(&canvas, false);
    ExpectNear(rt->anchoredPosition(), ap);
    p = a.transform().position();
    // The anchors are still at (0, 0), so under the canvas the kept (460, 30) is also the screen
    // position.
    ExpectNear({p.x, p.y}, ap);
}

TEST_F(RectTransformTest, ZeroSizesAndZeroScalesStayFinite) {
    auto& canvas = MakeCanvas();
    auto& parent = Box(canvas, "P", {0, 0}, {0, 0});
    auto& child = GameObject::Create<RectTransform>("C", &parent);
    RectOf(child)->Stretch();
    RectOf(child)->SetPivot({0.3f, 0.7f});
    EXPECT_EQ(RectOf(child)->size(), Vector2(0, 0));
    // A zero scale has no inverse, so turning a screen point into local space would divide by zero
    // unless that case is caught. One NaN here would spread to whatever is computed from it.
    parent.transform().localScale = {0, 0, 1};
    Vector2 local = RectOf(child)->ScreenToLocal({10, 10});
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
    auto corners = RectOf(child)->WorldCorners();
    for (auto& c : corners) EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
}

// ---------------------------------------------------------------- canvas scaling

namespace {
// One screen size with the scale it must give. The match value is 0 for width and 1 for height,
// and the Expand and Shrink rows leave it at 0.
struct ScaleCase {
    Vector2 screen;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float scale;
};
}  // namespace

TEST_F(RectTransformTest, CanvasScalerFollowsWidthHeightOrABlend) {
    using M = CanvasScaler::ScreenMatchMode;
    // Against the 1080 x 2340 reference, Expand takes the smaller of the width and height ratios
    // and Shrink the larger. The halfway blend is geometric: ratios 0.667 and 1 give about 0.816,
    // where a plain average would give 0.833.
    const ScaleCase cases[] = {
        {{1080, 2340}, M::MatchWidthOrHeight, 0, 1},
        {{2160, 4680}, M::MatchWidthOrHeight, 0, 2},
        {{1080, 2400}, M::MatchWidthOrHeight, 0, 1},                 // taller: width decides
        {{1440, 2340}, M::MatchWidthOrHeight, 0, 1440.f / 1080.f},
        {{1440, 2340}, M::MatchWidthOrHeight, 1, 1},
        {{720, 2340}, M::MatchWidthOrHeight, 0.5f, std::sqrt(720.f / 1080.f)},
        {{1440, 2340}, M::Expand, 0, 1},
        {{1440, 2340}, M::Shrink, 0, 1440.f / 1080.f},
        {{0, 0}, M::MatchWidthOrHeight, 0, 1},                       // no screen yet: no division by zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Runtime::Reset();
        Input::SetScreenSize(c.screen);
        auto& canvas = MakeCanvas();
        auto* scaler = canvas.GetComponent<CanvasScaler>();
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        // The mode and match are written as plain fields after the canvas exists, so a frame runs
        // before the factor is read.
        Frame();
        EXPECT_NEAR(scaler->scaleFactor(), c.scale, 1e-4f);
        // A stretched panel covers exactly the screen whatever the scale.
        auto& full = GameObject::Create<RectTransform>("Full", &canvas);
        RectOf(full)->Stretch();
        ExpectNear(RectOf(full)->WorldCorners()[0], {0, 0});
        ExpectNear(RectOf(full)->WorldCorners()[2], c.screen);
        // The canvas measures itself in scaled units: 1440 x 2340 at 4/3 is 1080 x 1755. The empty
        // screen is left out of this check.
        if (c.scale > 0 && c.screen.x > 0) ExpectNear(RectOf(canvas)->size(), c.screen / c.scale, 0.05f);
    }
}

TEST_F(RectTransformTest, ConstantScaleAndScreenChangesReachTheCanvas) {
    auto& canvas = MakeCanvas();
    auto* scaler = canvas.GetComponent<CanvasScaler>();
    auto& box = Box(canvas, "B", {0, 0}, {100, 100});
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    // The new factor has to reach the box without a frame in between, as the corners are read
    // straight away.
    scaler->SetScaleFactor(2);
    EXPECT_FLOAT_EQ(scaler->scaleFactor(), 2);
    ExpectNear(RectOf(box)->WorldCorners()[0], {440, 1070});  // 200 px wide around the centre
    scaler->SetScaleFactor(0);                                 // refused
    EXPECT_FLOAT_EQ(scaler->scaleFactor(), 2);

    Input::SetScreenSize({800, 1000});
    Frame();
    // Constant mode ignores the screen's size for the factor, so the box is still 200 px wide, now
    // around (400, 500).
    ExpectNear(RectOf(box)->WorldCorners()[0], {300, 400});
}
