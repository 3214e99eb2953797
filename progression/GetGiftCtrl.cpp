/*
 * Hands out one gift and closes the pop-up. Start connects both buttons to Take, which lets only
 * the first press through, calls Grant with the player's data and destroys the object. Grant
 * changes the player and commits before it informs the store or plays an effect.
 */
#include "progression/GetGiftCtrl.h"

#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/data/StoreEventType.h"
#include "core/services/EventCenter.h"
#include "core/services/PlayerChange.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "hud/FlyEffect.h"
#include "hud/UIManager.h"

namespace catcast {

bool GetGiftCtrl::Wired() {
    return wiring_.Check(*this, [this] { return Widgets{{"get", get}, {"close", close}}; });
}

void GetGiftCtrl::Awake() { Wired(); }

void GetGiftCtrl::Start() {
    engine::Audio::PlaySound(kOpenSound);
    if (!Wired()) return;
    get->onClick.AddListener([this] { Take(true); });
    close->onClick.AddListener([this] { Take(false); });
}

void GetGiftCtrl::OnDestroy() {
    if (get) get->onClick.RemoveAllListeners();
    if (close) close->onClick.RemoveAllListeners();
}

void GetGiftCtrl::Grant(PlayerData& player, int type) {
    auto ui = UIManager::Instance();
    // Takes a pointer to a UIManager member, so one helper serves both effects. It does nothing
    // when the UI or the effect is absent.
    auto fly = [&ui](engine::Ref<FlyEffect> UIManager::*effect) {
        if (ui && (*ui.get()).*effect) ((*ui.get()).*effect)->PlayAnimation(false);
    };
    if (type == kDaily) {
        player.EarnFishfood(kDailyFishFood);
        player.EarnDiamond(kDailyDiamonds);
        CommitPlayerChange(player);
        fly(&UIManager::diamondAnimation);
    } else if (type == kPrivilege) {
        player.AdFree = true;
        PlayerData::Earn(player.MaxStamina, kPrivilegeStamina, "MaxStamina");
        CommitPlayerChange(player);
        EventCenter::Broadcast<StoreEventType>(EventName::RefreshStore, StoreEventType::PrivilegeGift);
        fly(&UIManager::staminaAnimation);
    } else {
        // A type other than kDaily and kPrivilege ends up here.
        player.ResourcesGift = true;
        player.EarnDiamond(kResourceDiamonds);
        CommitPlayerChange(player);
        EventCenter::Broadcast<StoreEventType>(EventName::RefreshStore, StoreEventType::ResourceGift);
    }
}

void GetGiftCtrl::Take(bool sound) {
    // Both buttons grant the gift; close only leaves out the click sound. The flag keeps a second
    // press from granting it again.
    if (granted_) return;
    granted_ = true;
    if (auto gm = GameManager::Instance()) Grant(gm->playerData, type);
    else engine::Log::Error("礼包弹窗: 没有 GameManager，礼物未发放");
    if (sound) engine::Audio::PlaySound(kClickSound);
    // Comes last, because the lines above still use members of this object.
    engine::Destroy(&gameObject());
}

}  // namespace catcast
