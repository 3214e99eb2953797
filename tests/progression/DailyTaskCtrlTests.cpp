// The daily-task panel: progress from other screens, completion, claims and the moved row, the
// rows' look, what reaches "DailyTask.save", bad input, and "登录游戏" after a daily reset.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/services/EventCenter.h"
#include "hud/FlyEffect.h"
#include "core/GameManager.h"
#include "core/save/SaveFiles.h"
#include "hud/UIManager.h"
#include "engine/headless/HeadlessAudio.h"
#include "progression/DailyTaskCtrl.h"
#include "progression/DailyTaskItemCtrl.h"
#include "scenes/DailyTaskScreen.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {
using engine::headless::HeadlessAudio;
using namespace std::chrono_literals;

// Building is left to each test instead of SetUp, so a test can first write a save or a task list
// for the boot to load.
class DailyTaskTest : public GameFixture {
protected:
    // Boots the managers (a saved task list first when given) and builds the panel, closed.
    void Build() {
        gm = &Boot();
        engine::BuildScope scope;
        scenes::UiBuilder ui;
        screen = scenes::BuildDailyTaskScreen(ui, CanvasWithUiManager(ui), nullptr);
    }
    DailyTaskCtrl& panel() { return *screen.ctrl; }
    std::vector<DailyTask>& tasks() { return gm->tasks; }
    // Looks a task up by id because claims change the order of the list. The result refers into
    // the vector, so it should be fetched anew after anything that moves, adds or removes tasks.
    // An unknown id throws and thereby fails the test.
    DailyTask& Task(int id) {
        for (auto& t : tasks())
            if (t.TaskID == id) return t;
        throw std::runtime_error("no task");
    }
    // Runs one frame after switching the panel on, so the rows are drawn before a test reads them.
    void Open() {
        screen.panel->SetActive(true);
        Frames(1);
    }
    // The index is a position on the panel, not a task id: in the default order row 0 shows task
    // 1. An index past the last row throws.
    DailyTaskItemCtrl& Row(size_t i) { return *panel().rows().at(i); }
    std::string Label(size_t i) { return Row(i).get->gameObject().GetComponentInChildren<engine::Text>(true)->text; }
    std::vector<int> Order(const std::vector<DailyTask>& list) {
        std::vector<int> ids;
        for (const auto& t : list) ids.push_back(t.TaskID);
        return ids;
    }
    std::vector<DailyTask> Saved() { return ReadDailyTasks(); }

    GameManager* gm = nullptr;
    scenes::DailyTaskScreen screen;
};

TEST_F(DailyTaskTest, ProgressStopsAtTheTargetAndCompletesOnce) {
    Build();
    Task(2).Progress = 48;
    // 48 plus 3 would be 51, so progress is held at the target of 50 and the task completes. The
    // next call already meets a completed task and must not log a second time.
    panel().UpdateTaskProgress(2, 3);
    panel().UpdateTaskProgress(2, 2);
    EXPECT_EQ(Task(2).Progress, 50);
    EXPECT_TRUE(Task(2).IsCompleted);
    EXPECT_EQ(log.Count("任务完成: 捕获50条鱼"), 1u);
    panel().UpdateTaskProgress(2, 7);
    EXPECT_EQ(Task(2).Progress, 50) << "progress on a completed task is ignored";
    EXPECT_EQ(log.Count("任务完成: 捕获50条鱼"), 1u);

    panel().UpdateTaskProgress(4, -3);
    EXPECT_EQ(Task(4).Progress, 0) << "a negative step is refused";
    // One below the largest int32_t, so adding 100 would overflow a plain sum. The target is
    // raised to the maximum as well, so that a small target is not what caps the result.
    Task(4).Progress = std::numeric_limits<int32_t>::max() - 1;
    Task(4).Target = std::numeric_limits<int32_t>::max();
    panel().UpdateTaskProgress(4, 100);
    EXPECT_EQ(Task(4).Progress, std::numeric_limits<int32_t>::max()) << "sums saturate";
}

TEST_F(DailyTaskTest, TheVideoTaskNeedsFiveRefillsNotThree) {
    Build();
    for (int i = 1; i <= 4; ++i) {
        panel().UpdateTaskProgress(7, 1);
        EXPECT_FALSE(Task(7).IsCompleted) << i;
    }
    panel().UpdateTaskProgress(7, 1);
    EXPECT_TRUE(Task(7).IsCompleted);
    EXPECT_EQ(Task(7).Progress, 5);
}

