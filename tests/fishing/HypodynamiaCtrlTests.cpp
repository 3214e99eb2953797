// The out-of-stamina panel in "Level": it refills for diamonds or a video, saves at once,
// advances the daily tasks, and a cross closes it.
#include <gtest/gtest.h>

#include <string>

#include "core/services/ADManager.h"
#include "fishing/FishingLinks.h"
#include "fishing/HypodynamiaCtrl.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

constexpr const char* kPanel = "Canvas/HypodynamiaPanel";

class OutOfStamina : public scenetest::SceneFixture {
protected:
    // "Level" with the panel open; the video is loaded.
    void Open(const std::function<void(PlayerData&)>& setup) {
        EnterLevel([&](PlayerData& p) {
            p.LazinessRate = 0;
            p.Stamina = 0;
            if (setup) setup(p);
        });
        Advance(1);
        // The rod's and the sleeping cat's way in (their own tests cover when they take it).
        FishingLinks::OpenOutOfStaminaPanel();
        Frames(2);
        ASSERT_TRUE(Active(kPanel));
    }
    static int Task(int id) {
        for (const auto& t : GameManager::Instance()->tasks)
            if (t.TaskID == id) return t.Progress;
        return -1;
    }
    void TapRefill(const char* button) { Tap(std::string(kPanel) + "/Card/" + button); }
};

TEST_F(OutOfStamina, EachRefillPaysSavesClosesAndAdvancesItsTasks) {
    struct Row {
        const char* name;
        std::function<void(PlayerData&)> setup;
        const char* button;
        bool video;
        int32_t gain, diamond;  // stamina over what it was at the tap (it also regenerates)
        bool closed;
        int task9, task7;
    };
    const Row rows[] = {
        {"100 diamonds", [](PlayerData& p) { p.Diamond = 100; }, "RestoreByDiamond", false, 20, 0, true, 1, 0},
        {"99 diamonds", [](PlayerData& p) { p.Diamond = 99; }, "RestoreByDiamond", false, 0, 99, false, 0, 0},
        {"at the maximum", [](PlayerData& p) { p.Diamond = 100; p.Stamina = 30; p.MaxStamina = 30; }, "RestoreByDiamond", false,
         20, 0, true, 1, 0},
        {"a video", {}, "RestoreByVideo", true, 10, 0, true, 1, 1},
        {"ad-free, no video", [](PlayerData& p) { p.AdFree = true; }, "RestoreByVideo", false, 10, 0, true, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Fresh();
        Open(r.setup);
        const int32_t before = Player().Stamina;
        TapRefill(r.button);
        if (r.video) {
            EXPECT_EQ(Player().Stamina, before);
            Advance(6);
        }
        EXPECT_EQ(Player().Stamina, before + r.gain);
        EXPECT_EQ(Player().Diamond, r.diamond);
        EXPECT_EQ(ReadSave().Stamina, before + r.gain);
        EXPECT_EQ(Active(kPanel), !r.closed);
        EXPECT_EQ(Task(9), r.task9);
        EXPECT_EQ(Task(7), r.task7);
    }
}

TEST_F(OutOfStamina, TheCrossClosesItWithoutARefill) {
    Open({});
    Tap(std::string(kPanel) + "/Card/Close");
    EXPECT_FALSE(Active(kPanel));
    EXPECT_EQ(Player().Diamond, 0);
}

TEST_F(OutOfStamina, AVideoThatPaysAfterThePanelIsGoneStillPaysAndSaves) {
    Open({});
    TapRefill("RestoreByVideo");
    ASSERT_TRUE(ADManager::IsRewardedVideoPending());
    // Off while the video is pending: no diamonds spent beside it.
    Frames(1);
    EXPECT_FALSE(UIManager::Instance()->hypodynamiaCtrl->restoreStrengthByDiamond->interactable);
    const int32_t before = Player().Stamina;
    engine::Destroy(Find(kPanel));
    Advance(6);
    EXPECT_EQ(Player().Stamina, before + 10);
    EXPECT_EQ(ReadSave().Stamina, before + 10);
}

}  // namespace
}  // namespace catcast
