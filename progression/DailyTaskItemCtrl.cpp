/*
 * Draws one task into a row and reports taps on its button. Init keeps a copy of the task and sets
 * the texts, bar, button and marks from it; the tap then broadcasts that copy's ID. The row never
 * changes the task itself, so a claim shows only when the panel calls Init again.
 */
#include "progression/DailyTaskItemCtrl.h"

#include <algorithm>
#include <string>

#include "core/services/EventCenter.h"
#include "core/services/LocalizationManager.h"
#include "engine/Tween.h"

namespace catcast {

bool DailyTaskItemCtrl::Wired() {
    return wiring_.Check(*this, [this] {
        return Widgets{{"shadow", shadow},         {"complete", complete}, {"progressBar", progressBar},
                       {"description", description}, {"progress", progress}, {"get", get},
                       {"getText", getText},       {"diamond", diamond}};
    });
}

void DailyTaskItemCtrl::Awake() { Wired(); }

void DailyTaskItemCtrl::OnEnable() {
    if (!Wired()) return;
    get->onClick.AddListener([this] { OnClickGet(); });
}

void DailyTaskItemCtrl::OnDisable() {
    // Gone already when the scene is torn down.
    if (get) get->onClick.RemoveAllListeners();
    // The shake loops without end, so it has to be killed here; the next Init starts it again if a
    // reward still waits.
    if (diamond) StopShake();
}

void DailyTaskItemCtrl::Init(const DailyTask& task) {
    _task = task;
    if (!Wired()) return;
    description->text = Loc(task.Description, description.get());
    progress->text = std::to_string(task.Progress) + "/" + std::to_string(task.Target);
    // A target of 0 or less counts as reached rather than dividing by it.
    const float fill = task.Target > 0 ? static_cast<float>(task.Progress) / static_cast<float>(task.Target) : 1.0f;
    // Progress 3 of 4 fills 0.75 of the bar; the clamp keeps progress beyond the target, or below
    // zero, within the bar.
    progressBar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
    getText->text = Loc(LocKey("前往"), getText.get());
    // A redraw may put another task on this row: only a reward that waits keeps shaking.
    StopShake();
    if (task.IsCompleted) {
        getText->text = Loc(LocKey("领取"), getText.get());
        if (!task.IsRewardCollected) Shake();
    }
    const bool collected = task.IsRewardCollected;
    get->gameObject().SetActive(!collected);
    complete->SetActive(collected);
    shadow->SetActive(collected);
}

void DailyTaskItemCtrl::Shake() {
    if (!Wired()) return;
    // Ends an earlier shake first, so two tweens never turn the same icon. The icon starts at -5
    // degrees, swings to 5 in 0.2 seconds and then back, until StopShake.
    engine::Tweens::Kill(engine::Ref<engine::Object>(diamond.get()));
    diamond->localEulerAngles = {0, 0, -kShakeAngle};
    engine::Tweens::RotateLocal(engine::Ref<engine::Transform>(diamond.get()), {0, 0, kShakeAngle}, kShakeSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    shaking_ = true;
}

void DailyTaskItemCtrl::StopShake() {
    engine::Tweens::Kill(engine::Ref<engine::Object>(diamond.get()));
    diamond->localEulerAngles = {};
    shaking_ = false;
}

void DailyTaskItemCtrl::OnClickGet() {
    if (!Wired()) return;
    StopShake();
    // Sent for unfinished tasks too; DailyTaskCtrl::CollectReward decides between paying and
    // closing.
    EventCenter::Broadcast<int>(EventName::CollectReward, _task.TaskID);
}

}  // namespace catcast
