/*
 * Checks tweens that change a sprite's colour or a figure's tint over time. Time moves only
 * through explicit Tweens::Step calls: a step of 0 starts the tween and reads its start value, and
 * later steps advance it by known amounts, so linear easing gives exact halfway values.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/WorldTweens.h"
#include "tests/engine/EngineTest.h"

using namespace engine;

namespace {
class WorldTweens : public enginetest::EngineTest {};
}  // namespace

TEST_F(WorldTweens, FadeAndColourASpriteAndDieWithIt) {
    auto& go = GameObject::Create("Bubble");
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.color = {1, 0.5f, 0.5f, 1};
    Tween fade = Tweens::Fade(sr, 0, 1).SetEase(Ease::Linear);
    Tweens::Step(0);  // starts: the start value is read now
    Tweens::Step(0.5f);
    EXPECT_NEAR(sr.color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(sr.color.r, 1) << "a fade leaves the colour";
    Tweens::Step(0.5f);
    EXPECT_NEAR(sr.color.a, 0, 1e-5f);
    EXPECT_FALSE(fade.IsActive());

    // The fade left alpha at 0, so halfway to opaque black it is 0.5, while green goes from 0.5 to
    // 0.25.
    Tween tint = Tweens::Color(sr, Color::black(), 2).SetEase(Ease::Linear);
    Tweens::Step(0);
    Tweens::Step(1);
    EXPECT_NEAR(sr.color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(sr.color.g, 0.25f, 1e-5f);
    EXPECT_NEAR(sr.color.a, 0.5f, 1e-5f);
    Destroy(go);
    Tweens::Step(1);
    EXPECT_FALSE(tint.IsActive());

    EXPECT_FALSE(Tweens::Fade(Ref<SpriteRenderer>(), 0, 1).IsActive());
}

TEST_F(WorldTweens, FigureTintFadesAndKillStopsIt) {
    auto& fig = GameObject::Create("Chest").AddComponent<SkeletonAnimation>();
    Tween t = Tweens::Fade(fig, 0, 1).SetEase(Ease::Linear);
    Tweens::Step(0);
    Tweens::Step(0.25f);
    EXPECT_NEAR(fig.tint.a, 0.75f, 1e-5f);
    // Kill finds tweens by their target's address and returns how many it stopped; the tint stays
    // at 0.75.
    EXPECT_EQ(Tweens::Kill(&fig), 1);
    Tweens::Step(0.5f);
    EXPECT_NEAR(fig.tint.a, 0.75f, 1e-5f);
    EXPECT_FALSE(t.IsActive());
}
