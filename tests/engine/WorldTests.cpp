/*
 * Checks where sprites, cameras and lines end up, in world units and in screen pixels. Tests
 * create objects through the shared fixture, set their transforms, then read sprite bounds, camera
 * conversions or the items put into a render list. The pixel numbers come from a view 10 units
 * high on a 2340 pixel screen, so one unit is 234 pixels and the camera's own position lands on
 * (540, 1170). Runtime, log and screen size are global state, so the fixture sets them up before
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"

using namespace engine;

namespace {
// The pivot is a fraction of the sprite's size, with {0, 0} at the bottom left, and the size in
// units is pixels divided by ppu: 200 x 100 at 100 gives 2 x 1.
SpritePtr MakeSprite(float w, float h, Vector2 pivot = {0.5f, 0.5f}, float ppu = 100) {
    auto s = std::make_shared<Sprite>();
    s->name = "test";
    s->rect = {0, 0, w, h};
    s->pivot = pivot;
    s->pixelsPerUnit = ppu;
    return s;
}

// Compares with a tolerance because turning by 45 or 90 degrees leaves small float errors that an
// exact comparison would reject.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.width, want.width, 1e-4f);
    EXPECT_NEAR(got.height, want.height, 1e-4f);
}

class World : public ::testing::Test {
protected:
    void SetUp() override {
        // Objects live in the runtime rather than in the fixture, so a camera left by an earlier
        // test could otherwise be picked up as the main one.
        Runtime::Reset();
        Log::SetEcho(false);
        Input::SetScreenSize({1080, 2340});
    }
    void TearDown() override {
        Runtime::Reset();
        Log::SetEcho(true);
    }
    // Orthographic size 5 on a 1080 x 2340 screen: 234 pixels per unit.
    Camera& MakeCamera(Vector3 at = {0, 0, -10}) {
        // The tag makes Camera::main() prefer this camera over an untagged one. At z -10 it sees
        // the z = 0 plane at a depth of 10.
        auto& go = GameObject::Create("Main Camera");
        go.tag = "MainCamera";
        go.transform().localPosition = at;
        return go.AddComponent<Camera>();
    }
};
}  // namespace

// ---------------------------------------------------------------- sprite bounds

TEST_F(World, SpriteBoundsFollowPivotParentScaleAndRotation) {
    // `want` is the upright world box around the sprite, given as lower left corner and size. For
    // the turned, scaled parent, the child's (1, 0) is doubled to (2, 0), turned to (0, 2) and
    // moved to (10, 2); its 2 x 1 size becomes 4 x 2, then 2 x 4 when turned, so the box starts at
    // (9, 0).
    struct Case {
        const char* what;
        Vector2 pivot;
        Vector3 parentPos, parentScale;
        float parentAngle;
        Vector3 pos, scale;
        float angle;
        bool flipX;
        Rect want;
    };
    // A 200 x 100 pixel sprite at 100 pixels per unit is 2 x 1 units.
    const Case cases[] = {
        {"plain", {0.5f, 0.5f}, {}, {1, 1, 1}, 0, {}, {1, 1, 1}, 0, false, {-1, -0.5f, 2, 1}},
        {"moved and scaled", {0.5f, 0.5f}, {}, {1, 1, 1}, 0, {3, 4, 0}, {2, 3, 1}, 0, false, {1, 2.5f, 4, 3}},
        {"quarter turn", {0.5f, 0.5f}, {}, {1, 1, 1}, 0, {}, {1, 1, 1}, 90, false, {-0.5f, -1, 1, 2}},
        {"bottom-left pivot", {0, 0}, {}, {1, 1, 1}, 0, {1, 1, 0}, {1, 1, 1}, 0, false, {1, 1, 2, 1}},
        {"flipped about its pivot", {0, 0}, {}, {1, 1, 1}, 0, {1, 1, 0}, {1, 1, 1}, 0, true, {-1, 1, 2, 1}},
        {"mirrored by scale", {0, 0}, {}, {1, 1, 1}, 0, {}, {-1, 1, 1}, 0, false, {-2, 0, 2, 1}},
        {"inside a turned, scaled parent", {0.5f, 0.5f}, {10, 0, 0}, {2, 2, 1}, 90, {1, 0, 0}, {1, 1, 1}, 0, false,
         {9, 0, 2, 4}},
        {"eighth turn", {0.5f, 0.5f}, {}, {1, 1, 1}, 0, {}, {1, 1, 1}, 45, false,
         {-1.5f * std::sqrt(0.5f), -1.5f * std::sqrt(0.5f), 3 * std::sqrt(0.5f), 3 * std::sqrt(0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& parent = GameObject::Create("P");
        parent.transform().localPosition = c.parentPos;
        parent.transform().localScale = c.parentScale;
        parent.transform().localEulerAngles = {0, 0, c.parentAngle};
        auto& go = GameObject::Create("S", &parent);
        go.transform().localPosition = c.pos;
        go.transform().localScale = c.scale;
        go.transform().localEulerAngles = {0, 0, c.angle};
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.sprite = MakeSprite(200, 100, c.pivot);
        sr.flipX = c.flipX;
        ExpectRect(sr.bounds(), c.want);
        Destroy(parent);
    }
}

TEST_F(World, DegenerateSpritesGiveEmptyBoundsAtThePosition) {
    struct Case {
        const char* what;
        SpritePtr sprite;
    };
    // Each entry spoils the size differently: no sprite at all, zero pixels, a division by zero,
    // and a NaN width.
    const Case cases[] = {
        {"no sprite", nullptr},
        {"zero size", MakeSprite(0, 0)},
        {"zero pixels per unit", MakeSprite(64, 64, {0.5f, 0.5f}, 0)},
        {"not a number", MakeSprite(NAN, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& go = GameObject::Create("S");
        go.transform().localPosition = {2, -3, 0};
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.sprite = c.sprite;
        Rect b = sr.bounds();
        // Exact equality also rules out a leaked NaN, which never equals anything.
        EXPECT_EQ(b, (Rect{2, -3, 0, 0}));
        RenderList list;
        sr.Submit(list);
        EXPECT_TRUE(list.items.empty());
        Destroy(go);
    }
}

// ---------------------------------------------------------------- drawing through the camera

TEST_F(World, SpriteIsSubmittedInScreenPixelsAndMirroringBecomesAFlip) {
    MakeCamera({0, 0, -10});
    auto& go = GameObject::Create("Fish");
    go.transform().localPosition = {1, 0, 0};
    go.transform().localScale = {-1, 1, 1};  // a fish swimming left
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = MakeSprite(200, 100);
    sr.sortingOrder = 10;
    Renderer::CollectNow();
    const RenderList& list = Renderer::LastFrame();
    // An ASSERT rather than an EXPECT, since the next line indexes the list and must not run when
    // it is empty.
    ASSERT_EQ(list.items.size(), 1u);
    const RenderItem& it = list.items[0];
    EXPECT_EQ(it.kind, RenderItem::Kind::Quad);
    EXPECT_FALSE(it.overlay);
    EXPECT_EQ(it.sortingOrder, 10);
    EXPECT_EQ(Renderer::OwnerPath(it), "Fish");
    EXPECT_TRUE(it.quad.flipX);
    EXPECT_FALSE(it.quad.flipY);
    // World x 0 .. 2, y -0.5 .. 0.5, at 234 px per unit around the screen centre (540, 1170),
    // listed bottom-left, top-left, top-right, bottom-right: never turned inside out.
    const Vector2 want[4] = {{540, 1053}, {540, 1287}, {1008, 1287}, {1008, 1053}};
    // The sprite is 2 x 1 units centred on x = 1, so its right edge is 540 + 2 * 234 = 1008 and
    // its top is 1170 + 117 = 1287.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(it.quad.corners[i].x, want[i].x, 1e-2f) << i;
        EXPECT_NEAR(it.quad.corners[i].y, want[i].y, 1e-2f) << i;
    }
    EXPECT_NEAR(it.quad.rotationDeg, 0, 1e-3f);
}

TEST_F(World, SpriteOutsideTheViewOrWithoutACameraIsNotSubmitted) {
    auto& go = GameObject::Create("Fish");
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = MakeSprite(100, 100);
    // The same list serves all three submits, so the final count of one also shows that the first
    // two added nothing.
    RenderList list;
    sr.Submit(list);
    EXPECT_TRUE(list.items.empty()) << "no camera";
    MakeCamera();
    go.transform().localPosition = {0, -20, 0};  // far below the view
    sr.Submit(list);
    EXPECT_TRUE(list.items.empty());
    // The sprite is one unit high, so its top is at -4.9, just above the view's lower edge at -5.
    go.transform().localPosition = {0, -5.4f, 0};  // top edge pokes into the view
    sr.Submit(list);
    EXPECT_EQ(list.items.size(), 1u);
}

// ---------------------------------------------------------------- camera

TEST_F(World, CameraMapsWorldToScreenAndBack) {
    Camera& cam = MakeCamera({3, -20, -10});
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 234.f);
    EXPECT_FLOAT_EQ(cam.aspect(), 1080.f / 2340.f);
    Vector3 centre = cam.WorldToScreenPoint({3, -20, 0});
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 1170);
    // Depth is measured from the camera: 0 - (-10) = 10.
    EXPECT_FLOAT_EQ(centre.z, 10);
    Vector3 top = cam.WorldToScreenPoint({3, -15, 0});
    EXPECT_FLOAT_EQ(top.y, 2340);
    // The last point lies at z = 2, so the round trip must carry depth through as well as x and y.
    for (Vector3 w : {Vector3{0, 0, 0}, Vector3{-7.25f, -31.5f, 0}, Vector3{5, -18, 2}}) {
        Vector3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-4f);
        EXPECT_NEAR(back.y, w.y, 1e-4f);
        EXPECT_NEAR(back.z, w.z, 1e-4f);
    }
    // Follows its transform: the cast moves the camera down with the hook.
    cam.transform().localPosition.y = -25;
    // With the camera still at y -20 this point would land at 1170 - 5 * 234 = 0, so 1170 proves
    // that the move was picked up.
    EXPECT_FLOAT_EQ(cam.WorldToScreenPoint({3, -25, 0}).y, 1170);
}

TEST_F(World, CameraFrustumTest) {
    Camera& cam = MakeCamera();
    // Half the view's width is half its height times the aspect, about 2.31 units.
    float halfW = 5 * 1080.f / 2340.f;
    struct Case {
        const char* what;
        Rect bounds;
        bool visible;
    };
    // Touching an edge counts as visible, and so does a box without area inside the view. A NaN
    // position must come out as not visible.
    const Case cases[] = {
        {"inside", {-0.5f, -0.5f, 1, 1}, true},
        {"straddles the left edge", {-halfW - 0.5f, 0, 1, 1}, true},
        {"touches the top edge", {0, 5, 1, 1}, true},
        {"right of the view", {halfW + 0.01f, 0, 1, 1}, false},
        {"below the view", {0, -7, 1, 1}, false},
        {"empty bounds inside", {1, 1, 0, 0}, true},
        {"not a number", {NAN, 0, 1, 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(cam.IsVisible(c.bounds), c.visible) << c.what;
}

// An enabled camera without the tag is the fallback, a disabled one is passed over even when
// tagged, and with no camera the result is null.
TEST_F(World, MainCameraPrefersTheTaggedEnabledOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& other = GameObject::Create("UI Camera").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &other);
    Camera& main = MakeCamera();
    EXPECT_EQ(Camera::main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &other);
    // Enabled again first, so that only the destruction can explain the fallback below.
    main.SetEnabled(true);
    Destroy(main.gameObject());
    EXPECT_EQ(Camera::main(), &other) << "a destroyed camera is gone at once";
}

// Both the view height and the screen size are possible divisors here. The test fixes no
// particular result, only that neither infinity nor NaN comes out.
TEST_F(World, CameraWithZeroSizeOrScreenStaysFinite) {
    Camera& cam = MakeCamera();
    cam.orthographicSize = 0;
    Input::SetScreenSize({0, 0});
    Vector3 s = cam.WorldToScreenPoint({1, 1, 0});
    Vector3 w = cam.ScreenToWorldPoint({10, 10, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

// ---------------------------------------------------------------- line

TEST_F(World, LineRendererDrawsWorldOrLocalPointsInPixels) {
    MakeCamera();
    auto& rod = GameObject::Create("Rod");
    rod.transform().localPosition = {1, 2, 0};
    auto& line = rod.AddComponent<LineRenderer>();
    line.startWidth = line.endWidth = 0.05f;
    // The count comes first because SetPosition accepts only indices below it.
    line.SetPositionCount(2);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {0, -1, 0});
    line.SetPosition(2, {9, 9, 9});  // out of range: logged, ignored
    EXPECT_EQ(line.positionCount(), 2);

    RenderList list;
    line.Submit(list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].kind, RenderItem::Kind::Line);
    ASSERT_EQ(list.items[0].line.points.size(), 2u);
    // Points are in world space at this stage, so the rod's own (1, 2) is not added: y -1 maps to
    // 1170 - 234 = 936.
    EXPECT_FLOAT_EQ(list.items[0].line.points[1].y, 1170 - 234);
    EXPECT_NEAR(list.items[0].line.width, 0.05f * 234, 1e-3f);

    line.useWorldSpace = false;  // now relative to the rod
    auto pts = line.WorldPoints();
    // The rod's position now counts: (1, 2) + (0, -1) = (1, 1).
    EXPECT_EQ(pts[1], Vector2(1, 1));
}
