// The cat figure: part names from the cat (counted in characters), the atlas description, and
// the UI figure following what the bag puts on and takes off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameManager.h"
#include "engine/Resources.h"
#include "hud/UIManager.h"
#include "progression/CatsPanelCtrl.h"
#include "progression/CharacterSwapper.h"
#include "progression/EquipmentDetailsCtrl.h"
#include "progression/InventoryItemCtrl.h"
#include "progression/PlayeDisplay.h"
#include "progression/PlayeUIDisplay.h"
#include "engine/SpriteRenderer.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {

TEST(CatFigureNames, BodyAndPawsFollowTheCat) {
    struct Case {
        int cat;
        const char* body;
        const char* front;
        const char* back;
    };
    const Case cases[] = {
        {1, "身体", "前手", "后手"},
        {4, "身体_猫4", "前手_猫4", "后手_猫4"},
        {10, "身体_猫10", "前手_猫10", "后手_猫10"},
    };
    for (const auto& c : cases) {
        const std::string body = PlayeUIDisplay::BodyName(c.cat);
        EXPECT_EQ(body, c.body);
        auto [front, back] = PlayeUIDisplay::PawNames(body);
        EXPECT_EQ(front, c.front) << c.cat;
        EXPECT_EQ(back, c.back) << c.cat;
    }
    // Two characters are six bytes: still the plain paws.
    EXPECT_EQ(PlayeUIDisplay::CodePoints("身体"), 2u);
    EXPECT_EQ(PlayeUIDisplay::PawNames("身体").first, "前手");
}

TEST(CatFigureAtlas, DescriptionKeepsOrderAndLeavesOutBadParts) {
    const auto data = CharacterSwapper::Parse(R"({"imagePath": "x", "SubTexture": [
        {"name": "身体", "x": 2, "y": 2, "width": 220, "height": 240, "frameX": 0},
        {"name": "", "x": 0, "y": 0, "width": 1, "height": 1},
        {"name": "前手", "x": 350, "y": 1862, "width": 60},
        {"name": "后手", "x": 414, "y": 1862, "width": 60, "height": 70}]})");
    ASSERT_EQ(data.SubTexture.size(), 2u);
    EXPECT_EQ(data.SubTexture[0].name, "身体");
    EXPECT_EQ(data.SubTexture[1].name, "后手");
    EXPECT_EQ(data.SubTexture[1].y, 1862);
    EXPECT_TRUE(CharacterSwapper::Parse("not json").SubTexture.empty());
}

// The figure needs the atlas the build made.
class CatFigureTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        previous_ = engine::Resources::AssetRoot();
        engine::Resources::SetAssetRoot(std::filesystem::path(CATCAST_BINARY_DIR) / "assets");
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Resources::SetAssetRoot(previous_);
    }
    std::filesystem::path previous_;
    void Open() {
        EnterMain();
        UIManager::Instance()->OpenPanel(1, true, false);
        Frames(2);
    }
    static PlayeUIDisplay& figure() {
        return *Find("Canvas/CatsPanel/Card/Bag/Equipments/Figure")->GetComponent<PlayeUIDisplay>();
    }
    static PlayeDisplay& world() { return *Find("Level/Cat")->GetComponent<PlayeDisplay>(); }
    template <class Part> static std::string Shown(const std::vector<engine::Ref<Part>>& parts) {
        std::string s;
        for (const auto& p : parts)
            if (p->gameObject().activeSelf()) s += p->gameObject().name;
        return s;
    }
};

