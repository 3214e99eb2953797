#pragma once
#include <string>
#include <vector>

#include "core/Wiring.h"
#include "core/data/DailyTask.h"
#include "core/services/EventCenter.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace catcast {

class DailyTaskItemCtrl;

// The daily-task panel. Every screen advances a task through UpdateTaskProgress, open panel or
// not (GameManager::dailyTaskCtrl; there is one in each scene GameManager lives in). The list is
// GameManager::tasks itself. Rows are made once from "Prefab/DailyTaskItem" under `content`
// (set by the builder); row i shows task i. Without `content` the tasks still advance and save,
// but nothing is drawn.
//
// "登录游戏" (task 1) is done by being in the game: when the daily reset has opened it again it
// is completed the next time the panel looks at the list, before anything draws or saves it.
class DailyTaskCtrl : public engine::Component {
public:
    engine::Ref<engine::Transform> content;
    std::string rowTemplate = "Prefab/DailyTaskItem";
    std::vector<DailyTask>* tasks = nullptr;  // GameManager::tasks

    static constexpr int kLoginTask = 1;
    static constexpr const char* kClickSound = "resources://audio/通用按钮音效";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void UpdateTaskProgress(int taskID, int progress);
    void CollectReward(int taskID);
    void ShowTaskProgress();

    // Completes task 1 when it is open; true when it did.
    static bool CompleteLoginTask(std::vector<DailyTask>& list);

    const std::vector<engine::Ref<DailyTaskItemCtrl>>& rows() const { return rows_; }

private:
    bool Wired();
    bool BindList();
    void EnsureRows(size_t count);
    EventSubscription collect_;
    std::vector<engine::Ref<DailyTaskItemCtrl>> rows_;
    Wiring wiring_;
};

}  // namespace catcast
