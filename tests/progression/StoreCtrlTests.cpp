// The store tiles as a player meets them on the main screen: prices read from the labels, boats
// that unlock sea scenes, packs, chests, the one-time gifts and the wrapping advert counters.
// Every grant must be in the save file as soon as the tap (or the paid video) is over.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/save/SaveManager.h"
#include "core/data/StoreEventType.h"
#include "core/services/ADManager.h"
#include "engine/Prefs.h"
#include "fishing/SelectPanelCtrl.h"
#include "progression/GetGiftCtrl.h"
#include "progression/StoreCtrl.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

using T = StoreEventType;
constexpr const char* kContent = "Canvas/StorePanel/Card/Scroll View/Viewport/Content";
constexpr const char* kBought = "resources://audio/命中鱼用这个音效";
constexpr const char* kSwitched = "resources://audio/装备界面脱下或穿上瞬间";

// Tiles are found by the numeric value of their StoreEventType, so renumbering the enum breaks
// these paths unless the scene's tile names change with it.
std::string TilePath(T t) { return std::string(kContent) + "/Tile" + std::to_string(static_cast<int>(t)); }

// Buy and Advert go through Tap on the button's path, while Click invokes the button's event
// directly, which is needed once a pop-up or the chest cards lie over the tile. An advert takes
// two steps: Advert asks for the video and WatchVideo lets enough game time pass for it to pay.
class StoreTest : public scenetest::SceneFixture {
protected:
    // The main screen with the store open; `setup` changes the player first. The rewarded video
    // is loaded by the time this returns.
    void OpenStore(const std::function<void(PlayerData&)>& setup = {}) {
        EnterMain(setup);
        UIManager::Instance()->OpenPanel(UIManager::kStore, true, true);
        Advance(1);
        // Tests of refused purchases compare the file too, so it must hold the starting gold and
        // diamonds even when the tap writes nothing.
        SaveManager::Instance()->Save(GameManager::Instance()->playerData, 0);  // the file starts where the player does
        // Sounds made while the scene and the store open must not count: later checks expect
        // exactly one click.
        Audio::Clear();
    }
    static StoreCtrl* Tile(T t) { return Get<StoreCtrl>(TilePath(t)); }
    void Buy(T t) { Tap(TilePath(t) + "/BuyButton"); }
    void Advert(T t) { Tap(TilePath(t) + "/AdvButton"); }
    // A tap on a button that something (a pop-up, the chest cards) covers now.
    static void Click(const engine::Ref<engine::Button>& b) { b->onClick.Invoke(); }
    // The local advert plays to its end and pays.
    void WatchVideo() { Advance(6); }
    // This is the raw label text, so the colour tags are part of what the tests compare.
    static std::string Counter(T t) { return Tile(t)->advText->text; }
    // Pop-ups hang under the GameManager object and not under the store. This tells only that the
    // object exists, not that it is active.
    static bool PopUp(const char* name) { return Find(std::string("Managers/GameManager/") + name) != nullptr; }
    // A missing reference reads as not shown, so a false result does not prove that the object
    // exists. Only the object's own active flag is read, not its parents'.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
};

// ---------------------------------------------------------------- numbers

TEST(StoreNumbers, PriceLabelsReadTheirDigitsOrNothing) {
    // The recorder has to exist before the first GetNumber call, or the warnings counted below
    // would be missed.
    testdata::LogRecorder log;
    const struct {
        const char* label;
        // An empty optional is kept apart from 0: the label "0" is a readable price, while a label
        // without digits gives nothing.
        std::optional<int32_t> price;
    } cases[] = {
        {"¥30", 30},           {"1,200", 1200},      {"1,000,000", 1000000}, {"0", 0},
        {"2147483647", INT32_MAX}, {"价格", std::nullopt}, {"", std::nullopt},
        {"2147483648", std::nullopt},  // fits in ten digits, not in 32 bits
        {"12345678901", std::nullopt},  // more than ten digits
    };
    for (const auto& c : cases) EXPECT_EQ(StoreCtrl::GetNumber(c.label), c.price) << c.label;
    // One warning for each of the four labels that give no number: the one without digits, the
    // empty one, the one just above INT32_MAX and the one with eleven digits.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "价格"), 4u);
}

