// Every screen gets its widgets from its builder: the game's builders leave none out, and a
// screen built without some names each once, with its path, and stays inert (its data goes on).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/data/RewordType.h"
#include "core/services/EventCenter.h"
#include "core/services/PlayerChange.h"
#include "fishing/FishingRodCtrl.h"
#include "fishing/LocalManager.h"
#include "fishing/SelectPanelCtrl.h"
#include "fishing/WorldAnchorCtrl.h"
#include "hud/AvatarItemCtrl.h"
#include "hud/BottomNavigationBarCtrl.h"
#include "hud/LanguageItemCtrl.h"
#include "hud/PlayerInfoCtrl.h"
#include "progression/ChestAnimation.h"
#include "progression/DailyTaskCtrl.h"
#include "progression/DailyTaskItemCtrl.h"
#include "progression/LotteryItemsCtrl.h"
#include "progression/TeachOpenChestCtrl.h"
#include "scenes/UiBuilder.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

// Runs screen components with and without their widgets and judges them by the log lines that
// contain this phrase. One test activates everything in the two real scenes and expects no such
// line. The other puts one component at a time on an empty object, calls its methods, and checks
// both the number of lines and what the game state became. The phrase has to match the logged
// wording: if the two drift apart, the first test passes without proving anything and only the
// second fails.
constexpr const char* kNotWired = "is not wired";

class ScreenWiring : public scenetest::SceneFixture {
protected:
    // Shows every object of the active scene, so every screen wakes and every row is made.
    static void ShowEverything() {
        // Collected first and activated afterwards, because waking a screen can add or remove
        // children while children() is being walked. Parents are listed before their children, so
        // each object is switched on after its ancestors. Objects created during the activation
        // are not in the list.
        std::vector<engine::Ref<engine::GameObject>> all;
        // A std::function rather than auto, since the lambda calls itself by name.
        std::function<void(engine::GameObject&)> collect = [&](engine::GameObject& go) {
            all.emplace_back(&go);
            for (const auto& child : go.children()) collect(*child);
        };
        for (const auto& root : engine::SceneManager::GetActiveScene()->roots()) collect(*root);
        // An earlier activation may have destroyed a later entry, hence the test on each
        // reference.
        for (auto& go : all)
            if (go) go->SetActive(true);
    }

    // A screen component on its own object "Bare", built without its widgets.
    template <class T> T& Bare() {
        // Lives until the return, so the node and its component are both made inside the scope.
        engine::BuildScope scope;
        return scenes::UiBuilder::Node("Bare").AddComponent<T>();
    }
};

TEST_F(ScreenWiring, TheGameBuildersWireEveryWidget) {
    for (const char* scene : {"MainScene", "Level"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        ShowEverything();
        Frames(3);
        // The task panel's rows come from their template when it first shows.
        auto* tasks = GameManager::Instance()->dailyTaskCtrl.get();
        ASSERT_NE(tasks, nullptr);
        EXPECT_FALSE(tasks->rows().empty());
    }
    // Read after the loop, so lines from both scenes count. The scene trace is gone by then, which
    // is why a failure prints the line itself.
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find(kNotWired), std::string::npos) << line.text;
}

