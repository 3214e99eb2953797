// The cat on the boat: laziness every fourth cast, waking, cheering, the net counter.
#include "tests/fishing/FishingFixture.h"

namespace catcast::fishingtest {
namespace {

using engine::headless::HeadlessAudio;

class CatOnTheBoat : public FishingFixture {
protected:
    const std::string& Playing() { return manager().armatureComponent->LastAnimationName(); }
    void TapCat() { manager().AwakeCat(); }
    // Settles a cast as the settlement does, with fishNumber casts made so far.
    void SettleCast(int32_t fishNumber) {
        manager().fishNumber = fishNumber;
        manager().canFish = false;
        manager().SetCanFish(true);
    }
};

TEST_F(CatOnTheBoat, WakesReadyToFishAndShowsTheNet) {
    EnterLevel([](PlayerData& p) { p.Capacity = 7; });
    EXPECT_TRUE(manager().canFish);
    EXPECT_EQ(manager().fishNumber, 0);
    EXPECT_EQ(manager().maxNumber, 7);
    EXPECT_EQ(manager().currentNumber.Value(), 7);
    EXPECT_EQ(manager().netCount->text, "7");
    EXPECT_EQ(Playing(), LocalManager::kIdle);
    EXPECT_TRUE(manager().tips->activeSelf());
    // The horizontal limits were stretched by the screen factor (1 on the reference screen).
    EXPECT_FLOAT_EQ(manager().minX, scenes::LevelFishingLayout::kSteerLeft);
}

TEST_F(CatOnTheBoat, LazinessIsRolledWhenEveryFourthCastIsSettled) {
    struct Case {
        int32_t rate;
        int32_t fishNumber;
        bool asleep;
    };
    const Case cases[] = {{0, 4, false}, {100, 4, true}, {100, 3, false}, {100, 5, false}, {150, 8, true}, {0, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", cast " << c.fishNumber);
        Fresh();
        EnterLevel([&](PlayerData& p) { p.LazinessRate = c.rate; });
        HeadlessAudio::Clear();
        SettleCast(c.fishNumber);
        EXPECT_EQ(manager().sleep, c.asleep);
        EXPECT_EQ(manager().canFish, !c.asleep);
        if (c.asleep) {
            EXPECT_EQ(Playing(), LocalManager::kAsleep);
            // The snoring loops until all sounds stop.
            EXPECT_EQ(HeadlessAudio::Count(HeadlessAudio::Kind::Voice, "resources://audio/猫咪睡着时候循环播放"), 1);
        } else if (c.fishNumber % 4 == 0) {
            EXPECT_TRUE(log.Has("无事发生"));
        }
    }
}

TEST_F(CatOnTheBoat, SetCanFishFalseOffTheFourthCastOnlyClearsTheGate) {
    EnterLevel([](PlayerData& p) { p.LazinessRate = 100; });
    manager().fishNumber = 3;
    manager().SetCanFish(false);
    EXPECT_FALSE(manager().canFish);
    EXPECT_FALSE(manager().sleep);
    EXPECT_FALSE(log.Has("无事发生"));
}

TEST_F(CatOnTheBoat, TheSecondTapWakesTheCatForFiveStamina) {
    EnterLevel([](PlayerData& p) {
        p.LazinessRate = 100;
        p.Stamina = 5;
    });
    SettleCast(4);
    ASSERT_TRUE(manager().sleep);
    HeadlessAudio::Clear();
    TapCat();
    EXPECT_EQ(SoundsPlayed("通用按钮音效"), 1);
    EXPECT_TRUE(manager().sleep);
    EXPECT_EQ(player().Stamina, 5);
    Frames(30);  // however much later
    TapCat();
    EXPECT_EQ(player().Stamina, 0);
    EXPECT_EQ(Playing(), LocalManager::kIdle);
    EXPECT_EQ(manager().count, 0);
    // The cat is ready on the next frame, and fishNumber keeps its value.
    EXPECT_FALSE(manager().canFish);
    Frames(1);
    EXPECT_TRUE(manager().canFish);
    EXPECT_FALSE(manager().sleep);
    EXPECT_TRUE(log.Has("偷懒结束"));
    EXPECT_EQ(SoundsPlayed("猫咪睡着后被叫醒瞬间"), 1);
    EXPECT_EQ(manager().fishNumber, 4);
    EXPECT_EQ(panelOpens->opened, 0);
}

TEST_F(CatOnTheBoat, TooLittleStaminaToWakeOpensThePanelAndNeedsTwoMoreTaps) {
    EnterLevel([](PlayerData& p) {
        p.LazinessRate = 100;
        p.Stamina = 4;
    });
    SettleCast(4);
    TapCat();
    TapCat();
    EXPECT_EQ(panelOpens->opened, 0);
    Frames(1);
    EXPECT_EQ(panelOpens->opened, 1);
    EXPECT_TRUE(manager().sleep);
    EXPECT_EQ(manager().count, 0);
    EXPECT_EQ(player().Stamina, 4);
    player().Stamina = 20;
    TapCat();
    EXPECT_TRUE(manager().sleep);
    TapCat();
    Frames(1);
    EXPECT_FALSE(manager().sleep);
    EXPECT_EQ(player().Stamina, 15);
}

TEST_F(CatOnTheBoat, TheAwakeCatCheersOnceThenIdlesAndResetsTheLine) {
    EnterLevel();
    TapCat();
    EXPECT_EQ(Playing(), LocalManager::kCheer);
    EXPECT_EQ(SoundsPlayed("猫咪界面点击猫咪概率50%播放") + SoundsPlayed("猫咪界面点击猫咪概率50%播放另一个"), 1);
    // A tap while the cheer is the last animation does nothing.
    TapCat();
    EXPECT_EQ(SoundsPlayed("猫咪界面点击猫咪概率50%播放") + SoundsPlayed("猫咪界面点击猫咪概率50%播放另一个"), 1);
    rod().begin->SetPosition({-50, 50, 0});
    Advance(1.3);
    EXPECT_EQ(Playing(), LocalManager::kIdle);
    EXPECT_EQ(rod().begin->position(), rod().beginInitialPosition);
}

TEST_F(CatOnTheBoat, AnUnknownAnimationIsLoggedAndTheCurrentOneRunsOn) {
    EnterLevel();
    manager().PlayAnimation("跳舞", 1);
    EXPECT_TRUE(log.Has("动画 '跳舞' 不存在！"));
    EXPECT_EQ(Playing(), LocalManager::kIdle);
}

TEST_F(CatOnTheBoat, TheNetCounterShowsFreeSlotsWithinTheCapacity) {
    EnterLevel([](PlayerData& p) { p.Capacity = 5; });
    manager().currentNumber = -1;
    EXPECT_EQ(manager().netCount->text, "0");
    manager().currentNumber = 9;
    EXPECT_EQ(manager().netCount->text, "5");
    // A capacity change is used by the next display, but the net refills to the size read
    // when the scene started.
    player().Capacity = 12;
    manager().currentNumber = 8;
    EXPECT_EQ(manager().netCount->text, "8");
    manager().OnHarvest({});
    EXPECT_EQ(manager().currentNumber.Value(), 5);
    EXPECT_EQ(manager().netCount->text, "5");
}

}  // namespace
}  // namespace catcast::fishingtest
