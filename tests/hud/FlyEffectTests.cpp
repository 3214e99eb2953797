/*
 * Drives the coin flights on simulated time and checks where the icons are, what is heard and when
 * the player-data event goes out. The fixture loads MainScene, takes the effect that UIManager
 * holds and listens to PlayerDataChange, so a test reads the number of events and the last payload
 * from two fields. Pattern predicts the scatter points by replaying the seeded generator, and
 * FlyToHalfWay samples the real icons at the moment they should be there. The last test builds its
 * own CoinAnimationCtrl, whose event lands in the same counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/CoinAnimationCtrl.h"
#include "hud/FlyEffect.h"
#include "hud/PlayerInfoCtrl.h"
#include "core/SafeMath.h"
#include "core/services/PlayerChange.h"
#include "hud/UIManager.h"
#include "engine/Random.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

constexpr const char* kFlySound = "resources://audio/点击获取金币瞬间";

class FlyEffectTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Load("MainScene");
        coin = UIManager::Instance()->coinAnimation.get();
        ASSERT_NE(coin, nullptr);
        // Added after the load, so events raised while the scene starts are not counted. The
        // payload's address is kept, not its value, which lets a test prove that the event carries
        // the live player object.
        EventCenter::AddListener(EventName::PlayerDataChange,
                                 CallBack<PlayerData&>(this, [this](PlayerData& p) {
                                     ++changes;
                                     lastPayload = &p;
                                 }));
        // Comes last, so sounds played by the loading scene do not enter a test's count.
        Audio::Clear();
    }

    // Keeps child order, so icon i can be compared with the i-th predicted point. The pointers are
    // borrowed from the effect's object and die with it.
    std::vector<engine::GameObject*> Icons() const {
        std::vector<engine::GameObject*> out;
        for (auto& child : coin->gameObject().children()) out.push_back(child.get());
        return out;
    }
    int ActiveIcons() const {
        int n = 0;
        for (auto* icon : Icons()) n += icon->activeSelf();
        return n;
    }
    // Where the pattern of `seed` scatters the icons around the screen centre.
    static std::vector<engine::Vector2> Pattern(int seed, engine::Vector2 centre, float radius, int n) {
        // One draw is taken per icon, in icon order; any extra draw in the effect would shift
        // every later point. With centre (540, 1170) and radius 100, a draw of (0.5, -0.2) gives
        // (590, 1150).
        engine::RandomGenerator g(seed);
        std::vector<engine::Vector2> out;
        for (int i = 0; i < n; ++i) {
            engine::Vector2 p = g.InsideUnitCircle();
            out.push_back({centre.x + p.x * radius, centre.y + p.y * radius});
        }
        return out;
    }
    // Icon positions half-way, when each has just reached its scatter point.
    std::vector<engine::Vector2> FlyToHalfWay(bool other) {
        coin->PlayAnimation(other);
        Advance(coin->flyDuration * 0.5);
        std::vector<engine::Vector2> out;
        for (auto* icon : Icons()) out.push_back(icon->transform().position());
        // Half a flight plus a whole one makes 1.5 flight lengths, so the effect is idle again and
        // the next PlayAnimation is not dropped.
        Advance(coin->flyDuration);
        return out;
    }

    // Borrowed from the scene; it dangles once a test destroys the effect.
    FlyEffect* coin = nullptr;
    int changes = 0;
    PlayerData* lastPayload = nullptr;
};

TEST_F(FlyEffectTest, OneFlightOfTenIconsOneSoundOneEventAtItsEnd) {
    EXPECT_FALSE(coin->gameObject().activeSelf());
    coin->PlayAnimation(false);
    Advance(0.3);
    coin->PlayAnimation(false);  // while the first runs: dropped with its event
    EXPECT_TRUE(coin->gameObject().activeSelf());
    EXPECT_EQ(Icons().size(), 10u);
    EXPECT_EQ(ActiveIcons(), 10);
    EXPECT_EQ(Sounds(kFlySound), 1);

    Advance(0.65);  // 0.95 s after the call
    // A second call that restarted the flight at 0.3 s would push the event back by as much, and
    // the check 0.07 s from here, at 1.02 s, would still find none.
    EXPECT_EQ(changes, 0);
    Advance(0.07);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lastPayload, &Player());
    EXPECT_FALSE(coin->carryout);
    EXPECT_FALSE(coin->gameObject().activeSelf());
    // Long enough for a queued second flight to finish as well, so a count that stays at 1 shows
    // that the call was dropped and not postponed.
    Advance(1.5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Sounds(kFlySound), 1);

    // The pool is made once and reused.
    coin->PlayAnimation(false);
    Advance(1.1);
    // A pool built anew for each flight would give 20 children here.
    EXPECT_EQ(Icons().size(), 10u);
    EXPECT_EQ(changes, 2);
}

TEST_F(FlyEffectTest, IconsReachTheirScatterPointsHalfWayAndTheCounterAtTheEnd) {
    const engine::Vector2 centre{540, 1170};
    auto expected = Pattern(coin->seed, centre, coin->spreadRadius, 10);
    coin->PlayAnimation(false);
    // No time has passed since the call, so the icons must be placed at the centre by
    // PlayAnimation itself.
    for (auto* icon : Icons()) {
        EXPECT_FLOAT_EQ(icon->transform().position().x, centre.x);
        EXPECT_FLOAT_EQ(icon->transform().position().y, centre.y);
    }
    Advance(coin->flyDuration * 0.5);
    auto icons = Icons();
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_NEAR(icons[i]->transform().position().x, expected[i].x, 1.0) << i;
        EXPECT_NEAR(icons[i]->transform().position().y, expected[i].y, 1.0) << i;
    }
    // The extra 0.02 s carries the clock just past the end, so rounding in the two halves cannot
    // leave the flight unfinished. Hidden icons keep their last position, which is why it can
    // still be read.
    Advance(coin->flyDuration * 0.5 + 0.02);
    engine::Vector3 target = coin->targetPosition->position();
    for (auto* icon : icons) {
        EXPECT_NEAR(icon->transform().position().x, target.x, 1.0);
        EXPECT_NEAR(icon->transform().position().y, target.y, 1.0);
        EXPECT_FALSE(icon->activeSelf());
    }
    // The counter it lands on is the gold counter of the info bar.
    EXPECT_EQ(coin->targetPosition.get(), &Find("Canvas/PlayerInfo/Gold/Icon")->transform());
}

TEST_F(FlyEffectTest, EachPatternIsTheSameEveryTime) {
    auto first = FlyToHalfWay(false);
    // Reseeding the shared generator would change the second flight if the effect drew from it
    // instead of from its own seed.
    engine::Random::InitState(999);  // whatever was drawn in between
    auto again = FlyToHalfWay(false);
    auto other = FlyToHalfWay(true);
    ASSERT_EQ(first.size(), 10u);
    int differ = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(first[i].x, again[i].x, 0.01) << i;
        EXPECT_NEAR(first[i].y, again[i].y, 0.01) << i;
        // Adds 1 for each icon that lies more than one unit away in the other pattern. Asking for
        // 9 of 10 leaves room for one chance meeting.
        differ += engine::Vector2::Distance(first[i], other[i]) > 1;
    }
    EXPECT_GE(differ, 9);
    // Passing true shifts the seed by 20, which selects the second pattern.
    auto expectedOther = Pattern(coin->seed + 20, {540, 1170}, coin->spreadRadius, 10);
    EXPECT_NEAR(other[0].x, expectedOther[0].x, 1.0);
    EXPECT_NEAR(other[0].y, expectedOther[0].y, 1.0);
}

TEST_F(FlyEffectTest, TheCentreDropsTheHalfPixelOfAnOddScreen) {
    // Half of 1081 by 2341 is 540.5 by 1170.5, and the expected centre is 540 by 1170. The size is
    // set before the call because the icons are placed during it.
    engine::Input::SetScreenSize({1081, 2341});
    coin->PlayAnimation(false);
    for (auto* icon : Icons()) {
        EXPECT_FLOAT_EQ(icon->transform().position().x, 540);
        EXPECT_FLOAT_EQ(icon->transform().position().y, 1170);
    }
}

TEST_F(FlyEffectTest, AnEffectDestroyedInFlightRaisesNothingAndTheChangeIsSavedLater) {
    const int32_t before = ReadSave().Gold;
    AddTo(Player().Gold, 500);
    coin->PlayAnimation(false);
    Advance(0.4);
    // From here on coin must not be used; the two seconds that follow outlast the flight it was
    // on.
    engine::Destroy(coin->gameObject());
    Advance(2);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Player().Gold, before + 500);  // still in memory
    EXPECT_EQ(ReadSave().Gold, before);      // not yet on disk
    // The next announced change saves it.
    RaisePlayerDataChange(Player());
    EXPECT_EQ(ReadSave().Gold, before + 500);
}

TEST_F(FlyEffectTest, GatheringCoinsMeetAtTheTargetAndGoBackToTheirPlaces) {
    CoinAnimationCtrl* gather = nullptr;
    engine::Transform* target = nullptr;
    {
        engine::BuildScope scope;
        auto& root = engine::GameObject::Create("Coins");
        for (int i = 0; i < 3; ++i)
            engine::GameObject::Create("Coin" + std::to_string(i), &root).transform().localPosition = {100.f * i, 50, 0};
        target = &engine::GameObject::Create("Counter").transform();
        target->localPosition = {900, 2000, 0};
        gather = &root.AddComponent<CoinAnimationCtrl>();
        gather->target = target;
    }
    Frames(1);  // starts: the places are recorded
    ASSERT_EQ(gather->initialPositions.size(), 3u);
    gather->CoinAnimation();
    gather->CoinAnimation();  // dropped while it runs
    EXPECT_EQ(Sounds(kFlySound), 1);
    // The coins have arrived, but the event is due only 0.1 s after the move's length, so the
    // count must still be 0.
    Advance(gather->moveDuration + 0.02);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(gather->transform().GetChild(i)->position().x, 900, 0.5);
        EXPECT_NEAR(gather->transform().GetChild(i)->position().y, 2000, 0.5);
    }
    EXPECT_EQ(changes, 0);
    Advance(0.15);  // 0.1 s, then the move's length again, after the call
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(gather->carryout);
    EXPECT_FALSE(gather->gameObject().activeSelf());
    // Back at x 0, 100 and 200, so another run would start from the same places.
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(gather->transform().GetChild(i)->position().x, 100.f * static_cast<float>(i));
}

}  // namespace
}  // namespace catcast