// The red tag wraps only the count, and only while it is below the target. A count past the target
// is neither clamped nor wrapped here, so 7 of 3 reads "7/3".
TEST(StoreNumbers, TheCounterIsRedUntilTheTargetIsReached) {
    EXPECT_EQ(StoreCtrl::AdvCounterText(99, 100), "<color='red'>99</color>/100");
    EXPECT_EQ(StoreCtrl::AdvCounterText(100, 100), "100/100");
    EXPECT_EQ(StoreCtrl::AdvCounterText(0, 3), "<color='red'>0</color>/3");
    EXPECT_EQ(StoreCtrl::AdvCounterText(7, 3), "7/3");
}

// ---------------------------------------------------------------- buying

TEST_F(StoreTest, EachBuyButtonChargesGrantsAndSavesAtOnce) {
    struct Row {
        const char* name;
        T tile;
        std::function<void(PlayerData&)> setup;
        // Rows without a setup show the starting values: 10000 gold and no diamonds. Gold pack 2
        // therefore ends at 10000 + 60000 = 70000.
        int32_t gold, diamond;           // afterwards
        std::function<bool(const PlayerData&)> state;  // what else holds afterwards (and on disk)
        const char* sound;               // besides the click, null for none
    };
    auto none = [](const PlayerData&) { return true; };
    // Prices are tried at their edge: the exact amount buys and one less changes nothing, as with
    // 300 and 299 diamonds for a chest or 20000 and 19999 gold for boat 2. Boat numbers are one
    // above their index, so boat 2 is Scenes[1] and Boat == 1.
    const Row rows[] = {
        {"privilege gift, bought", T::PrivilegeGift, {}, 10000, 0, [](const PlayerData& p) { return p.AdFree; }, nullptr},
        {"resource gift, bought", T::ResourceGift, {}, 10000, 0, [](const PlayerData& p) { return p.ResourcesGift; }, nullptr},
        {"tackle chest, 300 diamonds", T::Chest1, [](PlayerData& p) { p.Diamond = 300; }, 10000, 0,
         [](const PlayerData& p) { return p.Chest1 == 1; }, nullptr},
        {"tackle chest, 299 diamonds", T::Chest1, [](PlayerData& p) { p.Diamond = 299; }, 10000, 299,
         [](const PlayerData& p) { return p.Chest1 == 0; }, nullptr},
        {"ornament chest", T::Chest2, [](PlayerData& p) { p.Diamond = 1000; }, 10000, 700,
         [](const PlayerData& p) { return p.Chest2 == 1; }, nullptr},
        {"boat 2, enough gold", T::Boat2, [](PlayerData& p) { p.Gold = 20000; }, 0, 0,
         [](const PlayerData& p) { return p.Scenes[1] == 1 && p.Boat == 1; }, kBought},
        {"boat 2, short of gold", T::Boat2, [](PlayerData& p) { p.Gold = 19999; }, 19999, 0,
         [](const PlayerData& p) { return p.Scenes[1] == 0 && p.Boat == 0; }, nullptr},
        {"boat 1, in use", T::Boat1, {}, 10000, 0, [](const PlayerData& p) { return p.Boat == 0; }, nullptr},
        {"boat 3, owned: a switch", T::Boat3, [](PlayerData& p) { p.Scenes[2] = 1; }, 10000, 0,
         [](const PlayerData& p) { return p.Boat == 2; }, kSwitched},
        {"diamond pack 3", T::DiamondGift3, {}, 10000, 750, none, nullptr},
        {"gold pack 2, 500 diamonds", T::GoldGift2, [](PlayerData& p) { p.Diamond = 500; }, 70000, 0, none, nullptr},
        {"gold pack 2, 499 diamonds", T::GoldGift2, [](PlayerData& p) { p.Diamond = 499; }, 10000, 499, none, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row needs its own new player, since the expected totals are absolute and not
        // differences.
        Fresh();
        OpenStore(r.setup);
        Buy(r.tile);
        EXPECT_EQ(Player().Gold, r.gold);
        EXPECT_EQ(Player().Diamond, r.diamond);
        EXPECT_TRUE(r.state(Player()));
        // No frame is advanced between the tap and this read, so the save has to happen inside the
        // tap itself.
        const PlayerData saved = ReadSave();
        EXPECT_EQ(saved.Gold, r.gold);
        EXPECT_EQ(saved.Diamond, r.diamond);
        EXPECT_TRUE(r.state(saved));
        // The click sounds for refused purchases and for the boat already in use as well, so it
        // says nothing about success.
        EXPECT_EQ(Sounds(scenetest::kClick), 1);
        if (r.sound) {
            EXPECT_EQ(Sounds(r.sound), 1);
        }
        // The sum also catches the wrong tune playing beside the right one: a boat that is bought
        // must not play the switch sound too, and a row without a sound must play neither.
        EXPECT_EQ(Sounds(kBought) + Sounds(kSwitched), r.sound ? 1 : 0);
    }
}

TEST_F(StoreTest, ASecondGrantWhileTheFlyEffectRunsIsSavedToo) {
    OpenStore();
    Buy(T::DiamondGift1);
    Buy(T::DiamondGift2);  // the effect is still flying: this one's effect is dropped
    // Pack 1 gives 60 and pack 2 gives 330. Both must be on disk before the first effect has
    // landed.
    EXPECT_EQ(ReadSave().Diamond, 390);
    Advance(2);
    // The label has to reach the full total although only one effect flew, so it cannot depend on
    // each grant having its own effect.
    EXPECT_EQ(TextAt("Canvas/PlayerInfo/Diamond/Value"), "390");
}

TEST_F(StoreTest, TheGiftsBoughtOpenTheirPopUpsOnceAndShowTheReceivedLook) {
    OpenStore();
    Buy(T::ResourceGift);
    EXPECT_TRUE(PopUp("DailyGift"));
    EXPECT_TRUE(PopUp("GetResourceGift"));
    StoreCtrl* tile = Tile(T::ResourceGift);
    // Buying the gift also closes its advert half: both sides show as received and the counter is
    // hidden.
    EXPECT_TRUE(Shown(tile->buyReceived));
    EXPECT_TRUE(Shown(tile->advReceived));
    EXPECT_FALSE(tile->advText->gameObject().activeSelf());

    // The resource gift's pop-ups are still open over the store, so the button is invoked
    // directly.
    Click(Tile(T::PrivilegeGift)->buyButton);
    EXPECT_TRUE(PopUp("GetPrivilegeGift"));
    // A finished one-time gift does nothing, not even a second pop-up.
    engine::Destroy(Find("Managers/GameManager/GetPrivilegeGift"));
    // The old pop-up must be gone before the next click, or the last check could find it instead
    // of a new one.
    Frames(1);
    Click(Tile(T::PrivilegeGift)->buyButton);
    EXPECT_FALSE(PopUp("GetPrivilegeGift"));
}

TEST_F(StoreTest, OnlyABoughtTackleChestEndsTheChestHint) {
    // The chest from the advert costs nothing and leaves the hint's flag at 0; the bought one
    // takes 300 of the 1000 diamonds and sets it to 1. That is why the file ends at 700.
    OpenStore([](PlayerData& p) { p.Diamond = 1000; });
    Advert(T::Chest1);
    WatchVideo();
    EXPECT_EQ(Player().Chest1, 1);
    EXPECT_EQ(engine::Prefs::GetInt("OpenChestTeach", 0), 0);
    Click(Tile(T::Chest1)->buyButton);
    EXPECT_EQ(Player().Chest1, 2);
    EXPECT_EQ(engine::Prefs::GetInt("OpenChestTeach", 0), 1);
    EXPECT_EQ(ReadSave().Diamond, 700);
}

TEST_F(StoreTest, ABoatBoughtUnlocksItsSeaSceneAndTheTilesShowWhichIsInUse) {
    OpenStore([](PlayerData& p) { p.Gold = 100000; });
    Buy(T::Boat3);
    // Boat 3 costs 80000, which leaves 20000 of the 100000.
    EXPECT_EQ(Player().Gold, 20000);
    // Boat 1 is owned and no longer in use; boat 3 is.
    EXPECT_TRUE(Shown(Tile(T::Boat1)->boatOwned));
    // The two marks exclude each other: boatOwned is for a boat that is owned but idle,
    // buyReceived for the one in use. A switch has to refresh both tiles, not just the tapped one.
    EXPECT_FALSE(Shown(Tile(T::Boat1)->buyReceived));
    EXPECT_TRUE(Shown(Tile(T::Boat3)->buyReceived));
    EXPECT_FALSE(Shown(Tile(T::Boat3)->boatOwned));
    EXPECT_FALSE(Tile(T::Boat3)->price->gameObject().activeSelf());

    // Back to boat 1: no gold, the switch sound.
    Buy(T::Boat1);
    EXPECT_EQ(Player().Gold, 20000);
    EXPECT_EQ(Sounds(kSwitched), 1);
    EXPECT_TRUE(Shown(Tile(T::Boat3)->boatOwned));
    EXPECT_TRUE(Shown(Tile(T::Boat1)->buyReceived));

    // The selection now lets the player sail to the third scene.
    UIManager::Instance()->OpenPanel(UIManager::kFishing, true, true);
    Frames(2);
    // Two steps to the right lead from the first scene to the third, the one boat 3 unlocks as
    // Scenes[2].
    Tap(std::string(kSelectCard) + "/Right");
    Tap(std::string(kSelectCard) + "/Right");
    auto select = GameManager::Instance()->selectPanelCtrl;
    ASSERT_TRUE(select);
    // The start button's colour is compared with its own disabled colour, so the check holds
    // whatever colours the scene uses.
    EXPECT_NE(Get<engine::Image>(std::string(kSelectCard) + "/StartButton")->color, select->startButton->colors.disabledColor);
    EXPECT_EQ(ReadSave().Scenes[2], 1);
}

TEST_F(StoreTest, APriceLabelThatDoesNotReadChargesAndGrantsNothing) {
    // With 5000 diamonds the player is not short, so only the unreadable labels can stop these
    // purchases.
    OpenStore([](PlayerData& p) { p.Diamond = 5000; });
    Tile(T::GoldGift1)->price->text = "免费";
    Tile(T::Chest2)->price->text = "99999999999";
    // Here the price still reads and the amount to grant does not. Both must be known before any
    // diamonds are taken, or the player would pay for nothing.
    Tile(T::GoldGift3)->content->text = "很多";
    Buy(T::GoldGift1);
    Buy(T::Chest2);
    Buy(T::GoldGift3);
    EXPECT_EQ(Player().Diamond, 5000);
    EXPECT_EQ(Player().Gold, 10000);
    EXPECT_EQ(Player().Chest2, 0);
    EXPECT_EQ(Sounds(scenetest::kClick), 1);  // only the pack whose gold did not read got so far
    EXPECT_TRUE(log.Has("读不出"));
}

// ---------------------------------------------------------------- adverts

TEST_F(StoreTest, ADiamondPackPaysEveryTargetVideosAndItsCounterWraps) {
    OpenStore();
    EXPECT_EQ(Counter(T::DiamondGift1), "<color='red'>0</color>/3");
    Advert(T::DiamondGift1);
    WatchVideo();
    Advert(T::DiamondGift1);
    WatchVideo();
    EXPECT_EQ(Counter(T::DiamondGift1), "<color='red'>2</color>/3");
    // The first two videos only move the counter; the third pays the 60 and takes the target of 3
    // off again, back to 0.
    EXPECT_EQ(Player().Diamond, 0);
    Advert(T::DiamondGift1);
    WatchVideo();
    EXPECT_EQ(Player().Diamond, 60);
    EXPECT_EQ(Counter(T::DiamondGift1), "<color='red'>0</color>/3");
    EXPECT_EQ(ReadSave().Diamond, 60);
    EXPECT_EQ(ReadSave().DiamondGiftAdsVieweds[0], 0);
}

TEST_F(StoreTest, AdFreePlayersGetTheAdvertRewardsAtOnce) {
    struct Row {
        const char* name;
        T tile;
        std::function<void(PlayerData&)> setup;
        std::function<bool(const PlayerData&)> state;
    };
    const Row rows[] = {
        {"diamond pack 2, last advert", T::DiamondGift2, [](PlayerData& p) { p.DiamondGiftAdsVieweds[1] = 4; },
         [](const PlayerData& p) { return p.Diamond == 330 && p.DiamondGiftAdsVieweds[1] == 0; }},
        {"resource gift, one advert", T::ResourceGift, {}, [](const PlayerData& p) { return p.ResourceGiftAdsVieweds == 1 && !p.ResourcesGift; }},
        {"tackle chest", T::Chest1, {}, [](const PlayerData& p) { return p.Chest1 == 1; }},
        {"ornament chest", T::Chest2, {}, [](const PlayerData& p) { return p.Chest2 == 1; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Fresh();
        OpenStore([&](PlayerData& p) {
            p.AdFree = true;
            // Rows without a setup hold an empty std::function, and calling one throws.
            if (r.setup) r.setup(p);
        });
        Advert(r.tile);
        // The reward comes inside the tap, with no video requested, so the state is checked
        // without advancing time.
        EXPECT_FALSE(ADManager::IsRewardedVideoPending());
        EXPECT_TRUE(r.state(Player()));
        if (r.tile != T::Chest1 && r.tile != T::Chest2) {
            EXPECT_TRUE(r.state(ReadSave()));
        }
    }
}

TEST_F(StoreTest, AResourceGiftFinishedByAdvertsOpensItsPopUps) {
    // Ad-free: only the resource pop-up; the tile turns when that pop-up is dismissed.
    OpenStore([](PlayerData& p) {
        p.AdFree = true;
        // The target is 20, so the next advert is the one that completes the gift.
        p.ResourceGiftAdsVieweds = 19;
    });
    Advert(T::ResourceGift);
    EXPECT_TRUE(Player().ResourcesGift);
    EXPECT_FALSE(PopUp("DailyGift"));
    ASSERT_TRUE(PopUp("GetResourceGift"));
    // The gift is already granted at this point; only the look of the tile waits for the pop-up.
    EXPECT_FALSE(Shown(Tile(T::ResourceGift)->advReceived));
    Tap("Managers/GameManager/GetResourceGift/Card/Get");
    EXPECT_TRUE(Shown(Tile(T::ResourceGift)->advReceived));

    // By video: the daily gift too, and the received look at once.
    Fresh();
    OpenStore([](PlayerData& p) { p.ResourceGiftAdsVieweds = 19; });
    Advert(T::ResourceGift);
    WatchVideo();
    EXPECT_TRUE(PopUp("DailyGift"));
    EXPECT_TRUE(PopUp("GetResourceGift"));
    EXPECT_TRUE(Shown(Tile(T::ResourceGift)->advReceived));
    EXPECT_TRUE(ReadSave().ResourcesGift);
}

TEST_F(StoreTest, ThePrivilegeTileCountsEveryVideoAndGrantsOnTheTapAfterTheTarget) {
    OpenStore([](PlayerData& p) { p.RewardVideoAdsVieweds = 99; });
    EXPECT_EQ(Counter(T::PrivilegeGift), "<color='red'>99</color>/100");
    Advert(T::PrivilegeGift);
    EXPECT_FALSE(Player().AdFree);
    WatchVideo();
    EXPECT_EQ(Counter(T::PrivilegeGift), "100/100");
    // Reaching 100 of 100 grants nothing by itself. The next tap sees the full counter and grants
    // at once, which is why no video is watched after it.
    EXPECT_FALSE(Player().AdFree);
    Advert(T::PrivilegeGift);
    EXPECT_TRUE(Player().AdFree);
    EXPECT_TRUE(PopUp("GetPrivilegeGift"));
    EXPECT_TRUE(ReadSave().AdFree);
}

TEST_F(StoreTest, ButtonsStayOffWhileAVideoIsPending) {
    // The diamonds would pay for the chest three times over, so an unchanged balance can only come
    // from the pending video.
    OpenStore([](PlayerData& p) { p.Diamond = 1000; });
    Advert(T::DiamondGift1);
    ASSERT_TRUE(ADManager::IsRewardedVideoPending());
    EXPECT_FALSE(Tile(T::Chest1)->buyButton->interactable);
    // Calling the handlers directly bypasses the disabled buttons, so the handlers themselves have
    // to refuse while a video is pending.
    Tile(T::Chest1)->BuyClickButton();
    Tile(T::DiamondGift1)->AdvClickButton();
    EXPECT_EQ(Player().Diamond, 1000);
    WatchVideo();
    EXPECT_TRUE(Tile(T::Chest1)->buyButton->interactable);
    EXPECT_EQ(Player().DiamondGiftAdsVieweds[0], 1);  // one video, one count
}

TEST_F(StoreTest, AVideoThatPaysAfterTheStoreIsGoneStillPaysAndSaves) {
    OpenStore([](PlayerData& p) { p.DiamondGiftAdsVieweds[0] = 2; });
    Advert(T::DiamondGift1);
    ASSERT_TRUE(ADManager::IsRewardedVideoPending());
    // The tile that asked for the video is destroyed before it pays, so the reward must not need
    // the tile. The count goes from 2 to 3, pays 60 and returns to 0.
    engine::Destroy(Find(TilePath(T::DiamondGift1)));
    WatchVideo();
    EXPECT_EQ(Player().Diamond, 60);
    EXPECT_EQ(ReadSave().Diamond, 60);
    EXPECT_EQ(ReadSave().DiamondGiftAdsVieweds[0], 0);
}

// ---------------------------------------------------------------- bad saves

TEST_F(StoreTest, ASaveWithBadBoatsAndCountersOpensSoundlyAndNeverWraps) {
    // Each value is out of range in its own way: a boat that does not exist, scene values other
    // than 0 and 1, negative counts, a count and a balance at the limit of 32 bits, and a target
    // of 0.
    OpenStore([](PlayerData& p) {
        p.Boat = 9;
        p.Scenes = {1, -3, 7, 0, 0};
        p.ResourceGiftAdsVieweds = -5;
        p.DiamondGiftAdsVieweds = {INT32_MAX, -1, 0, 0, 0, 0};
        p.PrivilegeGiftAdsTargetVieweds = 0;
        p.Diamond = INT32_MAX - 10;
    });
    // Negative counts are shown as 0, and the target of 0 gives way to 100 in the privilege label.
    EXPECT_EQ(Counter(T::ResourceGift), "<color='red'>0</color>/20");
    EXPECT_EQ(Counter(T::DiamondGift2), "<color='red'>0</color>/5");
    EXPECT_EQ(Counter(T::PrivilegeGift), "<color='red'>0</color>/100");
    EXPECT_TRUE(log.Has("超出范围"));
    // No tile claims the boat in use; an odd scene value is no boat owned.
    for (T b : {T::Boat1, T::Boat2, T::Boat3}) EXPECT_FALSE(Shown(Tile(b)->buyReceived));
    EXPECT_TRUE(Shown(Tile(T::Boat1)->boatOwned));
    EXPECT_FALSE(Shown(Tile(T::Boat3)->boatOwned));

    Advert(T::DiamondGift1);
    WatchVideo();
    EXPECT_EQ(Player().Diamond, INT32_MAX);  // saturated
    // One more view on INT32_MAX must not overflow: the count stays at the limit and then loses
    // the target of 3. A wrapped count would be negative, which the check on the file rules out as
    // well.
    EXPECT_EQ(Player().DiamondGiftAdsVieweds[0], INT32_MAX - 3);
    EXPECT_GE(ReadSave().DiamondGiftAdsVieweds[0], 0);
}

}  // namespace
}  // namespace catcast
