// The cast: when a touch starts it and what it costs, the drop, the rise with steering, the
// camera, and the tally that raises Harvest.
#include <cmath>

#include "engine/Application.h"
#include "tests/fishing/FishingFixture.h"

namespace catcast::fishingtest {
namespace {

using engine::Vector3;

class Cast : public FishingFixture {
protected:
    void SetUp() override {
        FishingFixture::SetUp();
        changes_ = 0;
    }
    // Counts PlayerDataChange broadcasts from now on.
    void CountChanges() {
        changes_ = 0;
        changed_ = EventSubscription(EventName::PlayerDataChange, this, &Cast::OnChange);
    }
    void OnChange(PlayerData&) { ++changes_; }
    void DropSubscriptions() override {
        changed_.Reset();
        FishingFixture::DropSubscriptions();
    }
    int changes() const { return changes_; }

    void StartCast() {
        Press();
        Frames(1);
        Release();
    }
    bool UntilRising() { return FramesUntil([&] { return rod().isRising; }, 60 * 5); }
    bool UntilHome() { return FramesUntil([&] { return !rod().isRising && !rod().isDropping; }, 60 * 120); }
    bool UntilHarvest(size_t n = 1) { return FramesUntil([&] { return harvests.size() >= n; }, 60 * 120); }
    Vector3 Hook() { return rod().end->position(); }

private:
    EventSubscription changed_;
    int changes_ = 0;
};

TEST_F(Cast, ATouchOverTheUiNeverCasts) {
    EnterLevel();
    Vector3 cat = manager()._camera->WorldToScreenPoint(manager().pos->position());
    Press({cat.x, cat.y});
    Frames(20);
    EXPECT_FALSE(rod().isDropping);
    EXPECT_TRUE(manager().canFish);
    EXPECT_EQ(manager().fishNumber, 0);
}

TEST_F(Cast, AFingerHeldOnTheSeaCastsAsSoonAsTheCatMayFish) {
    EnterLevel();
    manager().canFish = false;
    Press();
    Frames(10);
    EXPECT_FALSE(rod().isDropping);
    manager().canFish = true;
    Frames(1);
    EXPECT_TRUE(rod().isDropping);
    EXPECT_FALSE(manager().canFish);
    EXPECT_EQ(manager().fishNumber, 1);
}

TEST_F(Cast, AFingerLiftedAsTheCatBecomesReadyCastsNothing) {
    EnterLevel();
    manager().canFish = false;
    Press();
    Frames(3);
    Release();
    manager().canFish = true;
    Frames(1);  // the lifted finger is still reported in this frame
    EXPECT_FALSE(rod().isDropping);
    EXPECT_EQ(manager().fishNumber, 0);
    Press();
    Frames(1);
    EXPECT_TRUE(rod().isDropping);
}

TEST_F(Cast, ACastPaysItsStaminaAndSetsEverythingGoing) {
    EnterLevel([](PlayerData& p) {
        p.Stamina = 10;
        p.Depth = 350;  // costs 2
    });
    CountChanges();
    float barAtRest = navigationBar->transform().position().y;
    engine::headless::HeadlessAudio::Clear();
    StartCast();
    EXPECT_EQ(player().Stamina, 8);
    EXPECT_EQ(manager().fishNumber, 1);
    EXPECT_EQ(changes(), 1);
    EXPECT_EQ(SoundsPlayed("钓鱼抛竿"), 1);
    EXPECT_FALSE(manager().tips->activeSelf());
    EXPECT_FALSE(rod().boxCollider->enabled());
    EXPECT_EQ(rod().end->parent(), nullptr) << "the line hangs free of the rod";
    EXPECT_EQ(SoundsPlayed("水下音效循环效果"), 0);
    Advance(0.12);
    EXPECT_EQ(SoundsPlayed("水下音效循环效果"), 1);
    Advance(0.5);
    EXPECT_NEAR(navigationBar->transform().position().y, navigationBar->pos, 1e-3f);
    ASSERT_TRUE(UntilHarvest());
    // The stand-in settles at once: the bar comes back and the cat may fish again.
    Advance(0.5);
    EXPECT_NEAR(navigationBar->transform().position().y, barAtRest, 1e-3f);
    EXPECT_TRUE(manager().canFish);
    EXPECT_TRUE(manager().tips->activeSelf());
    EXPECT_EQ(rod().end->parent(), &rod().transform());
    EXPECT_EQ(SoundsPlayed("掉满鱼后收回鱼线时候的修饰音"), 1);
}

TEST_F(Cast, TooLittleStaminaOnlyOpensThePanelOncePerPress) {
    EnterLevel([](PlayerData& p) {
        p.Stamina = 0;
        p.Lucky = 100;
    });
    CountChanges();
    engine::headless::HeadlessAudio::Clear();
    Press();
    Frames(30);
    EXPECT_EQ(panelOpens->opened, 1);
    EXPECT_FALSE(rod().isDropping);
    EXPECT_EQ(manager().fishNumber, 0);
    EXPECT_EQ(player().Stamina, 0);
    EXPECT_EQ(changes(), 0);
    EXPECT_EQ(SoundsPlayed("钓鱼抛竿"), 0);
    EXPECT_TRUE(spawner().goldFishList.empty()) << "nothing was spawned";
    EXPECT_FALSE(spawner().chest1->gameObject().activeSelf() || spawner().chest2->gameObject().activeSelf());
    // Closed while the finger is still down: not opened again by the same press.
    UIManager::Instance()->hypodynamiaPanel->SetActive(false);
    Frames(10);
    EXPECT_EQ(panelOpens->opened, 1);
    Release();
    Frames(1);
    Press();
    Frames(5);
    EXPECT_EQ(panelOpens->opened, 2);
    // With stamina back, the next press casts.
    UIManager::Instance()->hypodynamiaPanel->SetActive(false);
    Release();
    Frames(1);
    player().Stamina = 1;
    StartCast();
    EXPECT_TRUE(rod().isDropping);
    EXPECT_EQ(player().Stamina, 0);
}

TEST_F(Cast, EveryNthCastIsFreeWithTheFreeCastEffect) {
    struct Case {
        int32_t every;  // equipment effect 6; -1: none
        std::vector<int32_t> staminaAfter;
    };
    const Case cases[] = {
        {3, {19, 18, 18, 17, 16, 16}},
        {0, {19, 18, 17, 16, 15, 14}},  // 0 frees no cast (and divides nothing)
        {-1, {19, 18, 17, 16, 15, 14}},
        {1, {20, 20, 20, 20, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.every);
        Fresh();
        EnterLevel([&](PlayerData& p) {
            p.Stamina = 20;
            p.Depth = 100;
            p.LazinessRate = 0;
            if (c.every >= 0) p.ExtraTalent.set(6, c.every);
        });
        manager().riseSpeed = 60;  // quick casts
        CountChanges();
        for (size_t i = 0; i < c.staminaAfter.size(); ++i) {
            StartCast();
            EXPECT_EQ(player().Stamina, c.staminaAfter[i]) << "cast " << i + 1;
            ASSERT_TRUE(UntilHarvest(i + 1));
            Frames(1);
        }
        EXPECT_EQ(changes(), 6) << "free casts announce the change too";
        EXPECT_EQ(manager().fishNumber, 6);
    }
}

TEST_F(Cast, TheDropTakesItsTwoSecondsWhateverTheDepth) {
    for (int32_t depth : {100, 1000}) {
        SCOPED_TRACE(depth);
        Fresh();
        EnterLevel([&](PlayerData& p) { p.Depth = depth; });
        Vector3 rest = rod().endInitialPosition, bottom = rod().endTargetPosition;
        Vector3 cameraRest = manager().cameraTransform->position();
        StartCast();
        Advance(1.0 - 1.0 / 60);
        // Halfway in time is halfway in depth on the smooth curve; the camera keeps pace.
        EXPECT_NEAR(Hook().y, (rest.y + bottom.y) / 2, std::fabs(bottom.y - rest.y) * 0.01f);
        EXPECT_NEAR(manager().cameraTransform->position().y - cameraRest.y, Hook().y - rest.y, 1e-3f);
        EXPECT_NEAR(Hook().x, rest.x, 1e-4f);
        EXPECT_FALSE(rod().boxCollider->enabled());
        EXPECT_TRUE(rod().isDropping);
        // 120 frames of 1/60 s add up to a hair under 2 s in floats: one more frame at most.
        ASSERT_TRUE(FramesUntil([&] { return !rod().isDropping; }, 61));
        EXPECT_NEAR(rod().dropTimer, 2.f, 1.5f / 60);
        EXPECT_TRUE(rod().isRising);
        EXPECT_TRUE(rod().boxCollider->enabled());
        EXPECT_LT(Hook().y, bottom.y + 0.2f) << "the rise began in the frame the drop ended";
    }
}

TEST_F(Cast, WithGameTimeStoppedTheHookAndCameraStandStill) {
    EnterLevel();
    StartCast();
    Advance(0.5);
    Vector3 hook = Hook(), camera = manager().cameraTransform->position();
    engine::Time::timeScale = 0;  // as the swipe hint does
    Frames(60);
    EXPECT_EQ(Hook(), hook);
    EXPECT_EQ(manager().cameraTransform->position(), camera);
    engine::Time::timeScale = 1;
    Frames(1);
    EXPECT_LT(Hook().y, hook.y);
}

TEST_F(Cast, AtDepthZeroTheHookTouchesTheWaterLineAndComesBack) {
    EnterLevel([](PlayerData& p) { p.Depth = 0; });
    EXPECT_EQ(rod().endTargetPosition.y, 0.f);
    StartCast();
    Advance(2.0);
    EXPECT_NEAR(Hook().y, 0.f, 0.1f);
    ASSERT_TRUE(UntilHarvest());
    EXPECT_TRUE(harvests[0].empty());
}

TEST_F(Cast, SteeringMovesTheRisingHookSidewaysOnly) {
    EnterLevel([](PlayerData& p) { p.Depth = 300; });
    float restX = rod().endInitialPosition.x;
    Press();
    Frames(1);
    // No steering during the drop.
    DragBy(120);
    Frames(30);
    EXPECT_NEAR(Hook().x, restX, 1e-4f);
    ASSERT_TRUE(UntilRising());
    Frames(1);
    float x = Hook().x, y = Hook().y;
    DragBy(60);
    Frames(1);
    // x + 60 px * 0.1 * 5 * dt, approached by 50 * dt of the way; far down it rises straight.
    float dt = kStep;
    EXPECT_NEAR(Hook().x, x + 60 * 0.1f * 5 * dt * (50 * dt), 1e-3f);
    EXPECT_NEAR(Hook().y, y + manager().riseSpeed * dt, 1e-3f);
    // Held still: no steering.
    x = Hook().x;
    Frames(1);
    EXPECT_NEAR(Hook().x, x, 1e-4f);
    // Dragged far: held inside the limits.
    for (int i = 0; i < 30; ++i) {
        DragBy(-2000);
        Frames(1);
    }
    EXPECT_NEAR(Hook().x, manager().minX, 0.05f);
    EXPECT_GE(Hook().x, manager().minX);
}

TEST_F(Cast, AHookSteeredFarAsideStillComesHome) {
    // A wide screen stretches the limits: the hook can be steered more than 10 units aside.
    engine::Application::SetScreenSize({1536, 2048});
    EnterLevel([](PlayerData& p) { p.Depth = 200; });
    ASSERT_GT(rod().endInitialPosition.x - manager().minX, FishingRodCtrl::kStraightUpDistance);
    Press();
    Frames(1);
    ASSERT_TRUE(UntilRising());
    for (int i = 0; i < 20; ++i) {
        DragBy(-2000);
        Frames(1);
    }
    Release();
    Frames(1);
    ASSERT_NEAR(Hook().x, manager().minX, 0.05f);
    // Far aside and below, it rises straight up first.
    float x = Hook().x;
    Frames(30);
    EXPECT_FLOAT_EQ(Hook().x, x);
    // Level with its rest point it heads for it and arrives.
    ASSERT_TRUE(UntilHarvest());
    EXPECT_LT(Vector3::Distance(Hook(), rod().endInitialPosition), 0.011f);
}

TEST_F(Cast, TheTallyCountsFromTheLastHookedAndSharesAnEntryPerSpecies) {
    EnterLevel([](PlayerData& p) {
        p.HitRate = 100;
        p.Capacity = 10;
        p.Depth = 400;
        p.Lucky = 0;
    });
    StartCast();
    ASSERT_TRUE(UntilRising());
    manager().riseSpeed = 0;  // hold the hook while fish are put on it
    std::vector<FishCtrl*> sevens, ones;
    for (FishCtrl* f : SwimmingFish()) {
        if (f->ID == 7 && sevens.size() < 3) sevens.push_back(f);
        if (f->ID == 1 && ones.empty()) ones.push_back(f);
    }
    ASSERT_EQ(sevens.size(), 3u);
    sevens[1]->gold = sevens[2]->gold = true;
    engine::BoxCollider2D& hook = *rod().boxCollider;
    ones[0]->OnTriggerEnter2D(hook);
    sevens[0]->OnTriggerEnter2D(hook);  // the ordinary seven first
    sevens[1]->OnTriggerEnter2D(hook);
    sevens[2]->OnTriggerEnter2D(hook);
    ASSERT_EQ(Hooked().size(), 4u);
    EXPECT_EQ(manager().currentNumber.Value(), 6);
    // Nothing else on the way up: the fish it meets find the net full.
    manager().currentNumber = 0;
    manager().riseSpeed = 60;
    ASSERT_TRUE(UntilHome());
    int64_t home = engine::Time::frameCount;
    EXPECT_TRUE(harvests.empty());
    ASSERT_TRUE(UntilHarvest());
    // Four fish, 100 ms each.
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount - home), 4 * 6, 2);
    const HarvestMap& fish = harvests[0];
    ASSERT_EQ(fish.size(), 2u);
    EXPECT_EQ(fish.at_index(0).first, 7);
    EXPECT_EQ(fish.at_index(0).second, (FishData{3, true}));
    EXPECT_EQ(fish.at_index(1).first, 1);
    EXPECT_EQ(fish.at_index(1).second, (FishData{1, false}));
    // Back in the sea, the net refilled, the camera controller told the rise is over.
    EXPECT_TRUE(Hooked().empty());
    for (FishCtrl* f : sevens) {
        EXPECT_TRUE(f->move);
        EXPECT_EQ(f->transform().parent(), spawner().fishParent.get());
    }
    EXPECT_TRUE(sevens[1]->gold);
    EXPECT_EQ(manager().currentNumber.Value(), 10);
    EXPECT_FALSE(manager().cameraCtrl->isFollowingRod);
    EXPECT_EQ(SoundsPlayed("钓完鱼统计鱼的数量的时候每条鱼发一次这个声音"), 4);
    EXPECT_EQ(EvasionTipsManager::Instance()->queue2.size(), 6u) << "four price pop-ups out of ten";
}

TEST_F(Cast, NothingHookedRaisesAnEmptyHarvestTheFrameTheHookIsHome) {
    EnterLevel([](PlayerData& p) { p.HitRate = 0; });
    StartCast();
    EXPECT_TRUE(manager().cameraCtrl->isFollowingRod) << "set by the press";
    ASSERT_TRUE(UntilHome());
    ASSERT_EQ(harvests.size(), 1u);
    EXPECT_TRUE(harvests[0].empty());
    EXPECT_FALSE(manager().cameraCtrl->isFollowingRod);
    EXPECT_TRUE(log.Has("本次渔获：无"));
    // The camera stays where the last smoothing step left it, close to its rest.
    EXPECT_NEAR(manager().cameraTransform->position().y, scenes::LevelFishingLayout::kCameraY, 0.5f);
}

}  // namespace
}  // namespace catcast::fishingtest
