// The two events before the settlement panel, played in "Level" with seeded draws: the cat
// stealing from the catch (one pop-up per species, the music dipped for five seconds) and the
// droppings that may follow.
#include "hud/FlyEffect.h"
#include "engine/AudioSystem.h"
#include "fishing/CommentPopUp.h"
#include "fishing/DroppingsPopUp.h"
#include "fishing/StolenFishPopUp.h"
#include "engine/headless/HeadlessAudio.h"
#include "tests/scenario/LevelFixture.h"

namespace catcast {
namespace {

using scenario::LevelFixture;

class SettlementEvents : public LevelFixture {
protected:
    static constexpr const char* kSteal = "Canvas/Settlement/StealFish";
    static constexpr const char* kStealConfirm = "Canvas/Settlement/StealFish/Card/Confirm";
    static constexpr const char* kShit = "Canvas/Settlement/Shit";
    static constexpr const char* kShitConfirm = "Canvas/Settlement/Shit/Card/Confirm";
    static constexpr const char* kStealSound =
        "resources://audio/在拉屎页面和偷吃鱼页面的时候播放，播放时候背景音乐声音变小，播放完毕后背景音乐再变大";

    void Enter(const std::function<void(PlayerData&)>& setup = {}) {
        EnterLevel([&](PlayerData& p) {
            p.StealingRate = 101;  // every even cast
            p.LazinessRate = 0;
            if (setup) setup(p);
        });
        engine::Audio::SetMusicVolume(0.8f);
    }
    // The catch arrives with the stealing draws made from `seed`.
    void DeliverSeeded(const HarvestMap& fish, int cast, int seed) {
        manager().fishNumber = cast;
        manager().canFish = false;
        engine::Random::InitState(seed);
        Harvest(fish);
        Frames(1);
    }
    // A seed whose first draw from 1 to 100 decides the droppings: shown (at most 50) or not.
    static int SeedDroppings(bool shown) {
        for (int seed = 1;; ++seed) {
            engine::RandomGenerator g(seed);
            if ((g.Range(1, 100) <= 50) == shown) return seed;
        }
    }
    // Taps a pop-up's confirm once it may be tapped, with the tap's own draws made from `seed`.
    void ConfirmSeeded(const std::string& path, int seed) {
        Advance(0.75);
        ASSERT_NE(Find(path), nullptr) << path;
        Press(CentreOf(path));
        Frames(1);
        engine::Random::InitState(seed);
        Release();
        Frames(1);
    }
    std::string Shown() { return TextAt("Canvas/Settlement/StealFish/Card/Number"); }
    std::string ShownTexture() {
        auto* image = settlement().stolenFishPopUp->stealFishImage.get();
        return image && image->sprite ? image->sprite->texture : "";
    }
};

TEST_F(SettlementEvents, TheCatStealsFromTheFirstEntriesAndShowsTheLastRecordedFirst) {
    Enter();
    // Species 3 (2 fish) then 8 (5 fish), three stolen: 3 leaves the catch, 8 keeps 4.
    DeliverSeeded(Catch({{3, 2, false}, {8, 5, false}}), 2, SeedStealing(3));
    ASSERT_TRUE(Active(kSteal));
    EXPECT_EQ(Sounds(kStealSound), 1);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.4f);
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(ShownTexture(), "Fish/8");
    EXPECT_FALSE(settlement().stolenFishPopUp->confirm->interactable) << "not before the pop-up has grown";
    EXPECT_LT(settlement().stolenFishPopUp->stealFish->localScale.x, 1.f);

    ConfirmSeeded(kStealConfirm, SeedDroppings(false));
    EXPECT_EQ(Shown(), "2");
    EXPECT_EQ(ShownTexture(), "Fish/3");
    EXPECT_FALSE(PanelShown());

    ConfirmSeeded(kStealConfirm, SeedDroppings(false));
    EXPECT_FALSE(Active(kSteal));
    EXPECT_TRUE(log.Has("没有鱼了，开启结算面板"));
    EXPECT_FALSE(Active(kShit));
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(TextAt(std::string(kPanel) + "/Center/Price"), std::to_string(4 * Price(8)));
    EXPECT_FALSE(Player().Fishpond.contains(3)) << "stolen fish are gone before first catches count";

    // Five seconds after the dip the music has the volume it had before.
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.4f);
    Advance(3.5);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.8f);
}

TEST_F(SettlementEvents, NoFishAreStolenOnOddCasts) {
    Enter();
    DeliverSeeded(Catch({{3, 2, false}}), 3, SeedStealing(2));
    EXPECT_FALSE(Active(kSteal));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Sounds(kStealSound), 0);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.8f);
}

TEST_F(SettlementEvents, DroppingsPayTheEquipmentsDiamondsAndThePanelFollowsASecondLater) {
    Enter([](PlayerData& p) { p.ExtraTalent.set(17, 6); });
    const int32_t diamonds = Player().Diamond;
    DeliverSeeded(Catch({{2, 1, false}}), 2, SeedStealing(1));
    ConfirmSeeded(kStealConfirm, SeedDroppings(true));
    ASSERT_TRUE(Active(kShit));
    EXPECT_TRUE(Active("Canvas/Settlement/Shit/Card/Diamond"));
    EXPECT_FALSE(settlement().droppingsPopUp->shitConfirm->interactable);
    ConfirmSeeded(kShitConfirm, 1);
    EXPECT_FALSE(Active(kShit));
    EXPECT_EQ(Player().Diamond, diamonds + 6);
    EXPECT_TRUE(UIManager::Instance()->diamondAnimation->carryout);
    // Granted, saved and shown at once; the icons only fly over it.
    EXPECT_EQ(ReadSave().Diamond, diamonds + 6);
    EXPECT_EQ(TextAt("Canvas/PlayerInfo/Diamond/Value"), std::to_string(diamonds + 6));
    // Everything was stolen: the empty catch builds no panel once the second is over.
    Advance(1.1);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(manager().canFish);
}

