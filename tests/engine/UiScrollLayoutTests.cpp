/*
 * Checks scrolling, sliders and layout groups by running frames of the engine and reading back the
 * positions and sizes of rectangles. The scroll tests put content in a view, move it by normalized
 * position or with a simulated finger, and step frames so that inertia and spring-back play out.
 * The layout tests fill a group with boxes, change its settings, then force a rebuild or run a
 * frame before they measure, because the new places exist only after one of those two.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/LayoutGroup.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "tests/engine/UiTestFixture.h"

using namespace engine;
using uitest::ExpectNear;
using uitest::UiTest;

namespace {

// A scroll view of the usual shape: a viewport, and content pinned to its top that grows down.
class ScrollTest : public UiTest {
protected:
    // Null until Build runs. A second Build in the same test points them at a new view and leaves
    // the earlier canvas in the scene.
    GameObject* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;

    // Both anchors and the pivot are on the top edge, so the content grows downward and its
    // anchored y is the distance it has been scrolled up. A 3000 tall content in the default 1000
    // view scrolls from y 0 to y 2000. The closing frame lets the new objects start before a test
    // touches them.
    void Build(float contentHeight, float viewHeight = 1000) {
        auto& canvas = MakeCanvas();
        view = &Box(canvas, "View", {0, 0}, {600, viewHeight});
        view->AddComponent<Image>();
        auto& c = GameObject::Create<RectTransform>("Content", view);
        content = RectOf(c);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, contentHeight});
        content->SetAnchoredPosition({0, 0});
        scroll = &view->AddComponent<ScrollRect>();
        scroll->content = content;
        Frame();
    }
    float Top() const { return content->anchoredPosition().y; }
};

}  // namespace

TEST_F(ScrollTest, NormalizedPositionOneIsTheTop) {
    Build(3000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // Position runs against y: y = (1 - position) * 2000, so 0.25 gives 1500.
    const float cases[][2] = {{0, 2000}, {0.5f, 1000}, {1, 0}, {0.25f, 1500}};
    for (auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c[0]);
        EXPECT_NEAR(Top(), c[1], 0.01f) << c[0];
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c[0], 1e-5f);
    }
}

TEST_F(ScrollTest, ContentShorterThanTheViewHasNothingToScroll) {
    Build(400);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // With no spare height, a request for any of these, even the out-of-range -3, leaves y at 0
    // and still reads back as 1.
    for (float v : {0.f, 0.5f, 1.f, -3.f}) {
        scroll->SetVerticalNormalizedPosition(v);
        EXPECT_FLOAT_EQ(Top(), 0) << v;
        EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    }
    // A position worked out by dividing by zero is refused, not applied.
    Build(1000);
    // Content exactly as tall as the view is the boundary case, with a scrollable height of 0. An
    // infinity or NaN stored in the position would carry over into whatever is computed from it.
    scroll->SetVerticalNormalizedPosition(-std::numeric_limits<float>::infinity());
    scroll->SetVerticalNormalizedPosition(std::nanf(""));
    EXPECT_FLOAT_EQ(Top(), 0);
    EXPECT_TRUE(std::isfinite(scroll->verticalNormalizedPosition()));
    // A content pushed below the top springs back up.
    content->SetAnchoredPosition({0, -200});
    // 120 frames are two seconds of spring. The tolerance lets it end close to 0 without landing
    // on it.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(Top(), 0, 0.5f);
}

TEST_F(ScrollTest, ReleasedDragKeepsGoingThenSlowsAndSpringsBackPastTheEnd) {
    Build(3000);
    Vector2 at = Screen({0, 0});
    Press(at);
    // The finger goes to 60, 100 and so on up to 260 above the press, 40 a frame or 2400 a second.
    // The release is at the last point and adds no movement, so the velocity has to come from
    // these moves.
    for (int i = 1; i <= 6; ++i) MoveTo(at + Vector2{0, 20.f + 40.f * static_cast<float>(i)});
    float atRelease = Top();
    Release(at + Vector2{0, 260});
    EXPECT_GT(scroll->velocity().y, 100);
    Frame();
    float after1 = Top();
    EXPECT_GT(after1, atRelease);
    for (int i = 0; i < 300; ++i) Frame();
    // After five seconds the velocity must be zero, not just small; a decay that only approaches
    // zero would fail here.
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    float rest = Top();
    EXPECT_GT(rest, after1);
    EXPECT_LE(rest, 2000.01f);

    // Dragged past the bottom end, the content gives way less than the finger moves, then
    // returns to the end.
    scroll->SetVerticalNormalizedPosition(0);
    Frame();
    Press(at);
    MoveTo(at + Vector2{0, 20});
    // This move alone is 400, so content that followed the finger one to one would reach at least
    // 2400. A place strictly between 2000 and 2400 shows the resistance.
    MoveTo(at + Vector2{0, 420});
    EXPECT_GT(Top(), 2000);
    EXPECT_LT(Top(), 2400);
    Release(at + Vector2{0, 420});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(Top(), 2000, 0.5f);
}

TEST_F(ScrollTest, ClampedNeverLeavesTheRangeAndChangesAreAnnounced) {
    Build(3000);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    std::vector<float> seen;
    scroll->onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p.y); });
    // Position -1 works out as y = 2 * 2000 = 4000, which is cut to 2000.
    scroll->SetVerticalNormalizedPosition(-1);
    EXPECT_FLOAT_EQ(Top(), 2000);
    Frame();
    // Counting after a whole frame accepts an event raised by the call or by the frame, but not
    // one from each. It carries the clamped position 0, not the -1 asked for.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 0);
    Vector2 at = Screen({0, 0});
    Press(at);
    MoveTo(at + Vector2{0, 20});
    MoveTo(at + Vector2{0, 400});
    EXPECT_FLOAT_EQ(Top(), 2000);
    Release(at + Vector2{0, 400});
    Frame();
    EXPECT_EQ(seen.size(), 1u);  // nothing moved
}

// ---------------------------------------------------------------- slider

TEST_F(ScrollTest, SliderDrivesItsFillAndAnnouncesChanges) {
    // Build is not called here, so the scroll fields stay null; only the canvas and pointer
    // helpers are used.
    auto& canvas = MakeCanvas();
    auto& bar = Box(canvas, "Bar", {0, 0}, {500, 40});
    bar.AddComponent<Image>();
    auto& fillArea = GameObject::Create<RectTransform>("Fill Area", &bar);
    // Fill area and fill both stretch over their parents, so a full fill is 500 wide and a value
    // of 0.125 makes it 62.5.
    RectOf(fillArea)->Stretch();
    auto& fill = GameObject::Create<RectTransform>("Fill", &fillArea);
    RectOf(fill)->Stretch();
    fill.AddComponent<Image>();
    auto& s = bar.AddComponent<Slider>();
    s.fillRect = RectOf(fill);
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s.SetValue(0.125f);
    EXPECT_FLOAT_EQ(RectOf(fill)->size().x, 62.5f);
    s.SetValue(3);  // clamped
    EXPECT_FLOAT_EQ(s.value(), 1);
    EXPECT_FLOAT_EQ(RectOf(fill)->size().x, 500);
    s.SetValue(1);  // unchanged: no event
    // The second event carries the clamped 1, not 3. The list is compared before the range changes
    // below, so events from those or from the press are not covered.
    EXPECT_EQ(seen, (std::vector<float>{0.125f, 1}));
    s.SetMaxValue(0);  // an empty range: no division by zero
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0);
    // The range must be back to 0..1 before the press: the bar spans -250 to 250, so a press at
    // 125 is (125 + 250) / 500 = 0.75 along.
    s.SetMaxValue(1);
    Press(Screen({125, 0}));  // three quarters along
    Release(Screen({125, 0}));
    EXPECT_NEAR(s.value(), 0.75f, 1e-4f);
}

// ---------------------------------------------------------------- layouts

namespace {
class LayoutTest : public UiTest {
protected:
    GameObject* canvas = nullptr;
    GameObject* group = nullptr;
    std::vector<GameObject*> kids;

    // The children start stacked on the group's centre, and nothing here lays them out. The caller
    // sets up the returned component, then runs a rebuild or a frame.
    template <class G>
    G& Group(Vector2 size, int children, Vector2 childSize = {100, 50}) {
        canvas = &MakeCanvas();
        group = &Box(*canvas, "Group", {0, 0}, size);
        auto& g = group->AddComponent<G>();
        kids.clear();
        for (int i = 0; i < children; ++i) kids.push_back(&Box(*group, "C" + std::to_string(i), {0, 0}, childSize));
        return g;
    }
    // Child's top-left corner relative to the group's top-left corner (x right, y down).
    Vector2 TopLeft(int i) const {
        // Corner 1 is the top-left one. World y points up, so the y difference is taken the other
        // way round to count downward.
        auto gc = RectOf(*group)->WorldCorners();
        auto cc = RectOf(*kids[static_cast<size_t>(i)])->WorldCorners();
        return {cc[1].x - gc[1].x, gc[1].y - cc[1].y};
    }
};
}  // namespace

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    auto& v = Group<VerticalLayoutGroup>({400, 1000}, 3);
    // Padding is in the order left, right, top, bottom. The second child starts at 30 + 50 + 5 =
    // 85 and the third at 85 + 80 + 5 = 170.
    v.padding = {10, 20, 30, 40};
    v.spacing = 5;
    RectOf(*kids[1])->SetSizeDelta({200, 80});
    LayoutRebuilder::ForceRebuild(*RectOf(*group));
    ExpectNear(TopLeft(0), {10, 30});
    ExpectNear(TopLeft(1), {10, 85});
    ExpectNear(TopLeft(2), {10, 170});
    EXPECT_EQ(RectOf(*kids[1])->size(), Vector2(200, 80));  // sizes are the children's own
    // The width takes the widest child, the height all three plus two gaps of 5: 230 by 260.
    ExpectNear(v.PreferredSize(), {10 + 20 + 200, 30 + 40 + 50 + 80 + 50 + 10});

    // Centred, with the middle child hidden: the others close up around the middle.
    v.childAlignment = TextAnchor::MiddleCenter;
    // A hidden child gives up its gap as well as its height, which leaves 50 + 5 + 50 = 105.
    kids[1]->SetActive(false);
    LayoutRebuilder::ForceRebuild(*RectOf(*group));
    // Room 930 tall, 370 wide inside the padding; the column is 105 tall.
    ExpectNear(TopLeft(0), {10 + (370 - 100) / 2.f, 30 + (930 - 105) / 2.f});
    ExpectNear(TopLeft(2), {10 + (370 - 100) / 2.f, 30 + (930 - 105) / 2.f + 55});
}

TEST_F(LayoutTest, HorizontalGroupCanControlAndExpandChildren) {
    auto& h = Group<HorizontalLayoutGroup>({620, 100}, 3);
    h.spacing = 10;
    LayoutRebuilder::ForceRebuild(*RectOf(*group));
    ExpectNear(TopLeft(1), {110, 0});
    ExpectNear(TopLeft(2), {220, 0});

    h.childControlWidth = h.childControlHeight = true;
    h.childForceExpandWidth = h.childForceExpandHeight = true;
    // The preferred widths use 300 of the 600, and the other 300 is split evenly, 100 more for
    // each child.
    for (auto* k : kids) k->AddComponent<LayoutElement>().preferredWidth = 100;
    LayoutRebuilder::ForceRebuild(*RectOf(*group));
    // 600 of room after spacing, shared out: 200 each, full height.
    ExpectNear(TopLeft(1), {210, 0});
    EXPECT_EQ(RectOf(*kids[2])->size(), Vector2(200, 100));
}

TEST_F(LayoutTest, GridFillsRowsAndTheFitterGrowsTheContent) {
    auto& g = Group<GridLayoutGroup>({1000, 100}, 7);
    g.cellSize = {200, 150};
    g.spacing = {10, 20};
    g.padding = {15, 0, 25, 0};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    // Anchored and pivoted on its top edge, the group keeps that edge in place while the fitter
    // takes its height from 100 to 515.
    RectOf(*group)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(*group)->SetPivot({0.5f, 1});
    auto& fit = group->AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frame();  // the frame's layout pass
    EXPECT_FLOAT_EQ(RectOf(*group)->size().y, 25 + 3 * 150 + 2 * 20);
    ExpectNear(TopLeft(0), {15, 25});
    // Index 4 is the second column of the second row; one column is 200 + 10 wide and one row 150
    // + 20 tall.
    ExpectNear(TopLeft(4), {15 + 210, 25 + 170});
    ExpectNear(TopLeft(6), {15, 25 + 340});
    EXPECT_EQ(RectOf(*kids[3])->size(), Vector2(200, 150));

    // Cells added during a tap are in place once the branch is rebuilt on demand.
    kids.push_back(&Box(*group, "C7", {0, 0}, {10, 10}));
    kids.push_back(&Box(*group, "C8", {0, 0}, {10, 10}));
    kids.push_back(&Box(*group, "C9", {0, 0}, {10, 10}));
    // Ten cells need a fourth row. No frame runs here, so the rebuild itself must also apply the
    // fitter for the height to reach 685.
    LayoutRebuilder::ForceRebuild(*RectOf(*group));
    ExpectNear(TopLeft(9), {15, 25 + 3 * 170});
    EXPECT_FLOAT_EQ(RectOf(*group)->size().y, 25 + 4 * 150 + 3 * 20);

    // Flexible: as many columns as fit the width.
    g.constraint = GridLayoutGroup::Constraint::Flexible;
    LayoutRebuilder::ForceRebuild(*RectOf(*group));
    int cols, rows;
    // The last column needs no gap after it, hence the + 10: 995 / 210 is about 4.7, so 4 columns,
    // and ten cells then take 3 rows.
    g.Grid(10, cols, rows);
    EXPECT_EQ(cols, 4);  // (1000 - 15 + 10) / 210
    EXPECT_EQ(rows, 3);
}

namespace {
// Set fn before the frame that starts the component: calling an empty std::function throws.
struct OnStart : Component {
    std::function<void()> fn;
    void Start() override { fn(); }
};
}  // namespace

TEST_F(LayoutTest, ObjectsBuiltDuringAFrameAreLaidOutBeforeTheNextStarts) {
    Group<VerticalLayoutGroup>({400, 1000}, 2);
    Frame();
    // Built after this frame's layout pass (as a scene activation is): its Start, next frame,
    // already reads its laid-out place.
    kids.push_back(&Box(*group, "Late", {0, 0}, {100, 50}));
    // Keeps this value if Start does not run, which fails the check at the end.
    Vector2 seen{-1, -1};
    kids.back()->AddComponent<OnStart>().fn = [&] { seen = TopLeft(2); };
    Frame();
    ExpectNear(seen, {0, 100});
}