TEST_F(DailyTaskTest, AClaimPaysMovesTheTaskToTheEndAndSavesThatOrder) {
    Build();
    Open();
    panel().UpdateTaskProgress(5, 1);
    const int32_t diamonds = gm->playerData.Diamond;
    // Task 5 is at position 4 while the list is still in its default order.
    const size_t row = 4;
    ASSERT_EQ(Row(row)._task.TaskID, 5);
    EXPECT_EQ(Label(row), "领取");
    EXPECT_TRUE(Row(row).shaking());
    Row(row).get->onClick.Invoke();
    EXPECT_EQ(gm->playerData.Diamond, diamonds + 10);
    EXPECT_TRUE(UIManager::Instance()->diamondAnimation->carryout) << "the diamonds fly";
    EXPECT_EQ(ReadSave().Diamond, diamonds + 10) << "on disk before they have flown";
    // Task 5 leaves its place, those behind it move up by one, and it goes to the end. The file
    // must hold that same order, so that it survives a restart.
    EXPECT_EQ(Order(tasks()), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 5}));
    EXPECT_EQ(Order(Saved()), Order(tasks()));
    EXPECT_TRUE(Saved().back().IsRewardCollected);
    // The last row now shows the collected task.
    EXPECT_EQ(Row(9)._task.TaskID, 5);
    EXPECT_FALSE(Row(9).get->gameObject().activeSelf());
    EXPECT_TRUE(Row(9).complete->activeSelf());
    EXPECT_TRUE(Row(9).shadow->activeSelf());
    // A second claim of it pays nothing.
    panel().CollectReward(5);
    EXPECT_EQ(gm->playerData.Diamond, diamonds + 10);
    // A refused claim still closes the panel, as pressing the button of an unfinished row does.
    EXPECT_FALSE(screen.panel->activeSelf());
}

TEST_F(DailyTaskTest, GoOnAnUnfinishedRowClosesThePanelAndChangesNothing) {
    Build();
    Open();
    // Earlier sounds are dropped so that the count below belongs to this one press.
    HeadlessAudio::Clear();
    // A full copy, not a reference, so any change to a task or to the order shows in the
    // comparison.
    const auto before = tasks();
    const int32_t diamonds = gm->playerData.Diamond;
    ASSERT_EQ(Row(2)._task.TaskID, 3);
    EXPECT_EQ(Label(2), "前往");
    // The same button claims or goes on, depending on the task's state; only its label tells the
    // two apart.
    Row(2).get->onClick.Invoke();
    EXPECT_FALSE(screen.panel->activeSelf());
    EXPECT_EQ(HeadlessAudio::Count(HeadlessAudio::Kind::Sound, DailyTaskCtrl::kClickSound), 1);
    EXPECT_TRUE(log.Has("任务未完成或奖励已领取！"));
    EXPECT_EQ(tasks(), before);
    EXPECT_EQ(gm->playerData.Diamond, diamonds);
    // An id no task has takes the same path.
    Open();
    panel().CollectReward(42);
    EXPECT_FALSE(screen.panel->activeSelf());
    EXPECT_EQ(tasks(), before);
}

TEST_F(DailyTaskTest, AfterAClaimTheRowShowsTheNextWaitingTaskShaking) {
    Build();
    Open();
    // The login task is complete already, so this leaves two rows waiting for a claim.
    panel().UpdateTaskProgress(2, 50);
    ASSERT_TRUE(Task(1).IsCompleted);
    ASSERT_TRUE(Row(0).shaking());
    // Task 1 moves to the end and the others move up, which puts task 2, also waiting, into the
    // row just pressed. The row has to go on shaking for its new task.
    Row(0).get->onClick.Invoke();
    EXPECT_EQ(Row(0)._task.TaskID, 2);
    EXPECT_EQ(Label(0), "领取");
    EXPECT_TRUE(Row(0).shaking());
    EXPECT_FALSE(Row(1).shaking()) << "a row whose task no longer waits stops shaking";
    EXPECT_EQ(Row(1)._task.TaskID, 3);
    Advance(0.1);
    // The angle has left -5 after a tenth of a second, so the shake is really moving the picture
    // and not just flagged as running.
    EXPECT_NE(Row(0).diamond->localEulerAngles.z, -5.0f);
}

TEST_F(DailyTaskTest, ProgressMadeWhileClosedIsDrawnAndSavedWhenThePanelOpens) {
    Build();
    Frames(1);
    panel().UpdateTaskProgress(6, 1);
    // Position 5 in the file is task 6, as the list is in its default order.
    EXPECT_FALSE(Saved()[5].IsCompleted) << "nothing is saved while the panel is closed";
    Open();
    EXPECT_TRUE(Saved()[5].IsCompleted);
    EXPECT_EQ(Row(5)._task.TaskID, 6);
    EXPECT_EQ(Label(5), "领取");
}

