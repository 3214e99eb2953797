#include "progression/TeachOpenChestCtrl.h"

#include <cmath>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/services/PlayerChange.h"
#include "engine/Math.h"
#include "engine/Prefs.h"

namespace catcast {

bool TeachOpenChestCtrl::Wired() {
    return wiring_.Check(*this, [this] { return Widgets{{"paw", paw}}; });
}

void TeachOpenChestCtrl::Awake() { Wired(); }

void TeachOpenChestCtrl::OnEnable() {
    const int taught = engine::Prefs::GetInt(GameData::OpenChestTeach, 0);
    if (engine::Prefs::GetInt(GameData::GetDiamond, 0) == 0) {
        if (auto gm = GameManager::Instance()) {
            gm->playerData.EarnDiamond(kGift);
            CommitPlayerChange(gm->playerData);
            engine::Prefs::SetInt(GameData::GetDiamond, 1);
        }
    }
    if (!Wired()) return;
    if (taught != 0) {
        paw->gameObject().SetActive(false);
        return;
    }
    engine::Transform& t = paw->transform();
    t.localEulerAngles = {};
    paw->gameObject().SetActive(true);
    // The paw nods about its x axis; the canvas draws flat, so the nod is shown as the
    // height it would have when tilted that far.
    if (!rocking_) pawHeight_ = t.localScale.y;
    rocking_ = true;
    const float height = pawHeight_;
    rock_ = engine::Tweens::RotateLocal(engine::Ref<engine::Transform>(&t), {kRockAngle, 0, 0}, kRockSeconds)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .OnUpdate([&t, height] { t.localScale.y = height * std::cos(t.localEulerAngles.x * engine::Mathf::Deg2Rad); });
}

void TeachOpenChestCtrl::OnDisable() {
    rock_.Kill(false);
    rock_ = {};
    // The paw is gone already when the scene is torn down.
    if (rocking_ && paw) paw->transform().localScale.y = pawHeight_;
    rocking_ = false;
}

}  // namespace catcast
