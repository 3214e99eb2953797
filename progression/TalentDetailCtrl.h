#pragma once
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Text.h"

namespace catcast {

// The pop-up of one talent: its kind, attribute line, description and price, with the unlock
// button while it may be unlocked next and its checkpoint is open (else the checkpoint's
// unlock hint). The unlock reads the price and kind from the labels it wrote, so anything it
// cannot read, and a talent already held or not on offer, buys nothing and charges nothing.
class TalentDetailCtrl : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> attribute;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> gold;
    engine::Ref<engine::Text> unlockCondition;
    engine::Ref<engine::Button> unlock;
    engine::Ref<engine::Image> unlocked;  // may be absent
    int _id = 0;

    static constexpr int kTalentTask = 4;
    static constexpr const char* kUpgradeSound = "resources://audio/四个升级瞬间修饰音";

    void Start() override;
    void OnDestroy() override;

    engine::Task<void> InitAsyns(int id, engine::Vector3 pos);
    void Init(int id, engine::Vector3 pos);
    // False (logged) when nothing was bought.
    bool UpdateTalent();

private:
    void KeepInside();
    bool bound_ = false;
};

}  // namespace catcast
