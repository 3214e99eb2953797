// The cat choice: switching to an owned cat, buying one with diamonds, winning one with videos,
// what its button offers, and what is saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/services/ADManager.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "progression/ChangeCatsCtrl.h"
#include "progression/PlayeUIDisplay.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

constexpr const char* kView = "Canvas/ChangeCats";
constexpr const char* kButton = "Canvas/ChangeCats/Card/SelectButton";

class CatChoice : public scenetest::SceneFixture {
protected:
    // The figure needs the atlas the build made.
    void SetUp() override {
        SceneFixture::SetUp();
        previous_ = engine::Resources::AssetRoot();
        engine::Resources::SetAssetRoot(std::filesystem::path(CATCAST_BINARY_DIR) / "assets");
    }
    void TearDown() override {
        SceneFixture::TearDown();
        engine::Resources::SetAssetRoot(previous_);
    }
    std::filesystem::path previous_;

    // The cat panel with the cat choice open, after `setup` changed the player.
    void Open(const std::function<void(PlayerData&)>& setup = {}) {
        EnterMain(setup);
        Advance(1);  // the video loads
        UIManager::Instance()->OpenPanel(1, true, false);
        Frames(1);
        Tap("Canvas/CatsPanel/Card/Bag/ChangeCatsButton");
        Frames(1);
        ASSERT_TRUE(Active(kView));
    }
    static ChangeCatsCtrl& choice() { return *Find(kView)->GetComponent<ChangeCatsCtrl>(); }
    // A tap on the cell of cat `id`.
    void TapCat(int id) { Tap(std::string(kView) + "/Card/Content/Cat" + std::to_string(id) + "/Basemap"); }
    void TapButton() { Tap(kButton); }
    // What the button shows: the one face that is on.
    static std::string Face() {
        std::string s;
        for (const char* f : {"Select", "Price", "ADCount", "Selected"})
            if (Active(std::string(kButton) + "/" + f)) s += s.empty() ? f : std::string("+") + f;
        return s;
    }
    static bool ButtonOn() { return Get<engine::Button>(kButton)->interactable; }
    static engine::Color Tint(int id) {
        auto* image = Get<engine::Image>(std::string(kView) + "/Card/Content/Cat" + std::to_string(id) + "/Image");
        EXPECT_NE(image, nullptr);
        return image ? image->color : engine::Color{};
    }
};

TEST_F(CatChoice, OpeningSelectsTheCatInUse) {
    Audio::Clear();
    Open([](PlayerData& p) { p.CatID = 1; });
    EXPECT_EQ(choice().selectedID, 1);
    EXPECT_EQ(Face(), "Selected");
    EXPECT_FALSE(ButtonOn());
    EXPECT_EQ(SoundsPlayed("点击各种图标时的一个反馈音效"), 1);
    EXPECT_EQ(TextAt(std::string(kView) + "/Card/Attributes/Depth/Value"), "150");
    EXPECT_TRUE(Active(std::string(kView) + "/Card/Content/Cat1/Selected"));
    EXPECT_FALSE(Active(std::string(kView) + "/Card/Content/Cat2/Selected"));
    // Owned cats are white, the others greyed.
    EXPECT_EQ(Tint(1), engine::Color::white());
    EXPECT_EQ(Tint(2), choice().unlock);

    // A cell's tap selects its cat.
    TapCat(3);
    EXPECT_EQ(choice().selectedID, 3);
    EXPECT_EQ(Face(), "Price");
    EXPECT_EQ(TextAt(std::string(kButton) + "/Price/Text"), "99.9");
    EXPECT_EQ(TextAt(std::string(kView) + "/Card/Attributes/Stamina/Value"), "34");
    EXPECT_TRUE(Active(std::string(kView) + "/Card/Content/Cat3/Selected"));
    EXPECT_FALSE(Active(std::string(kView) + "/Card/Content/Cat1/Selected"));
    TapCat(2);
    EXPECT_EQ(Face(), "ADCount");
    EXPECT_EQ(TextAt(std::string(kButton) + "/ADCount/Number"), "0");
    EXPECT_EQ(TextAt(std::string(kButton) + "/ADCount/Max"), "/3");
}

