#include "progression/DailyTaskItemCtrl.h"

#include <algorithm>
#include <string>

#include "core/services/EventCenter.h"
#include "core/services/LocalizationManager.h"
#include "engine/Tween.h"

namespace catcast {

void DailyTaskItemCtrl::OnEnable() {
    if (get) get->onClick.AddListener([this] { OnClickGet(); });
}

void DailyTaskItemCtrl::OnDisable() {
    if (get) get->onClick.RemoveAllListeners();
    StopShake();
}

void DailyTaskItemCtrl::Init(const DailyTask& task) {
    _task = task;
    if (description) description->text = Loc(task.Description, description.get());
    if (progress) progress->text = std::to_string(task.Progress) + "/" + std::to_string(task.Target);
    if (progressBar) {
        // A target of 0 or less counts as reached rather than dividing by it.
        const float fill = task.Target > 0 ? static_cast<float>(task.Progress) / static_cast<float>(task.Target) : 1.0f;
        progressBar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
    }
    engine::Text* label = get ? get->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
    if (label) label->text = Loc(LocKey("前往"), label);
    // A redraw may put another task on this row: only a reward that waits keeps shaking.
    StopShake();
    if (task.IsCompleted) {
        if (label) label->text = Loc(LocKey("领取"), label);
        if (!task.IsRewardCollected) Shake();
    }
    const bool collected = task.IsRewardCollected;
    if (get) get->gameObject().SetActive(!collected);
    if (complete) complete->SetActive(collected);
    if (shadow) shadow->SetActive(collected);
}

void DailyTaskItemCtrl::Shake() {
    if (!diamond) return;
    engine::Tweens::Kill(engine::Ref<engine::Object>(diamond.get()));
    diamond->localEulerAngles = {0, 0, -kShakeAngle};
    engine::Tweens::RotateLocal(engine::Ref<engine::Transform>(diamond.get()), {0, 0, kShakeAngle}, kShakeSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    shaking_ = true;
}

void DailyTaskItemCtrl::StopShake() {
    if (!diamond) return;
    engine::Tweens::Kill(engine::Ref<engine::Object>(diamond.get()));
    diamond->localEulerAngles = {};
    shaking_ = false;
}

void DailyTaskItemCtrl::OnClickGet() {
    StopShake();
    EventCenter::Broadcast<int>(EventName::CollectReward, _task.TaskID);
}

}  // namespace catcast