TEST_F(CatFigureTest, TheFigureWearsWhatTheBagPutsOnAndTakesOff) {
    Open();
    auto& f = figure();
    ASSERT_TRUE(f.characterSwapper);
    ASSERT_TRUE(f.body->sprite && f.hand_front->sprite && f.fishingRod->sprite);
    EXPECT_TRUE(f.characterSwapper->loaded()) << "drawn only from a whole atlas";
    EXPECT_EQ(f.body->sprite->name, "身体");
    // The description measures down from the top; the cut measures up from the bottom of the
    // atlas picture, wherever the build packed it.
    const auto atlas = engine::Resources::LoadSprite("Figure/猫");
    const auto& cut = f.body->sprite->rect;
    EXPECT_EQ(cut.height, 240);
    EXPECT_EQ(cut.x - atlas->rect.x, 2);
    EXPECT_EQ(cut.y - atlas->rect.y, atlas->rect.height - 2 - 240);
    EXPECT_EQ(engine::RectOf(f.body->gameObject())->sizeDelta().x, 220) << "a part takes its sprite's size";
    EXPECT_EQ(f.hand_front->sprite->name, "前手");
    EXPECT_EQ(f.fishingRod->sprite->name, "小鱼竿");
    EXPECT_EQ(Shown(f.hat), "");
    EXPECT_FALSE(f.glasses->gameObject().activeSelf());

    auto gm = GameManager::Instance();
    for (int id : {22, 3}) Player().AddItemToBag(gm->Equipments().Find(id), 1);  // a hat, a net
    gm->catsPanelCtrl->RefreshInventory();
    auto& cells = gm->catsPanelCtrl->cells();
    for (int i = 0; i < 2; ++i) {
        cells[0]->OnClick();
        gm->catsPanelCtrl->equipmentDetails->OnUse();
    }
    EXPECT_EQ(Shown(f.hat), "船长帽");
    EXPECT_EQ(Shown(f.accessory), "") << "a net draws nothing";

    Player().CatID = 4;
    gm->catsPanelCtrl->equipmentDetails->Init(false, gm->Equipments().Find(22));
    gm->catsPanelCtrl->equipmentDetails->OnUse();
    EXPECT_EQ(Shown(f.hat), "") << "taken off";
    EXPECT_EQ(f.body->sprite->name, "身体_猫4");
    EXPECT_EQ(f.hand_back->sprite->name, "后手_猫4");
}


// The figure on the boat is drawn when "Level" loads, from what is current then, and is not
// drawn again while the scene lasts.
TEST_F(CatFigureTest, TheBoatFigureShowsWhatWasCurrentWhenTheSceneLoaded) {
    EnterLevel([](PlayerData& p) {
        p.CatID = 4;
        p.Boat = 2;
        p.EquipmentList = {0, 0, 3, 22, 0, 0};  // a net (not drawn) and a hat
    });
    auto& f = world();
    EXPECT_TRUE(f.characterSwapper->loaded());
    EXPECT_EQ(f.body->sprite->name, "身体_猫4");
    EXPECT_EQ(f.hand_front->sprite->name, "前手_猫4");
    EXPECT_EQ(f.fishingRod->sprite->name, "小鱼竿");
    EXPECT_EQ(f.fishhook->sprite->name, "小鱼钩");
    EXPECT_EQ(Shown(f.hat), "船长帽");
    EXPECT_EQ(Shown(f.accessory), "");
    EXPECT_FALSE(f.glasses->gameObject().activeSelf());
    EXPECT_EQ(f.boat_front->sprite->name, "前3");
    EXPECT_EQ(f.boat_back->sprite->name, "后3");
    EXPECT_EQ(log.Count("在图集中未找到"), 0u);

    // Taken off and another cat while here: the boat keeps what it showed.
    Player().EquipmentList[3] = 0;
    Player().CatID = 2;
    EventCenter::Broadcast(EventName::ChangePlayerDisplay);
    Frames(1);
    EXPECT_EQ(Shown(f.hat), "船长帽");
    EXPECT_EQ(f.body->sprite->name, "身体_猫4");

    // The next visit shows them.
    Load(scenes::kMainScene);
    Load(scenes::kLevel);
    EXPECT_EQ(Shown(world().hat), "");
    EXPECT_EQ(world().body->sprite->name, "身体_猫2");
    EXPECT_EQ(world().hand_back->sprite->name, "后手_猫2");
}

