#pragma once
#include "core/Wiring.h"
#include "core/data/DailyTask.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace catcast {

// One row of the daily-task panel: the task's text, its progress bar, and a button that
// claims a finished task ("领取") or closes the panel so the player can go and do it ("前往").
// A reward that waits shakes its diamond icon. The builder sets every widget below.
class DailyTaskItemCtrl : public engine::Component {
public:
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> complete;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> progress;
    engine::Ref<engine::Button> get;
    engine::Ref<engine::Text> getText;  // the label on `get`
    engine::Ref<engine::RectTransform> diamond;
    DailyTask _task;

    static constexpr float kShakeAngle = 5;
    static constexpr float kShakeSeconds = 0.2f;

    DailyTaskItemCtrl() { wantsUpdate_ = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(const DailyTask& task);
    void Shake();
    void OnClickGet();

    bool shaking() const { return shaking_; }

private:
    bool Wired();
    void StopShake();
    bool shaking_ = false;
    Wiring wiring_;
};

}  // namespace catcast
