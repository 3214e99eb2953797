/*
 * Loads the game's scenes headless and checks what they hold, how they are laid out and how the
 * player passes between them. A typical test loads a scene, taps objects by their path, lets the
 * fade finish with Settle() and then reads the result from the managers, the shown texts or the
 * save file. The managers live on a survivor object and outlast a scene change, while the bars and
 * the UIManager belong to their scene, so references to those must be fetched again after each
 * change. Two tests prepare a save or a resource folder before loading, because it is read as the
 * scene comes up. The last one checks figure data without any scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/BottomNavigationBarCtrl.h"
#include "hud/FlyEffect.h"
#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"
#include "core/services/MySceneManager.h"
#include "hud/PlayerInfoCtrl.h"
#include "core/save/SaveManager.h"
#include "core/services/PlayerChange.h"
#include "core/services/TipsManager.h"
#include "hud/UIManager.h"
#include "fishing/LocalManager.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

class ScenesTest : public scenetest::SceneFixture {
protected:
    // The indexes of the open panels as digits, in the order of UIManager's panels: "03" means the
    // fishing panel and the background, and an empty text means that all are closed.
    static std::string Shown() { return PanelsShown(); }
    // Counts the living roots that outlast scene changes; IsAlive() adds 1 or 0. The tests expect
    // 1, as a second one would mean that a scene had brought its own set of managers.
    static int Survivors() {
        int n = 0;
        for (auto& r : engine::SceneManager::Survivors().roots()) n += r->IsAlive();
        return n;
    }
};

TEST_F(ScenesTest, MainSceneHoldsTheBarsThePanelsAndTheEffects) {
    Load("MainScene");
    EXPECT_EQ(ActiveScene(), "MainScene");

    // The managers live on one survivor object, SaveManager waking before GameManager, which
    // has a child object of its own so the watchdog can discard it alone.
    auto* managers = engine::SceneManager::Survivors().Find("Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(Survivors(), 1);
    EXPECT_NE(managers->GetComponent<SaveManager>(), nullptr);
    ASSERT_TRUE(GameManager::Instance());
    EXPECT_EQ(GameManager::Instance()->gameObject().parent(), managers);
    EXPECT_EQ(managers->GetComponent<GameManager>(), nullptr);
    // Each instance is turned into a bool, so this only asks whether the manager exists.
    for (bool up : {bool(GameManager::Instance()), bool(SaveManager::Instance()), bool(LocalizationManager::Instance()),
                    bool(TipsManager::Instance()), bool(MySceneManager::Instance())})
        EXPECT_TRUE(up);

    auto* scaler = Get<engine::CanvasScaler>("Canvas");
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1080, 2340));

    // The panels by index with their titles; the fishing panel and the background show first.
    auto ui = UIManager::Instance();
    ASSERT_EQ(ui->panels.size(), 6u);
    // The order is a contract: a panel's position here is its index in the panel list and its
    // digit in Shown(). A null title means that the text is not checked here.
    const char* names[] = {"FishingPanel", "CatsPanel", "StorePanel", "BGPanel", "FishpondPanel", "TalentPanel"};
    // Panel 0 is titled with the checkpoint's name by its own screen.
    const char* titles[] = {nullptr, "猫咪", "商店", nullptr, "鱼塘", "天赋"};
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(ui->panels[p]->name, names[p]);
        if (titles[p]) {
            EXPECT_EQ(TextAt(std::string("Canvas/") + names[p] + "/Card/Title"), titles[p]);
        }
    }
    EXPECT_EQ(Shown(), "03");
    EXPECT_FALSE(ui->hypodynamiaPanel->activeSelf());

    // The three effects fly to the bar's counters.
    EXPECT_EQ(ui->coinAnimation->targetPosition.get(), &Find("Canvas/PlayerInfo/Gold/Icon")->transform());
    EXPECT_EQ(ui->diamondAnimation->targetPosition.get(), &Find("Canvas/PlayerInfo/Diamond/Icon")->transform());
    EXPECT_EQ(ui->staminaAnimation->targetPosition.get(), &Find("Canvas/PlayerInfo/Stamina/Icon")->transform());

    // Five tabs, and GameManager reaches this scene's bar.
    auto* bar = Get<BottomNavigationBarCtrl>("Canvas/BottomNavigationBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GameManager::Instance()->bottomNavigationBarCtrl.get(), bar);
    // The tabs are listed in an order of their own, not by panel index: Store is entry 3 here but
    // panel 2 above.
    const char* tabs[] = {"Fishpond", "Cats", "Fishing", "Store", "Talent"};
    const char* labels[] = {"鱼塘", "猫咪", "钓鱼", "商店", "天赋"};
    for (int t = 0; t < 5; ++t) EXPECT_EQ(TextAt(std::string("Canvas/BottomNavigationBar/") + tabs[t] + "/Text"), labels[t]);
}

// Covers the reference size of 1080 x 2340, a taller screen and a wider one. World y grows
// upwards, so the top bar ends at the screen height and the tab bar starts at 0.
TEST_F(ScenesTest, PortraitLayoutCountersOnTopPanelInTheMiddleTabsAtTheBottom) {
    for (engine::Vector2 screen : {engine::Vector2{1080, 2340}, {1080, 2400}, {1440, 2340}}) {
        Fresh();
        // Follows Fresh() and comes before the load, so that the layout is worked out for this
        // size.
        engine::Input::SetScreenSize(screen);
        RegisterAllScenes();
        Load("MainScene");
        auto rect = [&](const std::string& path) { return engine::RectOf(*Find(path))->WorldRect(); };
        engine::Rect top = rect("Canvas/PlayerInfo"), tabs = rect("Canvas/BottomNavigationBar"),
                     card = rect("Canvas/FishingPanel/Card");
        EXPECT_NEAR(top.yMax(), screen.y, 0.5) << screen.x;
        EXPECT_NEAR(tabs.y, 0, 0.5) << screen.x;
        EXPECT_LE(card.yMax(), top.y) << screen.x;
        EXPECT_GE(card.y, tabs.yMax()) << screen.x;
        EXPECT_GE(card.x, 0) << screen.x;
        EXPECT_LE(card.xMax(), screen.x) << screen.x;
        // The counters sit inside the bar and do not overlap.
        engine::Rect s = rect("Canvas/PlayerInfo/Stamina"), d = rect("Canvas/PlayerInfo/Diamond"),
                     g = rect("Canvas/PlayerInfo/Gold");
        // From left to right the order is stamina, diamond, gold, each ending before the next
        // begins.
        EXPECT_LE(s.xMax(), d.x);
        EXPECT_LE(d.xMax(), g.x);
        EXPECT_LE(g.xMax(), screen.x);
        EXPECT_GE(s.y, top.y);
    }
}

TEST_F(ScenesTest, StartFishingReachesLevelBehindTheFadeAndBackReturns) {
    Load("MainScene");
    // Kept only to compare its address with the next scene's bar; it must not be dereferenced
    // after the change, since it belongs to this scene.
    auto* mainBar = GameManager::Instance()->bottomNavigationBarCtrl.get();
    Tap("Canvas/FishingPanel/Card/StartButton");
    // Belongs to a manager that survives scene changes, so unlike the bar it can still be read
    // once "Level" is up.
    auto* cover = MySceneManager::Instance()->fadeCanvasGroup.get();
    for (int i = 0; i < 300 && !cover->gameObject().activeSelf(); ++i) Frames(1);  // the boat sails off first
    EXPECT_TRUE(cover->gameObject().activeSelf());
    // Part of the way into the fade: the panels are closed and the cover is darkening, but the old
    // scene is still the active one.
    Advance(0.25);
    EXPECT_EQ(Shown(), "");  // closed while the cover darkens
    EXPECT_GT(cover->alpha, 0);
    EXPECT_EQ(ActiveScene(), "MainScene");
    Settle();
    EXPECT_EQ(ActiveScene(), "Level");
    EXPECT_FALSE(cover->gameObject().activeSelf());

    // The fishing scene: camera, sea, boat, and the same bars with every panel closed.
    EXPECT_NE(engine::Camera::main(), nullptr);
    EXPECT_NE(Get<engine::SpriteRenderer>("Cat/BoatFront"), nullptr);
    EXPECT_EQ(Find("Sea")->children().size(), 5u);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(TextAt("Canvas/PlayerInfo/UID"), "UID：" + Player().UID);
    auto* levelBar = Get<BottomNavigationBarCtrl>("Canvas/BottomNavigationBar");
    ASSERT_NE(levelBar, nullptr);
    EXPECT_NE(levelBar, mainBar);
    EXPECT_EQ(GameManager::Instance()->bottomNavigationBarCtrl.get(), levelBar);

    // Changes are saved from this scene's bar too.
    Player().Gold = 31337;
    // Raising the event is what the test relies on to bring the new amount to both the save file
    // and the counter.
    RaisePlayerDataChange(Player());
    EXPECT_EQ(ReadSave().Gold, 31337);
    EXPECT_EQ(TextAt("Canvas/PlayerInfo/Gold/Value"), "31337");

    // The way back is the tab bar.
    Tap("Canvas/BottomNavigationBar/Fishing");
    Settle();
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(Shown(), "03");
    Player().Gold = 42;
    RaisePlayerDataChange(Player());
    EXPECT_EQ(ReadSave().Gold, 42);
    // Two scene changes have passed, and a single listener shows that the bars of the scenes left
    // behind have unsubscribed. One left over would handle each change a second time.
    EXPECT_EQ(EventCenter::ListenerCount(EventName::PlayerDataChange), 1u);
}

TEST_F(ScenesTest, ATabTappedInLevelOpensItsPanelInTheMainScene) {
    Load("Level");
    EXPECT_EQ(Shown(), "");
    Tap("Canvas/BottomNavigationBar/Store");
    Settle();
    EXPECT_EQ(ActiveScene(), "MainScene");
    // Panel 2, the store, over panel 3, the background. The tapped tab is carried across the scene
    // change; without it the main scene would show "03".
    EXPECT_EQ(Shown(), "23");
    // The bar was slid away during a cast in "Level": its tabs do nothing there.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Level"));
    Frames(2);
    // true slides the bar away and false brings it back. The tap in between must leave "Level"
    // active even after Settle().
    GameManager::Instance()->bottomNavigationBarCtrl->Move(true);
    Tap("Canvas/BottomNavigationBar/Fishpond");
    Settle();
    EXPECT_EQ(ActiveScene(), "Level");
    GameManager::Instance()->bottomNavigationBarCtrl->Move(false);
    // Gives the bar time to slide back before it is tapped again.
    Advance(1);
    Tap("Canvas/BottomNavigationBar/Fishpond");
    Settle();
    EXPECT_EQ(ActiveScene(), "MainScene");
    // The fishpond panel shows alone, without the background panel 3 that the store has behind it.
    EXPECT_EQ(Shown(), "4");
}

TEST_F(ScenesTest, EachVisitOfTheMainSceneBringsItsOwnUIManagerButNoSecondSurvivor) {
    Load("MainScene");
    // A Ref turns false once its object is destroyed, which is how the end of the first UIManager
    // is seen below. A raw pointer could not tell.
    engine::Ref<UIManager> first = UIManager::Instance();
    auto* game = GameManager::Instance().get();
    MySceneManager::Instance()->ChangeScene("Level", false);
    Settle();
    MySceneManager::Instance()->ChangeScene("MainScene", false);
    Settle();
    EXPECT_FALSE(first);  // went with its scene
    ASSERT_TRUE(UIManager::Instance());
    EXPECT_TRUE(UIManager::Instance()->isActiveAndEnabled());
    EXPECT_EQ(GameManager::Instance().get(), game);
    EXPECT_EQ(Survivors(), 1);
}

TEST_F(ScenesTest, StartSceneFrameLeadsToTheMainScene) {
    Load("StartScene");
    EXPECT_TRUE(TipsManager::Instance());
    EXPECT_TRUE(LocalizationManager::Instance());
    EXPECT_EQ(TextAt("Canvas/StartButton/Text"), "开始游戏");
    Tap("Canvas/StartButton");
    // Ends as soon as the main scene is active, and fails if that takes more than 300 frames.
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == "MainScene"; }, 300));
    // Both scenes need the managers, and the main scene must take over those the start scene made.
    EXPECT_EQ(Survivors(), 1);
}

TEST_F(ScenesTest, AWornItemCountsFromTheFirstFrameOfTheMainScene) {
    // The selection panel works out the attributes before the lottery wakes.
    PlayerData saved = NewGame();
    // The ID goes into the first equipment slot. The save is written before the load, as the game
    // reads it while the scene is being built.
    saved.EquipmentList[0] = 1;  // the bamboo rod: depth + 30
    WriteSave(saved);
    Load("MainScene");
    GameManager& gm = *GameManager::Instance();
    // The log line says that an ID is not in the equipment table. It would appear if the
    // attributes were worked out before the table could be searched.
    EXPECT_FALSE(log.Has("装备表中没有ID为"));
    // Depth is the sum of cat 1's own depth and the rod's value, both taken from the loaded tables
    // so that retuning them does not break the test.
    EXPECT_EQ(gm.playerData.Depth, gm.cats.find(1)->Depth + gm.Equipments().Find(1)->Value);
}

TEST_F(ScenesTest, ABrokenInstallationIsKnownOnceTheMainSceneIsBuilt) {
    // What the app reads before it runs a frame.
    testdata::ScratchDir root;
    // Works on a scratch copy, because the next step deletes a folder that the other tests need.
    std::filesystem::copy(std::filesystem::path(CATCAST_SOURCE_DIR) / "resources", root.path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(root.path() / "SO");
    engine::Resources::SetRoot(root.path());
    // Loads directly and runs no frame, since the error has to be known by the time the scene is
    // built.
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainScene"));
    ASSERT_TRUE(GameManager::Instance());
    EXPECT_NE(GameManager::Instance()->installationError.find("no usable fish record"), std::string::npos);
}

// A plain TEST: only the figure data is loaded, with no scene or game fixture behind it.
TEST(Figures, EveryShippedFigureHasTheAnimationsTheGamePlays) {
    // Figures are data: a renamed or dropped animation would leave a cat or a chest frozen.
    struct Case {
        const char* figure;
        std::vector<const char*> animations;
    } cases[] = {
        {"Cat", {LocalManager::kIdle, LocalManager::kCheer, LocalManager::kAsleep}},
        {"FishingChest", {"stand", "open"}},
        {"LevelChest", {"stand", "open"}},
        {"LotteryChest", {"stand", "open"}},
    };
    for (const auto& c : cases) {
        auto data = engine::SkeletonData::Load(c.figure);
        for (const char* a : c.animations) {
            // Null means that the figure has no such animation, so the ASSERT has to come before
            // the value is read. A length of 0 fails too, as such an animation would show no
            // movement.
            const float* seconds = data->Duration(a);
            ASSERT_NE(seconds, nullptr) << c.figure << " has no " << a;
            EXPECT_GT(*seconds, 0) << c.figure << " " << a;
        }
    }
}

}  // namespace
}  // namespace catcast
