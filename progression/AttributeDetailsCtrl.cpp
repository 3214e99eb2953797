/*
 * Fills seven text fields from the player data each time the sheet is enabled, and leaves them
 * untouched when there is no GameManager.
 */
#include "progression/AttributeDetailsCtrl.h"

#include <string>

#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"

namespace catcast {

void AttributeDetailsCtrl::OnEnable() {
    auto gm = GameManager::Instance();
    auto loc = LocalizationManager::Instance();
    if (!gm) return;
    const PlayerData& p = gm->playerData;
    // The Chinese label doubles as the lookup key, so without a LocalizationManager it is shown as
    // it stands: a HitRate of 80 then reads "命中率 : 80%".
    auto show = [&](const engine::Ref<engine::Text>& t, const char* key, int32_t value, const char* unit) {
        if (!t) return;
        std::string label = loc ? loc->GetLocalizedValue(key, t.get()) : std::string(key);
        t->text = label + std::to_string(value) + unit;
    };
    show(stamina, "体力 : ", p.Stamina, "");
    show(depth, "水深 : ", p.Depth, "");
    show(capacity, "容量 : ", p.Capacity, "");
    show(lucky, "幸运 : ", p.Lucky, "");
    show(hitRate, "命中率 : ", p.HitRate, "%");
    show(lazyRate, "偷懒率 : ", p.LazinessRate, "%");
    show(stealRate, "偷吃率 : ", p.StealingRate, "%");
}

}  // namespace catcast