// A worn hat or ornament with no picture, or no part of its name, draws nothing: not a blank
// box, not the picture it had before.
TEST_F(CatFigureTest, AHatOrOrnamentWithoutPictureOrPartDrawsNothing) {
    auto gm = [] { return GameManager::Instance(); };
    EnterLevel([](PlayerData& p) { p.EquipmentList = {0, 0, 0, 22, 0, 0}; });
    const int32_t ornament = [&] {
        for (const auto& e : gm()->Equipments().allEquipments)
            if (e->Type == 6) return e->ID;
        return 0;
    }();
    ASSERT_NE(ornament, 0);
    Player().EquipmentList[5] = ornament;
    auto& f = world();
    const std::string ornamentName = gm()->Equipments().Find(ornament)->Name;
    f.DsiPlayPlayer();
    ASSERT_EQ(Shown(f.hat), "船长帽");
    ASSERT_EQ(Shown(f.accessory), ornamentName);

    // The atlas loses both pictures.
    f.characterSwapper->sprites.erase("船长帽");
    f.characterSwapper->sprites.erase(ornamentName);
    f.DsiPlayPlayer();
    EXPECT_EQ(Shown(f.hat), "");
    EXPECT_EQ(Shown(f.accessory), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "部件 '船长帽' 在图集中未找到！"), 1u);

    // The figure has no part of that name.
    f.hat.clear();
    f.DsiPlayPlayer();
    EXPECT_EQ(Shown(world().hat), "");
}

// The swapper cuts 20 parts a frame; a figure that starts before the cut is done finishes it
// first, so its first drawing already has every part.
TEST_F(CatFigureTest, NoFigureDrawsFromAHalfCutAtlas) {
    auto text = engine::Resources::LoadText("Figure/猫");
    ASSERT_TRUE(text);
    const size_t parts = CharacterSwapper::Parse(*text).SubTexture.size();
    ASSERT_GT(parts, 2u * CharacterSwapper::kPerFrame);

    // A swapper on its own: the first frame makes 19 parts, and then 20 a frame.
    Boot();
    auto& swapper = engine::GameObject::Create("Swapper").AddComponent<CharacterSwapper>();
    Frames(1);
    EXPECT_EQ(swapper.sprites.size(), CharacterSwapper::kPerFrame - 1u);
    EXPECT_FALSE(swapper.loaded());
    Frames(1);
    EXPECT_EQ(swapper.sprites.size(), 2u * CharacterSwapper::kPerFrame - 1u);

    // In "Level" the swapper and the figure start in the same frame.
    EnterLevel([](PlayerData& p) { p.CatID = 10; });
    auto& f = world();
    ASSERT_TRUE(f.body->sprite);
    EXPECT_EQ(f.body->sprite->name, "身体_猫10");
    EXPECT_TRUE(f.characterSwapper->loaded());
    EXPECT_EQ(f.characterSwapper->sprites.size(), parts);
    EXPECT_EQ(log.Count("在图集中未找到"), 0u);
}


// The figure shows its skeleton's mood: the sleeping face and the "z z z", the smiling face
// and the stars while it reacts, the plain face when idle; a redraw keeps the mood.
TEST_F(CatFigureTest, TheFigureWearsTheMoodOfItsSkeleton) {
    EnterMain([](PlayerData& p) { p.CatID = 4; });
    Open();
    auto& f = figure();
    auto mood = [&] { return f.body->sprite->name + (f.sleepMark->activeSelf() ? " zzz" : "") + (f.happyMark->activeSelf() ? " stars" : ""); };
    EXPECT_EQ(mood(), "身体_猫4");
    Advance(10.2);
    EXPECT_EQ(f.armature->LastAnimationName(), "睡着");
    EXPECT_EQ(mood(), "睡着/身体_猫4 zzz");
    EventCenter::Broadcast(EventName::ChangePlayerDisplay);
    Frames(1);
    EXPECT_EQ(mood(), "睡着/身体_猫4 zzz");
    Find("Canvas/CatsPanel/Card/Bag/Equipments/Figure/Interface")->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(mood(), "欢呼/身体_猫4 stars");
    Advance(1);
    EXPECT_EQ(mood(), "身体_猫4");
    EXPECT_EQ(engine::RectOf(f.pose->gameObject())->anchoredPosition().y, 0.f) << "back on the boat after its hop";
    EXPECT_EQ(log.Count("在图集中未找到"), 0u);
}

}  // namespace
}  // namespace catcast::gametest