TEST_F(DailyTaskTest, ARowShowsProgressAsTextAndBar) {
    Build();
    Task(2).Progress = 25;
    Open();
    // 25 of 50 fills half of the bar.
    EXPECT_EQ(Row(1).progress->text, "25/50");
    EXPECT_FLOAT_EQ(Row(1).progressBar->fillAmount, 0.5f);
    EXPECT_EQ(Row(1).description->text, "捕获50条鱼");
    EXPECT_EQ(panel().rows().size(), 10u);
}

TEST_F(DailyTaskTest, AnUnknownTaskChangesNothingButTheOpenPanelStillSaves) {
    Build();
    Open();
    const auto before = tasks();
    // The file may exist from opening the panel, so it is deleted first. Finding it afterwards
    // proves that the update wrote it anew.
    std::filesystem::remove(Files().DailyTaskPath(0));
    panel().UpdateTaskProgress(99, 5);
    EXPECT_EQ(tasks(), before);
    EXPECT_TRUE(std::filesystem::exists(Files().DailyTaskPath(0)));
}

TEST_F(DailyTaskTest, ASaveWithAnExtraAndAMissingTaskGivesTheTenTasks) {
    auto list = DailyTask::DefaultTasks();
    list.erase(list.begin() + 3);  // task 4 missing
    list.push_back(DailyTask(11, "额外任务", 10, 1));
    // Task 4 was taken out behind this position, so index 1 is still task 2.
    list[1].Progress = 30;
    ASSERT_TRUE(Files().SaveDailyTask(list, 0));
    Build();
    Open();
    ASSERT_EQ(tasks().size(), 10u);
    // The unknown task 11 is dropped, and the missing task 4 is added at the end instead of at its
    // usual place. The order of the saved tasks and their progress are kept.
    EXPECT_EQ(Order(tasks()), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 4}));
    EXPECT_EQ(Task(2).Progress, 30);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(Row(i)._task.TaskID, tasks()[i].TaskID);
    EXPECT_EQ(Saved().size(), 10u);
}

TEST_F(DailyTaskTest, ALongerOrShorterListGetsAsManyRows) {
    Build();
    Open();
    tasks().push_back(DailyTask(11, "额外任务", 10, 2));
    panel().ShowTaskProgress();
    ASSERT_EQ(panel().rows().size(), 11u);
    EXPECT_EQ(Row(10)._task.TaskID, 11);
    // Shrinks the list from 11 to 8. Rows 8 to 10 are switched off but stay in the row list, which
    // is why they can still be looked up below.
    tasks().resize(8);
    panel().ShowTaskProgress();
    EXPECT_TRUE(Row(7).gameObject().activeSelf());
    EXPECT_FALSE(Row(8).gameObject().activeSelf());
    EXPECT_FALSE(Row(10).gameObject().activeSelf());
    Task(3).Target = 0;  // a target of 0 must not divide
    panel().ShowTaskProgress();
    // A task with nothing to reach is drawn with a full bar.
    EXPECT_FLOAT_EQ(Row(2).progressBar->fillAmount, 1.0f);
}

TEST_F(DailyTaskTest, LoggingInIsCompleteAgainAfterTheDailyReset) {
    // Yesterday's list: the login reward collected. Today, after 06:00, the reset opens it.
    PlayerData p = NewGame();
    // A date 24 hours back makes the last reset belong to the previous day in Beijing time.
    p.LastTaskResetDate = DateTimeText::Format(WebBeijingNow() - 24h);
    WriteSave(p);
    auto list = DailyTask::DefaultTasks();
    list[0].IsRewardCollected = true;
    ASSERT_TRUE(Files().SaveDailyTask(list, 0));
    Build();
    // The reset comes some frames after booting, so its log line is awaited for up to 120 frames.
    // The assertion after the loop tells a reset from a timeout.
    for (int i = 0; i < 120 && !log.Has("每日任务已重置！"); ++i) Frames(1);
    ASSERT_TRUE(log.Has("每日任务已重置！"));
    Open();
    EXPECT_TRUE(Task(1).IsCompleted);
    EXPECT_FALSE(Task(1).IsRewardCollected);
    EXPECT_EQ(Label(0), "领取");
    EXPECT_TRUE(Saved()[0].IsCompleted);
    const int32_t diamonds = gm->playerData.Diamond;
    Row(0).get->onClick.Invoke();
    EXPECT_EQ(gm->playerData.Diamond, diamonds + 10);

    // A reset while the panel is open shows it at once; so does a progress update.
    gm->ResetTasks();
    // The panel stays open here, so it has to complete the login task again without being
    // reopened.
    Frames(1);
    EXPECT_TRUE(Task(1).IsCompleted);
    screen.panel->SetActive(false);
    gm->ResetTasks();
    // The update is for task 3, yet task 1 must be complete right after it, with the panel closed
    // and no frame in between.
    panel().UpdateTaskProgress(3, 1);
    EXPECT_TRUE(Task(1).IsCompleted);
}

}  // namespace
}  // namespace catcast::gametest
