#pragma once
#include <vector>

#include "core/services/EventCenter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Task.h"
#include "engine/Tween.h"

namespace catcast {

// One talent of the tree. It learns its ID from its place (child of its row, row of the
// content), lights up once unlocked, and bounces its arrow while it may be unlocked next.
class TalentItemCtrl : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    int myIndex = 0;
    engine::Ref<engine::RectTransform> arrow;
    engine::Vector2 origin{};

    static constexpr const char* kTapSound = "resources://audio/通用按钮音效";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnTalentUpgrade(std::vector<int> list);
    void OnClick();

    bool bouncing() const { return bounce_.IsActive(); }

private:
    void StopArrow();
    engine::Task<void> TeachFirst();
    EventSubscription upgrade_;
    engine::Sequence bounce_;
};

}  // namespace catcast
