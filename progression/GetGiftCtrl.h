#pragma once
#include "core/Wiring.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace catcast {

class PlayerData;

// The pop-up that hands over a gift: the daily gift (type 0), the privilege gift (1) or the
// resource gift (any other type). Created under GameManager's object by whoever grants the gift;
// either button grants it, once, saves, and removes the pop-up.
class GetGiftCtrl : public engine::Component {
public:
    engine::Ref<engine::Button> get;
    engine::Ref<engine::Button> close;  // grants too
    int type = 0;

    static constexpr int kDaily = 0, kPrivilege = 1, kResource = 2;
    static constexpr int32_t kDailyDiamonds = 20, kDailyFishFood = 1, kPrivilegeStamina = 40, kResourceDiamonds = 300;
    static constexpr const char* kOpenSound = "resources://audio/开启宝箱 宝箱打开的一瞬间";
    static constexpr const char* kClickSound = "resources://audio/通用按钮音效";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // What the pop-up gives, saved at once; the fly effect only shows it.
    static void Grant(PlayerData& player, int type);

    bool granted() const { return granted_; }

private:
    bool Wired();
    void Take(bool sound);
    Wiring wiring_;
    bool granted_ = false;
};

}  // namespace catcast
