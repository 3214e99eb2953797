/*
 * Keeps the daily tasks moving and draws them: progress and claims change GameManager's own list,
 * then ShowTaskProgress redraws the rows and saves that list. BindList fetches the list pointer
 * again before each use, because the panel does not own it. The login task is completed before a
 * draw, so rows and save agree. A row's button comes back as a CollectReward event, which is heard
 * only while the panel is enabled.
 */
#include "progression/DailyTaskCtrl.h"

#include <algorithm>

#include "hud/FlyEffect.h"
#include "core/GameManager.h"
#include "core/services/PlayerChange.h"
#include "core/SafeMath.h"
#include "core/save/SaveManager.h"
#include "hud/UIManager.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progression/DailyTaskItemCtrl.h"

namespace catcast {
using engine::Log;

bool DailyTaskCtrl::BindList() {
    auto gm = GameManager::Instance();
    tasks = gm ? &gm->tasks : nullptr;
    return tasks != nullptr;
}

bool DailyTaskCtrl::CompleteLoginTask(std::vector<DailyTask>& list) {
    for (auto& t : list) {
        if (t.TaskID != kLoginTask) continue;
        if (t.IsCompleted) return false;
        // A target of 0 or less still records a progress of 1.
        t.Progress = std::max(t.Target, 1);
        t.IsCompleted = true;
        Log::Info("任务完成: " + t.Description);
        return true;
    }
    return false;
}

bool DailyTaskCtrl::Wired() {
    return wiring_.Check(*this, [this] { return Widgets{{"content", content}}; });
}

void DailyTaskCtrl::Awake() {
    Wired();
    // The first panel to wake takes the place; a later one leaves a live reference alone.
    if (auto gm = GameManager::Instance(); gm && !gm->dailyTaskCtrl) gm->dailyTaskCtrl = engine::Ref<DailyTaskCtrl>(this);
    if (BindList()) EnsureRows(tasks->size());
    for (size_t i = 0; tasks && i < tasks->size() && i < rows_.size(); ++i)
        if (rows_[i]) rows_[i]->Init((*tasks)[i]);
}

void DailyTaskCtrl::EnsureRows(size_t count) {
    if (!Wired()) return;
    // Rows already placed under content are adopted before new ones are made. The row count only
    // grows here, and ShowTaskProgress hides the surplus.
    if (rows_.empty())
        for (size_t i = 0; i < content->childCount(); ++i)
            if (auto* row = content->GetChild(i)->gameObject().GetComponent<DailyTaskItemCtrl>()) rows_.emplace_back(row);
    while (rows_.size() < count) {
        engine::GameObject* made = engine::Resources::Instantiate(rowTemplate, &content->gameObject());
        auto* row = made ? made->GetComponent<DailyTaskItemCtrl>() : nullptr;
        if (!row) {
            Log::Errorf("{}: the row template \"{}\" gives no task row", gameObject().Path(), rowTemplate);
            return;
        }
        rows_.emplace_back(row);
    }
}

void DailyTaskCtrl::OnEnable() {
    collect_ = EventSubscription(EventName::CollectReward, this, &DailyTaskCtrl::CollectReward);
    ShowTaskProgress();
}

void DailyTaskCtrl::OnDisable() { collect_.Reset(); }

// CompleteLoginTask returns true only when it changes the task, so the redraw and save do not run
// every frame.
void DailyTaskCtrl::LateUpdate() {
    // The daily reset may land while the panel is open.
    if (BindList() && CompleteLoginTask(*tasks)) ShowTaskProgress();
}

void DailyTaskCtrl::UpdateTaskProgress(int taskID, int progress) {
    if (!BindList()) {
        Log::Warningf("任务 {} 的进度无法记录：GameManager 不在", taskID);
        return;
    }
    CompleteLoginTask(*tasks);
    auto it = std::find_if(tasks->begin(), tasks->end(), [taskID](const DailyTask& t) { return t.TaskID == taskID; });
    if (it == tasks->end()) {
        Log::Warningf("没有ID为 {} 的每日任务", taskID);
    } else if (progress < 0) {
        Log::Warningf("每日任务 {} 的进度 {} 为负，已忽略", taskID, progress);
    } else if (!it->IsCompleted) {
        // With progress 2 of 3, an advance of 5 passes the target, so progress is set back to 3
        // and the task completes. A completed task takes no further progress.
        AddTo(it->Progress, progress);
        if (it->Progress >= it->Target) {
            it->Progress = it->Target;
            it->IsCompleted = true;
            Log::Info("任务完成: " + it->Description);
        }
    }
    if (gameObject().activeSelf()) ShowTaskProgress();
}

void DailyTaskCtrl::ShowTaskProgress() {
    if (!BindList()) return;
    CompleteLoginTask(*tasks);
    EnsureRows(tasks->size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        auto& row = rows_[i];
        if (!row) continue;
        // With 5 rows and 3 tasks, rows 3 and 4 are switched off rather than destroyed, ready for
        // a longer list.
        const bool used = i < tasks->size();
        row->gameObject().SetActive(used);
        if (used) row->Init((*tasks)[i]);
    }
    if (auto saves = SaveManager::Instance()) saves->SaveDailyTask(*tasks, GameManager::kSlot);
    else Log::Error("SaveManager 不在，每日任务未保存");
}

void DailyTaskCtrl::CollectReward(int taskID) {
    if (!BindList()) return;
    auto it = std::find_if(tasks->begin(), tasks->end(), [taskID](const DailyTask& t) { return t.TaskID == taskID; });
    // The same button serves unfinished tasks, so this branch is also the normal way to close the
    // panel and go and do the task.
    if (it == tasks->end() || !it->IsCompleted || it->IsRewardCollected) {
        gameObject().SetActive(false);
        engine::Audio::PlaySound(kClickSound);
        Log::Info("任务未完成或奖励已领取！");
        return;
    }
    // Set before the payout, so another claim for this ID ends in the branch above.
    it->IsRewardCollected = true;
    auto gm = GameManager::Instance();
    PlayerData& player = gm->playerData;
    player.EarnDiamond(it->DiamondReward);
    auto ui = UIManager::Instance();
    if (ui && ui->diamondAnimation) {
        // On disk at once; the effect only shows the diamonds.
        if (auto saves = SaveManager::Instance()) saves->Save(player, GameManager::kSlot);
        ui->diamondAnimation->PlayAnimation(false);
    } else {
        CommitPlayerChange(player);  // no effect to announce it
    }
    // Moved out before the erase, which invalidates the iterator. The claimed task goes to the
    // end: claiming A in A, B, C gives B, C, A. Tasks are looked up by TaskID, so reordering does
    // not disturb later updates.
    DailyTask claimed = std::move(*it);
    tasks->erase(it);
    tasks->push_back(std::move(claimed));
    ShowTaskProgress();
}

}  // namespace catcast