TEST_F(SettlementEvents, DroppingsWithoutTheEquipmentShowNoDiamondAndGoStraightOn) {
    Enter();
    const int32_t diamonds = Player().Diamond;
    DeliverSeeded(Catch({{2, 1, false}, {5, 4, false}}), 2, SeedStealing(1));
    ConfirmSeeded(kStealConfirm, SeedDroppings(true));
    ASSERT_TRUE(Active(kShit));
    EXPECT_FALSE(Active("Canvas/Settlement/Shit/Card/Diamond"));
    ConfirmSeeded(kShitConfirm, 1);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Player().Diamond, diamonds);
}

TEST_F(SettlementEvents, AnEmptyCatchOnAStealingCastShowsThePopUpForNoTimeAndNoDroppings) {
    Enter();
    engine::headless::HeadlessAudio::Clear();
    manager().fishNumber = 2;
    manager().canFish = false;
    engine::Random::InitState(SeedStealing(2));
    Harvest(HarvestMap{});
    EXPECT_FALSE(Active(kSteal));
    EXPECT_TRUE(log.Has("没有鱼了，开启结算面板"));
    EXPECT_FALSE(Active(kShit)) << "nothing to steal, so no droppings whatever the draw";
    EXPECT_EQ(Sounds(kStealSound), 0);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.8f);
    Frames(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(manager().canFish);
}

TEST_F(SettlementEvents, GoldenFishAndChestsAreNeverStolenButTheCatStillTries) {
    Enter();
    DeliverSeeded(Catch({{7, 2, true}, {101, 1, false}}), 2, SeedStealing(3, false));
    EXPECT_EQ(Sounds(kStealSound), 1);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.4f);
    EXPECT_FALSE(Active(kSteal)) << "nothing stolen: the pop-up closes at once";
    // The droppings roll is made all the same; this one fails.
    EXPECT_FALSE(Active(kShit));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TextAt(std::string(kPanel) + "/Center/Price"), std::to_string(2 * 2 * Price(7) + Price(101)));
}

TEST_F(SettlementEvents, ACatchOfOnlyGoldenFishMayStillEndInDroppings) {
    Enter();
    DeliverSeeded(Catch({{7, 2, true}}), 2, SeedStealing(2, true));
    EXPECT_TRUE(Active(kShit));
    EXPECT_FALSE(PanelShown());
}

TEST_F(SettlementEvents, LeavingLevelWithinTheFiveSecondsGivesTheMusicBack) {
    Enter();
    DeliverSeeded(Catch({{3, 2, false}}), 2, SeedStealing(1));
    ASSERT_FLOAT_EQ(engine::Audio::musicVolume(), 0.4f);
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainScene"));
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.8f);
    Advance(6);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.8f) << "and nothing doubles it later";
}

TEST_F(SettlementEvents, AVolumeChangedDuringTheDipIsNotDoubled) {
    Enter();
    DeliverSeeded(Catch({{3, 2, false}}), 2, SeedStealing(1));
    engine::Audio::SetMusicVolume(0.7f);
    Advance(5.1);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.8f) << "back to where it was, not 1.4";
}

// The builder sets every widget of the pop-ups; one that lacks some names them once, in one
// line with its path, and stays quiet when asked to show.
TEST_F(SettlementEvents, APopUpMissingWidgetsNamesThemOnceAndStaysQuiet) {
    Enter();
    EXPECT_FALSE(log.Has("is not wired")) << "the screen is fully wired";
    // Built asleep, as a builder does, and woken once its widgets are set.
    auto& bare = engine::GameObject::Create("Bare");
    bare.SetActive(false);
    auto& stolen = bare.AddComponent<StolenFishPopUp>();
    engine::Button& confirm = *settlement().stolenFishPopUp->confirm;
    stolen.confirm = &confirm;
    bare.AddComponent<DroppingsPopUp>();
    bare.AddComponent<CommentPopUp>();
    bare.SetActive(true);
    EXPECT_EQ(log.Count("is not wired"), 9u);
    for (const char* w : {"stealFish", "stealFishImage", "stealNumber", "shit", "shitConfirm", "diamond", "comment",
                          "commentClose", "commentConfirm"})
        EXPECT_TRUE(log.HasError(std::string("Bare: widget ") + w + " is not wired")) << w;
    EXPECT_FALSE(log.Has("widget confirm is not wired"));

    ASSERT_TRUE(confirm.interactable);
    engine::headless::HeadlessAudio::Clear();
    stolen.Open();
    stolen.Present(3, 2, nullptr, 200, 190);
    stolen.Close();
    EXPECT_TRUE(confirm.interactable) << "an incomplete pop-up touches nothing";
    EXPECT_EQ(Sounds("resources://audio/通用按钮音效"), 0);
    Frames(1);
    EXPECT_EQ(log.Count("is not wired"), 9u) << "named once, not at every use";
}

}  // namespace
}  // namespace catcast