// One tap on the button for cat 2 (cat 1 in use, Stamina 30; cat 2 has Stamina 32), in each
// state the cat can be in: what the player then has, on screen and on disk.
TEST_F(CatChoice, BuyWinOrSwitchAsATable) {
    struct Row {
        const char* name;
        bool owned;
        float price;
        int32_t watched, target;
        bool adFree;
        int32_t diamonds;
        // after the tap (and the video, when one is asked for)
        bool video;
        bool have;
        int32_t progress, catID, maxStamina, diamondsLeft;
        const char* face;
        int shortages;
    };
    const Row rows[] = {
        {"owned: switch", true, 0, 0, 0, false, 0, false, true, 0, 2, 32, 0, "Selected", 0},
        {"owned, ad-free: switch", true, 0, 0, 0, true, 0, false, true, 0, 2, 32, 0, "Selected", 0},
        {"99.9 with 100 diamonds: bought for 99", false, 99.9f, 0, 0, false, 100, false, true, 0, 1, 30, 1, "Select", 0},
        {"99.9 with 99 diamonds: bought", false, 99.9f, 0, 0, false, 99, false, true, 0, 1, 30, 0, "Select", 0},
        {"99.9 with 98 diamonds: short", false, 99.9f, 0, 0, false, 98, false, false, 0, 1, 30, 98, "Price", 1},
        {"99.9, ad-free, no diamonds: short", false, 99.9f, 0, 0, true, 0, false, false, 0, 1, 30, 0, "Price", 1},
        {"first of 3 videos", false, 0, 0, 3, false, 0, true, false, 1, 1, 30, 0, "ADCount", 0},
        {"last of 3 videos", false, 0, 2, 3, false, 0, true, true, 3, 1, 30, 0, "Select", 0},
        {"ad-free: counted at once", false, 0, 0, 3, true, 0, false, false, 1, 1, 30, 0, "ADCount", 0},
        {"ad-free, last: owned at once", false, 0, 2, 3, true, 0, false, true, 3, 1, 30, 0, "Select", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Fresh();
        Open([&](PlayerData& p) {
            p.CatID = 1;
            p.MaxStamina = 30;
            p.Stamina = 12;
            p.Diamond = r.diamonds;
            p.AdFree = r.adFree;
            p.MyCats[1] = MyCat{r.owned, r.watched, r.target, r.price};
        });
        int shortages = 0;
        engine::Connection shortage = PlayerData::onShortage.Connect([&](int kind) { shortages += kind == 1; });
        TapCat(2);
        Audio::Clear();
        const int32_t stamina = Player().Stamina;  // it may have regenerated since the setup
        TapButton();
        if (r.video) {
            EXPECT_TRUE(ADManager::IsRewardedVideoPending());
            EXPECT_EQ(Player().MyCats[1].Progress, r.watched) << "nothing before the video pays";
            Advance(6);
        }
        Frames(2);
        const PlayerData saved = ReadSave();
        for (const PlayerData* p : {static_cast<const PlayerData*>(&Player()), &saved}) {
            EXPECT_EQ(p->MyCats[1].Have, r.have);
            EXPECT_EQ(p->MyCats[1].Progress, r.progress);
            EXPECT_EQ(p->CatID, r.catID);
            EXPECT_EQ(p->MaxStamina, r.maxStamina);
            if (!r.video) {
                EXPECT_EQ(p->Stamina, stamina) << "switching leaves the stamina itself";
            }
            EXPECT_EQ(p->Diamond, r.diamondsLeft);
        }
        EXPECT_EQ(Face(), r.face);
        EXPECT_EQ(shortages, r.shortages);
        EXPECT_EQ(Tint(2), r.have ? engine::Color::white() : choice().unlock);
        EXPECT_EQ(SoundsPlayed(r.owned ? "装备界面脱下或穿上瞬间" : "通用按钮音效"), 1);
        EXPECT_EQ(SoundsPlayed("开启宝箱 宝箱打开的一瞬间"), r.progress != r.watched ? 1 : 0);
        // The figure wears the cat in use.
        auto* figure = Get<PlayeUIDisplay>("Canvas/CatsPanel/Card/Bag/Equipments/Figure");
        ASSERT_TRUE(figure && figure->body && figure->body->sprite);
        EXPECT_EQ(figure->body->sprite->name, PlayeUIDisplay::BodyName(r.catID));
    }
}

TEST_F(CatChoice, SwitchingBackTakesTheStaminaDifferenceAwayAgain) {
    Open([](PlayerData& p) {
        p.MaxStamina = 30;
        p.MyCats[5].Have = true;  // cat 6: Stamina 40
    });
    TapCat(6);
    TapButton();
    EXPECT_EQ(Player().MaxStamina, 40);
    EXPECT_EQ(TextAt("Canvas/CatsPanel/Card/Bag/Attributes/Depth/Value"), std::to_string(Player().Depth))
        << "the bag's figures follow under the view";
    TapCat(1);
    EXPECT_EQ(Face(), "Select");
    TapButton();
    EXPECT_EQ(Player().CatID, 1);
    EXPECT_EQ(Player().MaxStamina, 30);
    EXPECT_EQ(ReadSave().MaxStamina, 30);
}

// The video pays the cat it was asked for, whichever is selected when it pays; meanwhile the
// button stays off, so neither a second video nor a purchase goes beside it.
TEST_F(CatChoice, AVideoPaysTheCatItWasAskedFor) {
    Open([](PlayerData& p) { p.Diamond = 500; });
    TapCat(2);
    TapButton();
    ASSERT_TRUE(ADManager::IsRewardedVideoPending());
    // Another cat selected before the reward is in (the advert covers the screen meanwhile,
    // so straight through the view).
    choice().GetCatIndex(2);  // cat 3, priced: the button would buy it
    Frames(1);
    EXPECT_FALSE(ButtonOn());
    choice().OnClickSelectButton();
    EXPECT_FALSE(Player().MyCats[2].Have);
    EXPECT_EQ(Player().Diamond, 500);
    Advance(6);
    EXPECT_FALSE(ADManager::IsRewardedVideoPending());
    EXPECT_EQ(Player().MyCats[1].Progress, 1);
    EXPECT_EQ(Player().MyCats[2].Progress, 0);
    EXPECT_EQ(ReadSave().MyCats[1].Progress, 1);
    EXPECT_EQ(choice().selectedID, 3);
    EXPECT_EQ(Face(), "Price");
    EXPECT_TRUE(ButtonOn());

    // Closed before it pays: it still pays and saves.
    TapCat(2);
    TapButton();
    Find(kView)->SetActive(false);
    Advance(6);
    EXPECT_EQ(Player().MyCats[1].Progress, 2);
    EXPECT_EQ(ReadSave().MyCats[1].Progress, 2);
}

TEST_F(CatChoice, ACatTheTableLacksFallsBackToTheFirst) {
    EnterMain();
    GameManager::Instance()->cats.erase(7);
    Player().CatID = 7;
    UIManager::Instance()->OpenPanel(1, true, false);
    Frames(1);
    Find(kView)->SetActive(true);
    Frames(1);
    EXPECT_EQ(Player().CatID, 1);
    EXPECT_EQ(ReadSave().CatID, 1);
    EXPECT_EQ(choice().selectedID, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "猫咪表中没有ID为 7 的猫"), 1u);
    // Its cell selects nothing.
    TapCat(7);
    EXPECT_EQ(choice().selectedID, 1);
}

}  // namespace
}  // namespace catcast
