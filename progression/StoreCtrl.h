#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Wiring.h"
#include "core/data/StoreEventType.h"
#include "core/services/EventCenter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace catcast {

class PlayerData;

// One tile of the store list. Its type decides everything it does: the privilege and resource
// gifts, the two equipment chests, the five boats (a boat bought unlocks its sea scene), six
// diamond packs and three gold packs. Prices live only on the tile: a buy reads the digits of
// the tile's own price label, and a gold pack's gold those of its "Box/Text" label.
//
// A tile has up to two buttons: the advert button (its text counts the adverts watched over
// those needed) and the buy button (its text is the price). Every grant is saved as it is made;
// a fly effect only shows it. While a rewarded video is pending both buttons are off, and a
// video that pays after its tile is gone still pays and saves.
class StoreCtrl : public engine::Component {
public:
    engine::Ref<engine::Button> buyButton;       // may be absent
    engine::Ref<engine::Text> price;             // the buy button's label
    engine::Ref<engine::Button> advButton;       // may be absent
    engine::Ref<engine::Text> advText;           // the advert counter (gift and diamond tiles)
    int32_t advTargetNum = 1;                    // adverts per reward
    StoreEventType storeEventType = StoreEventType::PrivilegeGift;
    engine::Ref<engine::Text> content;           // a gold pack's gold amount
    engine::Ref<engine::GameObject> buyReceived;  // the buy button's received mark
    engine::Ref<engine::GameObject> advReceived;  // the advert button's received mark
    engine::Ref<engine::GameObject> boatOwned;    // a boat's mark: owned, not in use

    static constexpr std::array<int32_t, 6> kDiamondGifts{60, 330, 750, 1480, 3780, 7780};
    static constexpr int kChestTask = 3;
    static constexpr int32_t kPrivilegeTargetDefault = 100;

    static constexpr const char* kPrivilegeGift = "Prefab/UI/GetPrivilegeGift";
    static constexpr const char* kResourceGift = "Prefab/UI/GetResourceGift";
    static constexpr const char* kDailyGift = "Prefab/UI/DailyGift";
    static constexpr const char* kClickSound = "resources://audio/通用按钮音效";
    static constexpr const char* kBoatBoughtSound = "resources://audio/命中鱼用这个音效";
    static constexpr const char* kBoatSwitchSound = "resources://audio/装备界面脱下或穿上瞬间";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Init();
    void GetGift();
    void UpdateAdvText(int32_t num, int32_t targetNum);
    void AdvClickButton();
    void BuyClickButton();
    void OnRefreshStore(StoreEventType type);
    void OnRefreshRewardVideoAdvCount();

    // The number the digits of `input` spell, every other character dropped ("1,200" is
    // 1200). None, logged, when there is no digit or the number does not fit in 32 bits.
    static std::optional<int32_t> GetNumber(std::string_view input);
    // "<color='red'>n</color>/t" while n < t, "n/t" from then on.
    static std::string AdvCounterText(int32_t num, int32_t target);

    // One more advert for diamond pack k (0 to 5): every `target` adverts pay `amount`
    // diamonds, and the counter wraps. Saved at once. Returns the counter after the step.
    static int32_t AdvDiamondGift(PlayerData& player, int k, int32_t amount, int32_t target);
    // Buys (not owned: for `boatPrice` gold) or switches to boat `index` (0 to 4). False when
    // nothing changed. Saved at once.
    static bool Boat(PlayerData& player, int index, int32_t boatPrice);

    // The tile's adverts per reward, at least 1.
    int32_t Target() const;

private:
    bool Wired();
    void DrawBoat();
    void InitBoats();
    Wiring wiring_;
    EventSubscription refreshStore_;
    EventSubscription refreshCount_;
};

}  // namespace catcast
