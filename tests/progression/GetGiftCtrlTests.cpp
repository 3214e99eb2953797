// The gift pop-ups on the main screen: either button grants the gift once, saves it at once and
// removes the pop-up; the privilege and resource gifts turn their store tiles.
#include <gtest/gtest.h>

#include <string>

#include "core/data/StoreEventType.h"
#include "engine/Resources.h"
#include "progression/GetGiftCtrl.h"
#include "progression/StoreCtrl.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

constexpr const char* kOpened = "resources://audio/开启宝箱 宝箱打开的一瞬间";
constexpr const char* kTiles = "Canvas/StorePanel/Card/Scroll View/Viewport/Content/Tile";

class GiftPopUp : public scenetest::SceneFixture {
protected:
    void Enter() {
        EnterMain([](PlayerData& p) {
            p.MaxStamina = 30;
            p.Stamina = 12;
        });
        UIManager::Instance()->OpenPanel(UIManager::kStore, true, true);
        Frames(2);
        Audio::Clear();
    }
    // Created the way the store and the daily reset create them.
    static void Create(const char* path) { engine::Resources::Instantiate(path, &GameManager::Instance()->gameObject()); }
    static StoreCtrl* Tile(StoreEventType t) { return Get<StoreCtrl>(kTiles + std::to_string(static_cast<int>(t))); }
};

TEST_F(GiftPopUp, EitherButtonGrantsOnceSavesAndRemovesThePopUp) {
    struct Row {
        const char* path;
        const char* name;
        int32_t diamond, fishFood, maxStamina;
        bool adFree, resources;
    };
    const Row rows[] = {
        {StoreCtrl::kDailyGift, "DailyGift", 20, 1, 30, false, false},
        {StoreCtrl::kPrivilegeGift, "GetPrivilegeGift", 0, 0, 70, true, false},
        {StoreCtrl::kResourceGift, "GetResourceGift", 300, 0, 30, false, true},
    };
    for (const Row& r : rows)
        for (const char* button : {"Get", "Close"}) {
            SCOPED_TRACE(std::string(r.name) + " " + button);
            Fresh();
            Enter();
            const int32_t food = Player().FishFood;
            Create(r.path);
            Frames(1);
            EXPECT_EQ(Sounds(kOpened), 1);
            Tap(std::string("Managers/GameManager/") + r.name + "/Card/" + button);
            EXPECT_EQ(Find(std::string("Managers/GameManager/") + r.name), nullptr);
            EXPECT_EQ(Sounds(scenetest::kClick), std::string(button) == "Get" ? 1 : 0);
            for (const PlayerData& p : {Player(), ReadSave()}) {
                EXPECT_EQ(p.Diamond, r.diamond);
                EXPECT_EQ(p.FishFood, food + r.fishFood);
                EXPECT_EQ(p.MaxStamina, r.maxStamina);
                EXPECT_EQ(p.Stamina, Player().Stamina);  // the privilege raises only the maximum
                EXPECT_EQ(p.AdFree, r.adFree);
                EXPECT_EQ(p.ResourcesGift, r.resources);
            }
        }
}

TEST_F(GiftPopUp, BothButtonsInOneFrameStillGrantOnce) {
    Enter();
    Create(StoreCtrl::kDailyGift);
    Frames(1);
    auto* ctrl = Get<GetGiftCtrl>("Managers/GameManager/DailyGift");
    ASSERT_NE(ctrl, nullptr);
    // The handles read as gone once the first tap destroys the pop-up; the buttons are freed
    // only at the end of the frame.
    engine::Button* get = ctrl->get.get();
    engine::Button* close = ctrl->close.get();
    get->onClick.Invoke();
    close->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(Player().Diamond, 20);
}

TEST_F(GiftPopUp, ThePrivilegeAndResourceGiftsTurnTheirStoreTiles) {
    Enter();
    EXPECT_FALSE(Tile(StoreEventType::ResourceGift)->advReceived->activeSelf());
    Create(StoreCtrl::kResourceGift);
    Frames(1);
    Tap("Managers/GameManager/GetResourceGift/Card/Get");
    EXPECT_TRUE(Tile(StoreEventType::ResourceGift)->advReceived->activeSelf());
    EXPECT_FALSE(Tile(StoreEventType::PrivilegeGift)->advReceived->activeSelf());
    Create(StoreCtrl::kPrivilegeGift);
    Frames(1);
    Tap("Managers/GameManager/GetPrivilegeGift/Card/Close");
    EXPECT_TRUE(Tile(StoreEventType::PrivilegeGift)->advReceived->activeSelf());
    EXPECT_TRUE(Tile(StoreEventType::PrivilegeGift)->buyReceived->activeSelf());
}

}  // namespace
}  // namespace catcast