TEST_F(ScreenWiring, AScreenMissingWidgetsNamesEachOnceAndStaysInert) {
    struct Case {
        const char* screen;
        // The exact number of log lines expected, so it changes whenever the component gains or
        // loses a required widget.
        size_t missing;
        const char* first;  // the first field named
        std::function<void()> drive;
    };
    // The lambdas below hold this by reference, so it must be declared before the cases and
    // outlive them.
    const LotteryItem card{"竹鱼竿", "", nullptr, nullptr};
    const Case cases[] = {
        {"PlayerInfoCtrl", 19, "getAvatar",
         [this] {
             auto& bar = Bare<PlayerInfoCtrl>();
             Frames(1);
             bar.DisPlay(Player());
             EventCenter::Broadcast<int, int>(EventName::ChangeAvatar, 3, -1);
             bar.OnClickGetAvatarByDiamond();
             bar.OnClickGetAvatarByLook();
             bar.GetReword(RewordType::AdAvatar);
             // Two clicks and a reward have each tried to change the avatar by now.
             EXPECT_EQ(Player().AvatarID, 0);
             // Drawing is off, the announced change is still saved.
             Player().Gold = 4321;
             RaisePlayerDataChange(Player());
             EXPECT_EQ(ReadSave().Gold, 4321);
         }},
        {"AvatarItemCtrl", 2, "button",
         [this] {
             auto& cell = Bare<AvatarItemCtrl>();
             cell.OnGetAvatar(0, -1);
             cell.OnClick();
             Frames(1);
         }},
        {"LanguageItemCtrl", 2, "button",
         [this] {
             Bare<LanguageItemCtrl>().OnClick();
             // The same value was set before the drive, so the click must have left the language
             // alone.
             EXPECT_EQ(engine::Prefs::GetString("Language"), "zh-Hans");
         }},
        {"BottomNavigationBarCtrl", 5, "Store",
         [this] {
             auto& bar = Bare<BottomNavigationBarCtrl>();
             Frames(1);
             bar.Move(true);
             // A tenth of a second past the slide's length, so the position is read once it has
             // ended.
             Advance(bar.duration + 0.1);
             EXPECT_NEAR(bar.transform().position().y, bar.pos, 1e-3f) << "the slide needs no tabs";
             bar.Move(false);
             Advance(bar.duration + 0.1);
         }},
        {"DailyTaskItemCtrl", 8, "shadow",
         [this] {
             auto& row = Bare<DailyTaskItemCtrl>();
             DailyTask task;
             task.TaskID = 2;
             task.IsCompleted = true;
             row.Init(task);
             row.Shake();
             row.OnClickGet();
             EXPECT_FALSE(row.shaking());
             row.gameObject().SetActive(false);
         }},
        {"DailyTaskCtrl", 1, "content",
         [this] {
             auto& panel = Bare<DailyTaskCtrl>();
             // The ID comes from this same entry, so the check holds whatever task is stored
             // there.
             const int32_t before = GameManager::Instance()->tasks[1].Progress;
             panel.UpdateTaskProgress(GameManager::Instance()->tasks[1].TaskID, 3);
             EXPECT_EQ(GameManager::Instance()->tasks[1].Progress, before + 3) << "tasks advance without rows";
             EXPECT_TRUE(panel.rows().empty());
         }},
        {"TeachOpenChestCtrl", 1, "paw",
         [this] {
             auto& hint = Bare<TeachOpenChestCtrl>();
             // Off and on again takes the component through being enabled a second time.
             hint.gameObject().SetActive(false);
             hint.gameObject().SetActive(true);
             Frames(1);
         }},
        {"LotteryItemsCtrl", 10, "item1",
         [this, &card] {
             auto& cards = Bare<LotteryItemsCtrl>();
             cards.Init(card, card, "5次额外送鱼食");
             cards.Animation();
             cards.Special();
             cards.CloseItems();
             Frames(3);
             EXPECT_FALSE(cards.sliding());
         }},
        {"ChestAnimation", 4, "skeletonGraphic",
         [this, &card] {
             auto& chest = Bare<ChestAnimation>();
             chest.PlayUIAnimation(card, std::nullopt, "");
             chest.PlayUIAnimation(true);
             chest.OnClickGet();
             Frames(3);
             EXPECT_EQ(chest.state(), ChestAnimation::State::Idle);
         }},
        {"SelectPanelCtrl", 22, "player",
         [this] {
             auto& panel = Bare<SelectPanelCtrl>();
             Frames(2);
             panel.DisPlay(0);
             panel.ChangeLevel(1);
             panel.OpenLevelChest();
             panel.OnClickStart();
             panel.OnClickGift();
             panel.OnTopupGiftVideo();
             panel.DisplayRedPoint();
             // ChangeLevel(1) above must not have moved the selection.
             EXPECT_EQ(GameManager::Instance()->currentCheckPoint, 0);
             EXPECT_FALSE(panel.start);
             EXPECT_EQ(Player().TopupAdsVieweds, 0);
         }},
        {"WorldAnchorCtrl", 2, "target",
         [this] {
             Bare<WorldAnchorCtrl>();
             Frames(2);
         }},
        {"FishingRodCtrl", 5, "lineRenderer",
         [this] {
             auto& rod = Bare<FishingRodCtrl>();
             Frames(2);
             rod.Set();
             EXPECT_FALSE(rod.isDropping);
         }},
        {"LocalManager", 10, "armatureComponent",
         [this] {
             auto& manager = Bare<LocalManager>();
             Frames(2);
             manager.AwakeCat();
             // Asks for fishing outright, yet the flag must still read false at the end.
             manager.SetCanFish(true);
             manager.PlayAnimation(LocalManager::kCheer, 1);
             Frames(1);
             EXPECT_FALSE(manager.canFish) << "a manager without its parts lets no cast start";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Fresh();
        // Preferences and save are written before Boot(), so the game starts with them in place.
        engine::Prefs::SetString("Language", "zh-Hans");
        WriteSave(NewGame());
        Boot();
        Frames(2);
        c.drive();
        // Equality also catches repeats: SelectPanelCtrl gets seven calls after two frames, and a
        // 23rd line would fail.
        EXPECT_EQ(log.Count(kNotWired), c.missing);
        // Has() proves the line is present, not that it came first. For SelectPanelCtrl the text
        // is "Bare: widget player is not wired", which also ties the test to the object name given
        // in Bare().
        EXPECT_TRUE(log.Has(std::string("Bare: widget ") + c.first + " " + kNotWired));
    }
}

}  // namespace
}  // namespace catcast
