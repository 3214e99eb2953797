/*
 * Pins down how easing curves, tweens and sequences behave over time, using steps small enough to
 * work out by hand. Most tests build a tween on the fixture's object, advance it with Tweens::Step
 * and compare the transform, the handle's state and callback counters with exact expectations.
 * Tests that depend on the frame as a whole, such as time scale or the order after LateUpdate, go
 * through Runtime::Step instead. Tweens live in global state, so the fixture resets the runtime on
 * both sides of each of its tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

// Gives each test a fresh root object "A" at the origin and a silent log. Callbacks in the tests
// capture locals by reference, and those locals are gone when TearDown runs, so tweens still alive
// at that point must be dropped there and not stepped again.
class Tweening : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::SetEcho(false);
        obj = &GameObject::Create("A");
    }
    void TearDown() override {
        Runtime::Reset();
        Log::SetEcho(true);
    }
    Transform& tr() { return obj->transform(); }
    // Drives the tweens alone, `frames` times.
    static void Frames(int frames, float dt) {
        for (int i = 0; i < frames; ++i) Tweens::Step(dt);
    }
    GameObject* obj = nullptr;
};

// ---------------------------------------------------------------- easing

TEST(Easing, CurvesAtSamplePoints) {
    // Expected values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
    // 0.125, and InExpo at 0.5 is 2 to the power -5 = 0.03125. Back and elastic curves leave the 0
    // to 1 range on purpose, so results must not be clamped, and an in-out curve passes through
    // 0.5 at its middle.
    struct Case { Ease ease; float t; float want; };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},  {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.2928932f}, {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 1 - 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f},  {Ease::InOutElastic, 0.5f, 0.5f},   {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.want, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, which relies on Linear being the first value, InOutBounce the last
    // and no gaps between them. A curve added after InOutBounce would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // Exact equality, because a tween must land on its end value. Some formulas only come
        // close by themselves: the plain exponential 2^(10(t-1)) gives 1/1024 at t = 0, so the
        // ends need handling of their own.
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0.f), 0.f) << e;
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1.f), 1.f) << e;
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), -3.f), 0.f) << e;  // clamped
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 7.f), 1.f) << e;
        // NaN compares false with everything, so a clamp made of plain comparisons can let it
        // through. It has to come out as the start of the curve.
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), std::nanf("")), 0.f) << e;
    }
}

// ---------------------------------------------------------------- kinds

TEST_F(Tweening, EachKindReachesHalfWayAndThenExactlyItsEnd) {
    // A parent offset and scale tell world and local tweens apart.
    auto& parent = GameObject::Create("P");
    parent.transform().localPosition = {100, 0, 0};
    parent.transform().localScale = {2, 2, 1};
    parent.transform().localEulerAngles = {0, 0, 10};
    // Passing false keeps the local values, so the object really takes on the parent's offset,
    // turn and scale, and its world pose differs from its local one.
    obj->SetParent(&parent, false);
    tr().localPosition = {1, 1, 0};

    // One row per kind of tween. The make function runs only inside the loop, after the pose has
    // been reset, while half and end are worked out when the table is built.
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<Color()> read;  // up to four components
        Color half, end;
        bool exact = true;  // world values pass through the parent's matrix and back
    };
    float probe = -1;
    Color color = Color::black();
    // Packs a vector into a Color with alpha 0, so that a single comparison serves vectors, floats
    // and colours alike.
    auto v3 = [](Vector3 v) { return Color(v.x, v.y, v.z, 0); };
    // Taken once, at local (1,1,0) with unit scale and no turn. The loop restores these same
    // locals before each case, which keeps the world targets built from it valid. The world
    // rotation case likewise starts at the parent's 10 degrees, so half way to 50 is 30.
    const Vector3 world0 = tr().position();
    std::vector<Case> cases = {
        {"MoveLocal", [&] { return Tweens::MoveLocal(tr(), {3, 5, 0}, 1); }, [&] { return v3(tr().localPosition); },
         {2, 3, 0, 0}, {3, 5, 0, 0}},
        {"MoveLocalX", [&] { return Tweens::MoveLocalX(tr(), 5, 1); }, [&] { return v3(tr().localPosition); },
         {3, 1, 0, 0}, {5, 1, 0, 0}},
        {"MoveLocalY", [&] { return Tweens::MoveLocalY(tr(), -3, 1); }, [&] { return v3(tr().localPosition); },
         {1, -1, 0, 0}, {1, -3, 0, 0}},
        {"Move", [&] { return Tweens::Move(tr(), world0 + Vector3(20, 40, 0), 1); }, [&] { return v3(tr().position()); },
         v3(world0 + Vector3(10, 20, 0)), v3(world0 + Vector3(20, 40, 0)), false},
        {"MoveX", [&] { return Tweens::MoveX(tr(), world0.x + 10, 1); }, [&] { return v3(tr().position()); },
         v3(world0 + Vector3(5, 0, 0)), v3(world0 + Vector3(10, 0, 0)), false},
        {"MoveY", [&] { return Tweens::MoveY(tr(), world0.y - 10, 1); }, [&] { return v3(tr().position()); },
         v3(world0 + Vector3(0, -5, 0)), v3(world0 + Vector3(0, -10, 0)), false},
        {"Scale uniform", [&] { return Tweens::Scale(tr(), 3.f, 1); }, [&] { return v3(tr().localScale); },
         {2, 2, 2, 0}, {3, 3, 3, 0}},
        {"Scale", [&] { return Tweens::Scale(tr(), Vector3(2, 0, 1), 1); }, [&] { return v3(tr().localScale); },
         {1.5f, 0.5f, 1, 0}, {2, 0, 1, 0}},
        {"RotateLocal", [&] { return Tweens::RotateLocal(tr(), {-25, 0, 40}, 1); }, [&] { return v3(tr().localEulerAngles); },
         {-12.5f, 0, 20, 0}, {-25, 0, 40, 0}},
        {"Rotate (world)", [&] { return Tweens::Rotate(tr(), {0, 0, 50}, 1); }, [&] { return v3(tr().eulerAngles()); },
         {0, 0, 30, 0}, {0, 0, 50, 0}, false},
        {"Float", [&] { return Tweens::Float(nullptr, 10, 20, 1, [&](float v) { probe = v; }); },
         [&] { return Color(probe, 0, 0, 0); }, {15, 0, 0, 0}, {20, 0, 0, 0}},
        {"To<Color>", [&] {
             return Tweens::To<Color>(obj, [&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0, 0), 1);
         },
         [&] { return color; }, {0.5f, 0.25f, 0, 0.5f}, {1, 0.5f, 0, 0}},
    };
    auto expectNear = [](Color got, Color want) {
        EXPECT_NEAR(got.r, want.r, 1e-4f);
        EXPECT_NEAR(got.g, want.g, 1e-4f);
        EXPECT_NEAR(got.b, want.b, 1e-4f);
        EXPECT_NEAR(got.a, want.a, 1e-4f);
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        tr().localPosition = {1, 1, 0};
        tr().localScale = Vector3::one();
        tr().localEulerAngles = Vector3::zero();
        // Linear is set explicitly because the default ease would already be at 0.75 of the way
        // after half the time, not at 0.5.
        Tween t = c.make().SetEase(Ease::Linear);
        Tweens::Step(0.5f);
        expectNear(c.read(), c.half);
        Tweens::Step(0.5f);
        if (c.exact) {
            EXPECT_EQ(c.read(), c.end);  // the end value is written as given, not approximately
        } else {
            expectNear(c.read(), c.end);
        }
        // Without SetAutoKill(false) a tween ends itself on completion, so the handle turns
        // inactive in the very step that writes the end value.
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(Tweening, DefaultEaseIsOutQuadAndStartIsTakenAfterTheDelay) {
    Tweens::MoveLocalX(tr(), 10, 1).SetDelay(0.5f);
    Tweens::Step(0.25f);
    tr().localPosition.x = 2;  // moved by someone else during the delay
    Tweens::Step(0.25f);      // delay over: starts from 2
    EXPECT_FLOAT_EQ(tr().localPosition.x, 2);
    Tweens::Step(0.5f);
    // The ease gives 1 - 0.5 * 0.5 = 0.75 at half time, so x is 2 + 8 * 0.75 = 8. A start value
    // taken at creation would give 7.5.
    EXPECT_FLOAT_EQ(tr().localPosition.x, 2 + 8 * 0.75f);
}

TEST_F(Tweening, RelativeEndIsAnOffsetAndFromJumpsAndReturns) {
    tr().localPosition.x = 3;
    // The end is 3 + 5 = 8, offset from the value at the start. Without SetRelative the tween
    // would stop at 5.
    Tweens::MoveLocalX(tr(), 5, 1).SetRelative().SetEase(Ease::Linear);
    Frames(2, 0.5f);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 8);

    // From swaps the direction: the given 4 becomes the start and the current 0 the end, so half
    // way is 2.
    Tweens::MoveLocalY(tr(), 4, 1).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(tr().localPosition.y, 4);  // at once, before any frame
    Tweens::Step(0.5f);
    EXPECT_FLOAT_EQ(tr().localPosition.y, 2);
    Tweens::Step(0.5f);
    EXPECT_FLOAT_EQ(tr().localPosition.y, 0);
}

// ---------------------------------------------------------------- loops

TEST_F(Tweening, LoopsRestartYoyoIncremental) {
    // The field at is the time in seconds at which a row is checked, and one loop lasts one
    // second. Incremental shifts each loop by the full distance: at 2.5 two loops have added 20
    // and half of the third adds 5, giving 25. Yoyo at 1.25 is a quarter of the way back from 10,
    // so 7.5.
    struct Case { const char* name; int loops; LoopType type; float at; float want; bool active; };
    const Case cases[] = {
        {"restart mid 2nd loop", 2, LoopType::Restart, 1.5f, 5, true},
        {"restart done", 2, LoopType::Restart, 2.0f, 10, false},
        {"yoyo mid way back", 2, LoopType::Yoyo, 1.25f, 7.5f, true},
        {"yoyo done: back at start", 2, LoopType::Yoyo, 2.0f, 0, false},
        {"yoyo odd count ends at end", 3, LoopType::Yoyo, 3.0f, 10, false},
        {"incremental keeps adding", 3, LoopType::Incremental, 2.5f, 25, true},
        {"incremental done", 3, LoopType::Incremental, 3.0f, 30, false},
        {"zero loops play once", 0, LoopType::Restart, 1.0f, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tr().localPosition.x = 0;
        int completes = 0;
        Tween t = Tweens::MoveLocalX(tr(), 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        // The times are multiples of 0.25, so rounding the quotient gives the exact number of
        // frames.
        int frames = static_cast<int>(std::lround(c.at / 0.25f));
        Frames(frames, 0.25f);
        EXPECT_NEAR(tr().localPosition.x, c.want, 1e-4f);
        EXPECT_EQ(t.IsActive(), c.active);
        EXPECT_EQ(completes, c.active ? 0 : 1);
        // Rows that stop in mid-loop leave a live tween whose callback refers to this pass's
        // completes. It has to die before the next row resets x, and the empty step clears its
        // record away without moving time on.
        t.Kill();
        Tweens::Step(0);
    }
}

TEST_F(Tweening, EndlessYoyoRocksForeverWithoutCompleting) {
    // The rocking paw: local rotation to (-25, 0, 0) and back, for good.
    bool completed = false;
    Tween t = Tweens::RotateLocal(tr(), {-25, 0, 0}, 0.6f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear)
                  .OnComplete([&] { completed = true; });
    // Endless loops have no total length, so the duration is infinite rather than zero or that of
    // one loop.
    EXPECT_TRUE(std::isinf(t.Duration()));
    Frames(6, 0.1f);
    EXPECT_NEAR(tr().localEulerAngles.x, -25, 1e-3f);
    Frames(3, 0.1f);
    EXPECT_NEAR(tr().localEulerAngles.x, -12.5f, 1e-3f);
    Frames(3, 0.1f);
    EXPECT_NEAR(tr().localEulerAngles.x, 0, 1e-3f);
    // The 6000 frames are 600 seconds, or 500 full trips of 1.2 seconds there and back, which
    // leaves the paw at 0. Three more frames are half of the 0.6 second way out, hence -12.5. The
    // wider tolerance leaves room for rounding summed over thousands of steps.
    Frames(600 * 10 + 3, 0.1f);  // ten minutes later, a quarter into the next swing
    EXPECT_NEAR(tr().localEulerAngles.x, -12.5f, 1e-2f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(completed);
    t.Kill(true);  // endless: nothing to complete, it just dies
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
}

// ---------------------------------------------------------------- time

TEST_F(Tweening, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    auto& other = GameObject::Create("B");
    Tweens::MoveLocalX(tr(), 10, 1).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time. Of four quarter-second frames two run at
    // time scale 0, so the scaled tween gets 0.5 seconds and ends at 5, while this one gets the
    // full second and reaches 10.
    Tweens::MoveLocalX(other.transform(), 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    Runtime::Step(0.25f);
    Time::timeScale = 0;
    Runtime::Step(0.25f);
    Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 2.5f);
    EXPECT_FLOAT_EQ(other.transform().localPosition.x, 7.5f);
    Time::timeScale = 1;
    Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 5);
    EXPECT_FLOAT_EQ(other.transform().localPosition.x, 10);
}

// ---------------------------------------------------------------- play control

TEST_F(Tweening, KeptSlidePlaysForwardThenBackwardsToItsRewind) {
    // The navigation bar's slide: built paused, kept after completing, reused every cast.
    tr().localPosition = {0, 100, 0};
    int completes = 0, rewinds = 0;
    // SetAutoKill(false) is what lets one tween be played again and again: completing it merely
    // stops it, so the handle stays active but no longer playing. Pause comes before any step, so
    // the object stays at 100 until PlayForward.
    Tween slide = Tweens::Move(tr(), {0, -300, 0}, 0.5f).SetAutoKill(false).Pause().OnComplete([&] { ++completes; });
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(tr().position().y, 100);
    EXPECT_FALSE(slide.IsPlaying());

    for (int cast = 0; cast < 2; ++cast) {
        SCOPED_TRACE(cast);
        slide.PlayForward();
        // Six frames make 0.6 seconds for a slide of 0.5, so rounding cannot leave it short of the
        // end, and the surplus must not fire OnComplete a second time.
        Frames(6, 0.1f);
        EXPECT_FLOAT_EQ(tr().position().y, -300);
        EXPECT_EQ(completes, cast + 1);
        EXPECT_TRUE(slide.IsActive());
        EXPECT_FALSE(slide.IsPlaying());

        // The callback is set again on each pass and must replace the earlier one. If callbacks
        // piled up, the second return would count two rewinds and the total would be 3 instead of
        // 2.
        slide.OnRewind([&] { ++rewinds; }).PlayBackwards();
        Tweens::Step(0.25f);
        EXPECT_GT(tr().position().y, -300);
        EXPECT_LT(tr().position().y, 100);
        EXPECT_EQ(rewinds, cast);
        Frames(3, 0.1f);
        EXPECT_FLOAT_EQ(tr().position().y, 100);
        EXPECT_EQ(rewinds, cast + 1);
        Frames(3, 0.1f);
        EXPECT_EQ(rewinds, cast + 1);  // once per return
    }
}

TEST_F(Tweening, PauseHoldsPlayResumesAndBackwardsAtTheStartRewindsAtOnce) {
    Tween t = Tweens::MoveLocalX(tr(), 10, 1).SetEase(Ease::Linear);
    Tweens::Step(0.5f);
    t.Pause();
    // Two seconds pass while paused, twice the tween's length, yet neither the value nor Elapsed
    // moves. Play then goes on from 0.5, so another 0.25 gives 7.5.
    Frames(4, 0.5f);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 5);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    t.Play();
    Tweens::Step(0.25f);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 7.5f);

    // Sent back before it ever left: the rewind is due at once, so nothing waits for it forever.
    int rewinds = 0;
    // This tween has never advanced, so it already stands at its start. Playing it backwards has
    // no distance to cover, and OnRewind must still arrive with the next step, or code waiting for
    // it would hang.
    Tween idle = Tweens::MoveLocalY(tr(), 10, 1).SetAutoKill(false).Pause();
    idle.OnRewind([&] { ++rewinds; }).PlayBackwards();
    Tweens::Step(0.1f);
    EXPECT_EQ(rewinds, 1);
    EXPECT_FLOAT_EQ(tr().localPosition.y, 0);
}

TEST_F(Tweening, RestartGoesBackToTheStartValuesAndWaitsTheDelayAgain) {
    // Delay and move take 1.5 seconds together, which the three frames use up exactly. The tween
    // must outlive its completion for Restart to have something to act on.
    Tween t = Tweens::MoveLocalX(tr(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
    Frames(3, 0.5f);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 10);
    t.Restart();
    // The start value is written by Restart itself, before any step. The first half second after
    // that goes into the delay again and only the next one moves x to 5.
    EXPECT_FLOAT_EQ(tr().localPosition.x, 0);
    Tweens::Step(0.5f);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 0);
    Tweens::Step(0.5f);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 5);
}

// ---------------------------------------------------------------- killing

TEST_F(Tweening, KillByTargetStopsWithoutCompletingUnlessAsked) {
    auto& other = GameObject::Create("B");
    int completes = 0, kills = 0;
    Tweens::MoveLocalX(tr(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Tweens::Scale(tr(), 2.f, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Tween untouched = Tweens::MoveLocalX(other.transform(), 10, 5);
    // The child tween belongs to the sequence, so a kill by target ends the sequence as a whole
    // and counts it once, next to the two free tweens.
    Sequence seq = Tweens::NewSequence().Append(Tweens::MoveLocalY(tr(), 10, 1)).OnComplete([&] { ++completes; });
    Tweens::Step(0.5f);

    EXPECT_EQ(Tweens::Kill(tr()), 3);  // both tweens and the sequence holding the third
    Tweens::Step(0.5f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 5);  // left where it was
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(tr()));
    EXPECT_TRUE(Tweens::IsTweening(other.transform()));

    Tweens::MoveLocalX(tr(), 20, 1).OnComplete([&] { ++completes; });
    // This tween has not been stepped yet, and completing it still writes its end value and fires
    // OnComplete. The count of 1 also shows that the tweens killed earlier are no longer found.
    EXPECT_EQ(Tweens::Kill(tr(), true), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 20);  // completed: jumped to its end
}

TEST_F(Tweening, ATweenDiesWithItsTargetWithoutCompleting) {
    auto& icon = GameObject::Create("Icon");
    int completes = 0, kills = 0;
    bool probeCalled = false;
    Tween t = Tweens::MoveLocalX(icon.transform(), 10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // Only the first child moves the icon; the second moves the fixture's object. Losing the icon
    // still ends the whole sequence, so its second half never starts.
    Sequence fly = Tweens::NewSequence()
                       .Append(Tweens::Move(icon.transform(), {5, 5, 0}, 0.5f))
                       .Append(Tweens::Move(tr(), {9, 9, 0}, 0.5f))
                       .OnComplete([&] { ++completes; });
    // The first argument ties a plain float tween to an object, which then counts as its target.
    // The setter captures nothing of the icon, so probeCalled is how a late write would show.
    Tween bound = Tweens::Float(&icon, 0, 1, 1, [&](float) { probeCalled = true; });
    Tweens::Step(0.2f);
    probeCalled = false;

    Destroy(icon);
    // Only the tweens are stepped here, so they have to notice the destroyed target themselves,
    // before a full frame frees the object.
    Tweens::Step(0.2f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(fly.IsActive());  // a sequence goes with any of its tweens' targets
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(probeCalled);     // no write after the target died
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    Runtime::Step(0.1f);  // the object is freed; nothing refers to it
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, LinkedOwnerEndsATweenWhoseCallbacksUseIt) {
    auto& owner = GameObject::Create("Owner");
    bool called = false;
    Tween t = Tweens::MoveLocalX(tr(), 10, 1).SetLink(&owner).OnComplete([&] { called = true; });
    Destroy(owner);
    // One and a half seconds would be enough to finish the one-second move, so a link that was
    // ignored would show up as a call to OnComplete.
    Frames(3, 0.5f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(Tweens::Kill(&owner), 0);  // a link is not a target
}

TEST_F(Tweening, KillFromOwnCallbacksIsSafe) {
    auto& b = GameObject::Create("B");
    auto& c = GameObject::Create("C");
    int updatesA = 0, updatesB = 0, completesC = 0, completesD = 0;
    // Declared before the tweens exist because the callbacks capture the handles by reference.
    // They hold real tweens only once the assignments below have run, and no callback fires before
    // the first step.
    Tween a, bt, d;
    // Kills itself from its second OnUpdate, and the tween after it in the list.
    a = Tweens::MoveLocalX(tr(), 10, 1).OnUpdate([&] {
        if (++updatesA == 2) {
            a.Kill();
            bt.Kill();
        }
    });
    bt = Tweens::MoveLocalX(b.transform(), 10, 1).OnUpdate([&] { ++updatesB; });
    // Completes itself from OnUpdate: ends at once, OnComplete exactly once.
    Tween ct = Tweens::MoveLocalX(c.transform(), 10, 1).OnUpdate([&] { Tweens::Kill(c.transform(), true); })
                   .OnComplete([&] { ++completesC; });
    // Kills itself from OnComplete, then starts a fresh tween on the same target.
    d = Tweens::MoveLocalY(tr(), 5, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
        ++completesD;
        d.Kill();
        // Adds a tween while the list is being stepped, so the list may grow under the loop that
        // walks it. The new tween needs one more frame of 0.1 to reach 7.
        Tweens::MoveLocalY(tr(), 7, 0.1f).SetEase(Ease::Linear);
    });
    Frames(5, 0.1f);

    EXPECT_EQ(updatesA, 2);
    EXPECT_EQ(updatesB, 1);  // killed during frame 2 before its own turn
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(completesC, 1);
    EXPECT_FLOAT_EQ(c.transform().localPosition.x, 10);
    EXPECT_FALSE(ct.IsActive());
    EXPECT_EQ(completesD, 1);
    EXPECT_FLOAT_EQ(tr().localPosition.y, 7);  // the new tween started cleanly the next frame
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, ThrowingCallbackIsLoggedAndTheTweenCarriesOn) {
    std::vector<std::string> errors;
    int id = Log::AddCallback([&](const std::string& m, const std::string&, LogLevel l) {
        if (l == LogLevel::Error) errors.push_back(m);
    });
    bool done = false;
    // OnUpdate throws in every frame it runs. The exception must stay inside the step, so that the
    // value is still written and OnComplete still comes.
    Tweens::MoveLocalX(tr(), 10, 0.2f).OnUpdate([] { throw std::runtime_error("bad update"); }).OnComplete([&] { done = true; });
    Frames(3, 0.1f);
    // The log callback refers to the local errors, so it has to go before this test returns.
    Log::RemoveCallback(id);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 10);
    // Stops the test here if nothing was logged, since reading errors[0] from an empty vector is
    // undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("bad update"), std::string::npos);
}

TEST_F(Tweening, StaleHandlesDoNothingAfterTheirRecordIsReused) {
    // A handle that was never given a tween. Calls on it can be chained and do nothing, and its
    // duration reads as 0.
    Tween never;
    never.SetEase(Ease::Linear).Pause().Kill();
    EXPECT_FALSE(never.IsActive());
    EXPECT_EQ(never.Duration(), 0);

    Tween old = Tweens::MoveLocalX(tr(), 10, 1);
    old.Kill();
    Tweens::Step(0.1f);  // frees the record
    // The new tween may take over the record the old handle pointed at. The old handle must still
    // tell that its own tween is gone, or the calls below would kill or pause a stranger.
    Tween fresh = Tweens::MoveLocalY(tr(), 10, 1);
    old.Kill();
    old.Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
}

// ---------------------------------------------------------------- sequences

TEST_F(Tweening, SequenceCarriesLeftoverTimeSoFrameRateDoesNotMatter) {
    // Ten 0.1 s steps with a callback after each. At 7 frames a second a naive timeline would
    // spend a frame per step (10 frames); carried leftovers finish on the 7th, as at 60 fps
    // on the 60th, with every event in order.
    struct Run { float dt; int framesToEnd; std::vector<int> callbackFrames; float xAfterFirstFrame; };
    // Callback k is due at 0.1 * (k + 1) seconds, so at 7 frames a second its frame is 0.7 * (k +
    // 1) rounded up: 0.7 gives 1, 2.1 and 2.8 both give 3, and 7.0 gives 7. The first frame lasts
    // 0.1429, so 0.0429 runs over into the second move and x is about 1.43. At 60 a second, six
    // float additions of 1/60 must count as a full 0.1.
    const Run runs[] = {
        {1 / 60.f, 60, {6, 12, 18, 24, 30, 36, 42, 48, 54, 60}, 1 / 6.f},
        {1 / 7.f, 7, {1, 2, 3, 3, 4, 5, 5, 6, 7, 7}, 1 + (1 / 7.f - 0.1f) / 0.1f},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.dt);
        // Clears what the previous run left. The fixture's object goes with it, so tr() must not
        // be used after this, and each run works on its own G.
        Runtime::Reset();
        auto& g = GameObject::Create("G");
        Transform& t = g.transform();
        std::vector<std::string> events;
        std::vector<int> callbackFrames;
        int frame = 0;
        bool done = false;
        Sequence seq = Tweens::NewSequence();
        for (int k = 0; k < 10; ++k) {
            seq.Append(Tweens::MoveLocalX(t, static_cast<float>(k + 1), 0.1f).SetEase(Ease::Linear)
                           .OnComplete([&events, k] { events.push_back("step" + std::to_string(k)); }));
            // Takes k by value, because the loop variable has moved on by the time the callback
            // runs, and frame by reference, to read the frame current at that moment.
            seq.AppendCallback([&, k] {
                events.push_back("cb" + std::to_string(k));
                callbackFrames.push_back(frame);
            });
        }
        seq.OnComplete([&] { done = true; });
        EXPECT_NEAR(seq.Duration(), 1.0f, 1e-5f);
        // The limit of 100 frames turns a sequence that never completes into a failed expectation
        // instead of a hang.
        while (!done && frame < 100) {
            ++frame;
            Tweens::Step(run.dt);
            if (frame == 1) {
                EXPECT_NEAR(t.localPosition.x, run.xAfterFirstFrame, 1e-4f);
            }
        }
        EXPECT_EQ(frame, run.framesToEnd);
        EXPECT_EQ(callbackFrames, run.callbackFrames);
        std::vector<std::string> want;
        for (int k = 0; k < 10; ++k) {
            want.push_back("step" + std::to_string(k));
            want.push_back("cb" + std::to_string(k));
        }
        EXPECT_EQ(events, want);
        EXPECT_FLOAT_EQ(t.localPosition.x, 10);
    }
}

TEST_F(Tweening, SequenceTimelineWithJoinIntervalsInsertAndPrepend) {
    std::vector<std::string> events;
    // Before the prepend, the x move and the scale share 0 to 1, the interval runs to 1.5, the
    // callback sits at 1.5 and the y move ends at 2. PrependInterval pushes everything 0.25 later,
    // inserted callbacks included, so "half" fires at 0.75, "after interval" at 1.75, and the
    // total is 2.25.
    Sequence seq = Tweens::NewSequence()
                       .Append(Tweens::MoveLocalX(tr(), 1, 1).SetEase(Ease::Linear))
                       .Join(Tweens::Scale(tr(), 2.f, 1).SetEase(Ease::Linear))
                       .AppendInterval(0.5f)
                       .AppendCallback([&] { events.push_back("after interval"); })
                       .Append(Tweens::MoveLocalY(tr(), 1, 0.5f).SetEase(Ease::Linear))
                       .InsertCallback(0.5f, [&] { events.push_back("half"); })
                       .PrependInterval(0.25f)
                       .OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    Frames(3, 0.25f);  // 0.75: 0.5 into the first pair
    EXPECT_FLOAT_EQ(tr().localPosition.x, 0.5f);
    EXPECT_FLOAT_EQ(tr().localScale.x, 1.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"half"}));
    Frames(3, 0.25f);  // 1.5: inside the interval
    EXPECT_FLOAT_EQ(tr().localPosition.x, 1);
    EXPECT_FLOAT_EQ(tr().localPosition.y, 0);
    EXPECT_EQ(events.size(), 1u);
    Frames(2, 0.25f);  // 2.0
    EXPECT_EQ(events, (std::vector<std::string>{"half", "after interval"}));
    EXPECT_FLOAT_EQ(tr().localPosition.y, 0.5f);
    Tweens::Step(0.25f);
    EXPECT_FLOAT_EQ(tr().localPosition.y, 1);
    EXPECT_EQ(events.back(), "done");
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweening, SecondStepStartsFromWhereTheFirstLeft) {
    // A fly icon: out to its scatter point, then to the counter.
    tr().SetPosition({540, 1170, 0});
    // Both moves are created while the object is at (540, 1170), but the second must take its
    // start when its turn comes. Half way through it x is then 370; a start taken at creation
    // would give 320.
    Tweens::NewSequence()
        .Append(Tweens::Move(tr(), {640, 1270, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Move(tr(), {100, 2000, 0}, 0.5f).SetEase(Ease::Linear));
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(tr().position().x, 640 + (100 - 640) * 0.5f);
    EXPECT_FLOAT_EQ(tr().position().y, 1270 + (2000 - 1270) * 0.5f);
}

TEST_F(Tweening, EndlessYoyoSequenceWiggles) {
    Sequence seq = Tweens::NewSequence()
                       .Append(Tweens::RotateLocal(tr(), {0, 0, 30}, 1).SetEase(Ease::Linear))
                       .Append(Tweens::RotateLocal(tr(), {0, 0, -30}, 1).SetEase(Ease::Linear))
                       .SetLoops(-1, LoopType::Yoyo);
    // Out: 0 to 30 in the first second and 30 to -30 in the next. The way back plays both children
    // in reverse, -30 to 30 and then 30 to 0, so each child must remember the start it took on the
    // way out.
    const float want[] = {15, 30, 0, -30, 0, 30, 15, 0, 15, 30, 0, -30};  // every half second
    for (float w : want) {
        Tweens::Step(0.5f);
        EXPECT_NEAR(tr().localEulerAngles.z, w, 1e-3f) << "at " << seq.Elapsed();
    }
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(Tweening, RestartLoopedSequenceStartsEachLoopAfresh) {
    int calls = 0;
    Sequence seq = Tweens::NewSequence()
                       .AppendCallback([&] { ++calls; })
                       .Append(Tweens::MoveLocalX(tr(), 1, 1).SetEase(Ease::Linear))
                       .SetLoops(3, LoopType::Restart);
    // The second loop has to put x back to 0 first, which makes it 0.5 here. If the move took its
    // start afresh from the 1 it had reached, x would stay at 1. The callback at time 0 fires once
    // per loop, so twice by now.
    Frames(3, 0.5f);  // 1.5: half-way through loop 2
    EXPECT_FLOAT_EQ(tr().localPosition.x, 0.5f);
    EXPECT_EQ(calls, 2);
    Frames(3, 0.5f);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 1);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweening, NestedSequenceAndDelaysInsideASequence) {
    Sequence inner = Tweens::NewSequence()
                         .Append(Tweens::MoveLocalX(tr(), 1, 0.5f).SetEase(Ease::Linear))
                         .Append(Tweens::MoveLocalX(tr(), 2, 0.5f).SetEase(Ease::Linear));
    Sequence outer = Tweens::NewSequence()
                         .Append(inner)
                         .Append(Tweens::MoveLocalY(tr(), 4, 1).SetEase(Ease::Linear).SetDelay(0.5f));
    // One second for the inner sequence, then the 0.5 delay and the one-second move. Inside a
    // sequence a delay takes up room on the timeline.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(tr().localPosition.x, 1.5f);
    Frames(3, 0.25f);  // 1.5: in the second step's delay
    EXPECT_FLOAT_EQ(tr().localPosition.x, 2);
    EXPECT_FLOAT_EQ(tr().localPosition.y, 0);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(tr().localPosition.y, 2);
    // The handle of the nested sequence can no longer end it separately: the call has no effect
    // and the outer one runs on to y = 4.
    inner.Kill();  // a nested sequence is run by its parent
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(tr().localPosition.y, 4);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(Tweening, SequenceRefusesChangesOnceItPlays) {
    Log::SetEcho(false);
    Sequence seq = Tweens::NewSequence().Append(Tweens::MoveLocalX(tr(), 1, 1));
    // The first step starts the sequence and closes its timeline. The append after it is ignored,
    // so the duration stays 1.
    Tweens::Step(0.1f);
    Tween late = Tweens::MoveLocalY(tr(), 1, 1);
    seq.Append(late);
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    EXPECT_TRUE(late.IsPlaying());  // stays a tween of its own
}

TEST_F(Tweening, FrameDrivesTweensAfterLateUpdate) {
    // Records what a component sees in LateUpdate. The initial -1 tells a LateUpdate that never
    // ran from one that saw x = 0.
    struct Reader : Component {
        float seen = -1;
        void LateUpdate() override { seen = transform().localPosition.x; }
    };
    auto& r = obj->AddComponent<Reader>();
    Tweens::MoveLocalX(tr(), 10, 1).SetEase(Ease::Linear);
    Runtime::Step(0.5f);
    EXPECT_FLOAT_EQ(r.seen, 0);  // LateUpdate ran before the tween phase
    EXPECT_FLOAT_EQ(tr().localPosition.x, 5);
    Runtime::Reset();  // tears the tweens down with everything else
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
