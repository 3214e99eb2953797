// Fish and chests on contact with the hook (net room, kind, hit rates), escaping, the wiggle on
// the hook, reviving, culling, and the pooled miss and price pop-ups.
#include <cmath>

#include "engine/Collider2D.h"
#include "engine/SkeletonAnimation.h"
#include "tests/fishing/FishingFixture.h"

namespace catcast::fishingtest {
namespace {

using engine::GameObject;

// Drives fish and chest contacts by hand: tests call OnTriggerEnter2D with a probe box in place of
// the rod's own hook, so net room, hit rates and gold can be set just before the contact. A catch
// shows as the fish or chest being reparented to the probe's holder, a miss as the escape flags
// and a new speed. EnterLevel has to come first in each test, because the fish, the manager and
// the pools belong to the loaded scene.
class FishContact : public FishingFixture {
protected:
    // A hook of our own: the tag, a collider that takes part in no pass, and the holder.
    engine::BoxCollider2D& Hook() {
        // The Ref is empty on the first call and again after Fresh() has destroyed the probe, so a
        // loop that restarts the game gets a new probe in each round.
        if (!hook_) {
            auto& go = GameObject::Create("ProbeHook");
            go.tag = "Fishhook";
            auto& box = go.AddComponent<engine::BoxCollider2D>();
            box.SetEnabled(false);
            holder_ = &GameObject::Create("Holder", &go).transform();
            hook_ = engine::Ref<engine::BoxCollider2D>(&box);
        }
        return *hook_;
    }
    engine::Transform* holder() { return holder_.get(); }
    // Returns the first swimming fish of the species that is not golden, so a test decides about
    // gold itself. A missing species is recorded as a failure, and some other fish is returned
    // only to keep the reference valid; the list must not be empty.
    FishCtrl& FishOf(int32_t id) {
        for (FishCtrl* f : SwimmingFish())
            if (f->ID == id && !f->gold) return *f;
        ADD_FAILURE() << "no fish " << id;
        return *SwimmingFish().front();
    }
    // Call Hook() before this: until then there is no holder to compare with, and a fish without a
    // parent would match.
    bool HookedOnProbe(FishCtrl& f) { return f.transform().parent() == holder_.get(); }

private:
    // Refs: a Fresh() start destroys them with everything else.
    engine::Ref<engine::BoxCollider2D> hook_;
    engine::Ref<engine::Transform> holder_;
};

// Rates are only 0, 100 or absent, which takes chance out of the rows. Net room drops by one per
// catch, and only a golden fish adds the effect 8 slots: 3 - 1 + 2 = 4, while an ordinary catch
// with the same effect leaves 3 - 1 = 2. The special rows give HitRate the opposite value to show
// that it plays no part for them.
TEST_F(FishContact, TheContactTableDecidesHookedOrEscaped) {
    enum class Kind { Ordinary, Special };  // species 1 and 4 of the first sea
    struct Case {
        const char* what;
        Kind kind;
        bool gold;
        int32_t free;
        int32_t hitRate;
        int32_t specialRate;  // -1: no entry
        int32_t slots;        // equipment effect 8, 0: none
        bool hooked;
        int32_t freeAfter;
        const char* sound;
        // Checked only in rows that expect an escape; hooked rows leave both at 0.
        float lo, hi;  // escape speed range
    };
    const char* hit = "命中鱼用这个音效";
    const char* rare = "勾到金鱼或者稀有鱼瞬间";
    const char* miss = "鱼未命中时候播放这个";
    const Case cases[] = {
        {"ordinary, always hit", Kind::Ordinary, false, 3, 100, -1, 2, true, 2, hit, 0, 0},
        {"ordinary, never hit", Kind::Ordinary, false, 3, 0, -1, 0, false, 3, miss, 6, 8},
        {"golden adds its slots", Kind::Ordinary, true, 3, 0, -1, 2, true, 4, rare, 0, 0},
        {"golden without effect 8", Kind::Ordinary, true, 1, 0, -1, 0, true, 0, rare, 0, 0},
        {"golden special with a rate of 0", Kind::Special, true, 3, 0, 0, 2, true, 4, rare, 0, 0},
        {"golden special without a rate", Kind::Special, true, 3, 100, -1, 2, false, 3, miss, 7, 8},
        {"special, always hit, no slots", Kind::Special, false, 3, 0, 100, 2, true, 2, rare, 0, 0},
        {"special, never hit", Kind::Special, false, 3, 100, 0, 0, false, 3, miss, 7, 8},
        {"special without a rate", Kind::Special, false, 3, 100, -1, 0, false, 3, miss, 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        EnterLevel([&](PlayerData& p) {
            p.HitRate = c.hitRate;
            // A rate of 0 is a real entry and differs from none: a golden special is caught with
            // the former and escapes with the latter.
            if (c.specialRate >= 0) p.SpecialHitRate.set(4, c.specialRate);
            if (c.slots) p.ExtraTalent.set(8, c.slots);
        });
        FishCtrl& fish = FishOf(c.kind == Kind::Ordinary ? 1 : 4);
        fish.gold = c.gold;
        manager().currentNumber = c.free;
        // Drops the sounds made while entering the level, so the count of 1 below belongs to this
        // contact alone.
        engine::headless::HeadlessAudio::Clear();
        fish.OnTriggerEnter2D(Hook());
        EXPECT_EQ(HookedOnProbe(fish), c.hooked);
        EXPECT_EQ(manager().currentNumber.Value(), c.freeAfter);
        EXPECT_EQ(SoundsPlayed(c.sound), 1);
        // Only a special fish that is not golden reports the missing rate; the golden one escapes
        // without this message.
        EXPECT_EQ(log.Has("你没有这个特殊鱼种的命中率！4"), c.kind == Kind::Special && !c.gold && c.specialRate < 0);
        if (c.hooked) {
            EXPECT_FALSE(fish.move);
            EXPECT_EQ(fish.transform().localPosition, engine::Vector3(0, 0, 0));
            EXPECT_EQ(fish.transform().localScale, engine::Vector3(fish.scale, fish.scale, fish.scale));
            // With its collider off, a hooked fish can't set off further contacts while it hangs
            // there.
            EXPECT_FALSE(fish.GetComponent<engine::BoxCollider2D>()->enabled());
            EXPECT_EQ(fish.spriteRenderer->sortingOrder, 10);
        } else {
            EXPECT_TRUE(fish.move);
            EXPECT_TRUE(fish.isEvasion);
            EXPECT_TRUE(fish.evasion->activeSelf());
            EXPECT_TRUE(fish.text);
            EXPECT_GE(fish.currentSwimSpeed, c.lo);
            EXPECT_LE(fish.currentSwimSpeed, c.hi);
        }
    }
}

// Net room is tested ahead of gold and hit rate: with 0 free, even a golden fish at HitRate 100
// escapes. This escape eases up to its speed, unlike a missed roll, which sets the speed at once.
TEST_F(FishContact, AFullNetLetsEvenGoldenFishGoButNotAChest) {
    EnterLevel([](PlayerData& p) { p.HitRate = 100; });
    manager().currentNumber = 0;
    FishCtrl& golden = FishOf(2);
    golden.gold = true;
    float before = golden.currentSwimSpeed;
    golden.OnTriggerEnter2D(Hook());
    EXPECT_FALSE(HookedOnProbe(golden));
    EXPECT_TRUE(golden.isEvasion);
    EXPECT_TRUE(golden.accelerating());
    // Contacts come before the frame's updates: the frame of the contact steps the ease once.
    const float first = golden.currentSwimSpeed;
    // A second update within the same frame must not advance the ease again.
    golden.Update();
    EXPECT_EQ(golden.currentSwimSpeed, first);
    // Eased over one second to a speed from 10 to 12.5, then held.
    Advance(0.5);
    EXPECT_GT(golden.currentSwimSpeed, before);
    EXPECT_LT(golden.currentSwimSpeed, 10.f);
    // 0.5 s + 0.6 s = 1.1 s, just past the one-second ease.
    Advance(0.6);
    EXPECT_FALSE(golden.accelerating());
    EXPECT_GE(golden.currentSwimSpeed, 10.f);
    EXPECT_LE(golden.currentSwimSpeed, 12.5f);

    ChestCtrl& chest = *spawner().chest1;
    chest.Init(-1, -2, -5, 5);
    chest.OnTriggerEnter2D(Hook());
    EXPECT_TRUE(HookedOnProbe(chest));
    // A chest takes a slot even when none is left, so the count goes from 0 to -1. The label still
    // shows 0, so the raw count and the displayed one can differ.
    EXPECT_EQ(manager().currentNumber.Value(), -1);
    EXPECT_EQ(chest.speed, 0.f);
    EXPECT_EQ(chest.skeletonAnimation->timeScale, 0.f);
    EXPECT_EQ(SoundsPlayed("命中宝箱和稀有金色鱼时候用这个音效"), 1);
    EXPECT_EQ(manager().netCount->text, "0");
}

// For example, 6 escapes at 7.2 to 10.8 and 9 at 10.8 to 16.2, whereas 5 draws a new speed from 6
// to 8.
TEST_F(FishContact, FastAndSlowFishEscapeAtTheirOwnSpeeds) {
    struct Case {
        float swimSpeed;
        float lo, hi;
    };
    // Above 5 the speed is multiplied; 5 itself is slow and gets a new speed.
    for (const Case& c : {Case{5, 6, 8}, Case{6, 6 * 1.2f, 6 * 1.8f}, Case{9, 9 * 1.2f, 9 * 1.8f}}) {
        SCOPED_TRACE(c.swimSpeed);
        Fresh();
        EnterLevel([](PlayerData& p) { p.HitRate = 0; });
        FishCtrl& fish = FishOf(1);
        // Both are set so that the starting speed and the species' base speed agree, whichever the
        // escape starts from.
        fish.swimSpeed = c.swimSpeed;
        fish.currentSwimSpeed = c.swimSpeed;
        fish.OnTriggerEnter2D(Hook());
        EXPECT_GE(fish.currentSwimSpeed, c.lo - 1e-4f);
        EXPECT_LE(fish.currentSwimSpeed, c.hi + 1e-4f);
    }
}

TEST_F(FishContact, AnEscapingFishIgnoresTheHookUntilItReachesTheEndOfItsLine) {
    EnterLevel([](PlayerData& p) { p.HitRate = 0; });
    FishCtrl& fish = FishOf(1);
    fish.OnTriggerEnter2D(Hook());
    ASSERT_TRUE(fish.isEvasion);
    engine::Vector2 missedAt = fish.textPos;
    // From here a contact would surely hook the fish, so only the running escape can explain why
    // the next one does nothing.
    player().HitRate = 100;
    fish.OnTriggerEnter2D(Hook());
    EXPECT_FALSE(HookedOnProbe(fish));
    // The pop-up stays over the place of the miss while the fish swims away.
    Frames(5);
    engine::Vector3 screen = manager()._camera->WorldToScreenPoint({missedAt.x, missedAt.y, 0});
    EXPECT_NEAR(fish.text->transform().position().x, screen.x, 0.5f);
    // At the end of its line it swims normally again and turns round.
    engine::Vector3 end = fish.targetPosition;
    // Placing the fish on its target makes the next update treat the line as finished, without
    // waiting for the swim.
    fish.transform().SetPosition(end);
    Frames(1);
    EXPECT_FALSE(fish.isEvasion);
    EXPECT_FALSE(fish.text);
    EXPECT_FALSE(fish.evasion->activeSelf());
    EXPECT_NE(fish.targetPosition, end);
    EXPECT_GE(fish.currentSwimSpeed, 0.8f * fish.swimSpeed);
    EXPECT_LE(fish.currentSwimSpeed, 1.2f * fish.swimSpeed);
    // The same contact that was ignored above now hooks, since the escape flag is cleared.
    fish.OnTriggerEnter2D(Hook());
    EXPECT_TRUE(HookedOnProbe(fish));
}

// Species 30 hangs at 0 degrees and swings 30 either way; species 31 is turned to 90 and swings 75
// either way, from 15 to 165.
TEST_F(FishContact, UprightSpeciesWiggleRoundTheirSwimmingPose) {
    EnterLevel([](PlayerData& p) { p.HitRate = 100; }, 1);
    FishCtrl& upright = FishOf(30);
    FishCtrl& normal = FishOf(31);
    upright.OnTriggerEnter2D(Hook());
    normal.OnTriggerEnter2D(Hook());
    EXPECT_TRUE(log.Has("30"));
    EXPECT_FLOAT_EQ(normal.transform().eulerAngles().z, 90.f);
    EXPECT_FLOAT_EQ(upright.transform().eulerAngles().z, 0.f);
    float lo30 = 0, hi30 = 0, lo31 = 90, hi31 = 90;
    // Nine seconds give both fish time to reach both ends of their swing; a shorter run could miss
    // an extreme.
    for (int i = 0; i < 60 * 9; ++i) {
        Frames(1);
        float a = upright.transform().eulerAngles().z, b = normal.transform().eulerAngles().z;
        // Euler angles read from 0 to 360, so a lean of -30 arrives as 330 and is folded back. The
        // other fish stays between 15 and 165 and needs no folding.
        if (a > 180) a -= 360;
        lo30 = std::min(lo30, a), hi30 = std::max(hi30, a);
        lo31 = std::min(lo31, b), hi31 = std::max(hi31, b);
    }
    EXPECT_NEAR(lo30, -30, 0.5f);
    EXPECT_NEAR(hi30, 30, 0.5f);
    EXPECT_NEAR(lo31, 15, 0.5f);
    EXPECT_NEAR(hi31, 165, 0.5f);
}

// Revive has to undo all that hooking changed: parent, rotation, scale, sorting order, collider
// and movement. Gold is the exception and is kept.
TEST_F(FishContact, ARevivedFishSwimsAgainInItsBandAndAGoldenOneStaysGolden) {
    EnterLevel([](PlayerData& p) { p.HitRate = 100; });
    FishCtrl& fish = FishOf(7);
    fish.gold = true;
    fish.OnTriggerEnter2D(Hook());
    ASSERT_TRUE(HookedOnProbe(fish));
    Frames(30);
    fish.Revive();
    Frames(1);
    EXPECT_EQ(fish.transform().parent(), spawner().fishParent.get());
    EXPECT_TRUE(fish.gold);
    EXPECT_TRUE(fish.move);
    EXPECT_FLOAT_EQ(fish.transform().eulerAngles().z, 0.f);
    // Only the size is compared, as x may be negative on a mirrored fish.
    EXPECT_FLOAT_EQ(std::fabs(fish.transform().localScale.x), fish.scale);
    EXPECT_EQ(fish.spriteRenderer->sortingOrder, 0);
    auto* box = fish.GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(box->isTrigger);
    float y = fish.transform().position().y;
    // y1 is the upper edge of the band and y2 the lower one.
    EXPECT_LE(y, fish.origin.y1 + 1e-3f);
    EXPECT_GE(y, fish.origin.y2 - 1e-3f);
    // The wiggle is gone.
    float z = fish.transform().eulerAngles().z;
    Frames(10);
    EXPECT_FLOAT_EQ(fish.transform().eulerAngles().z, z);
}

TEST_F(FishContact, FishOutsideTheCameraAreNotDrawn) {
    EnterLevel();
    Frames(1);
    auto visible = [&] {
        int n = 0;
        for (FishCtrl* f : SwimmingFish()) n += f->fishRenderer->enabled();
        return n;
    };
    int atRest = visible();
    EXPECT_GT(atRest, 0);
    EXPECT_LT(atRest, static_cast<int>(SwimmingFish().size())) << "the deeper fish lie below the view";
    // High above the sea no fish is in view; the frame that follows lets the fish update their
    // renderers.
    manager().cameraTransform->SetPosition({0, 500, -10});
    Frames(1);
    EXPECT_EQ(visible(), 0);
    manager().cameraTransform->SetPosition({0, scenes::LevelFishingLayout::kCameraY, -10});
    Frames(1);
    EXPECT_EQ(visible(), atRest);
}

TEST_F(FishContact, ThePopUpPoolsGrowByTenWhenEmpty) {
    EnterLevel();
    EvasionTipsManager& tips = *EvasionTipsManager::Instance();
    // Counts the children of both pools, since miss and price pop-ups share this parent.
    auto made = [&] { return tips.transform().childCount(); };
    EXPECT_EQ(made(), 0u);
    auto first = tips.GetObjetcFromPool({});
    EXPECT_EQ(made(), 10u);
    EXPECT_EQ(tips.queue.size(), 9u);
    // Nine of these come from the queue; the tenth finds it empty and builds ten more, which makes
    // 20 with 9 waiting.
    for (int i = 0; i < 10; ++i) tips.GetObjetcFromPool({});
    EXPECT_EQ(made(), 20u);
    // Each grows to twice its size and shrinks away in 0.7 s, then waits in the pool.
    Advance(0.3);
    EXPECT_NEAR(first->transform().localScale.x, 2.f, 0.1f);
    // 0.3 s + 0.5 s = 0.8 s, past the 0.7 s life, so all 20 are back in the queue.
    Advance(0.5);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(tips.queue.size(), 20u);

    tips.GetObjetcFromPool2(168);
    EXPECT_EQ(tips.queue2.size(), 9u);
    engine::GameObject* price = nullptr;
    // The nine waiting price pop-ups are inactive, so the active one is the one just taken.
    for (size_t i = 0; i < made(); ++i) {
        auto* child = tips.transform().GetChild(i);
        if (child->gameObject().name == "PriceTips" && child->gameObject().activeSelf()) price = &child->gameObject();
    }
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetComponentInChildren<engine::Text>()->text, "168");
    engine::Vector3 from = manager()._camera->WorldToScreenPoint(tips.score->position());
    EXPECT_NEAR(price->transform().position().x, from.x, 0.5f);
    // By 0.35 s the pop-up has risen its 200 pixels; by 0.65 s it has faded out and returned to
    // its own queue.
    Advance(0.35);
    EXPECT_NEAR(price->transform().position().y, from.y + 200, 1.f);
    Advance(0.3);
    EXPECT_FLOAT_EQ(price->GetComponent<engine::CanvasGroup>()->alpha, 0.f);
    EXPECT_EQ(tips.queue2.size(), 10u);
}

}  // namespace
}  // namespace catcast::fishingtest
