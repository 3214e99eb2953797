#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/data/RewordType.h"
#include "core/save/OrderedMap.h"
#include "core/services/EventCenter.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/RectTransform.h"
#include "engine/Task.h"
#include "engine/Text.h"
#include "engine/Timer.h"
#include "fishing/CommentPopUp.h"
#include "fishing/DroppingsPopUp.h"
#include "fishing/HarvestMap.h"
#include "fishing/StealingMusicDip.h"
#include "fishing/StolenFishPopUp.h"

namespace catcast {

class PlayerData;
namespace SettlementRules {
struct Payout;
}

// The end of a cast in "Level": hears `Harvest` and takes the catch through the stealing
// event, the droppings and the settlement panel (a row per caught species, the catch's gold,
// first catches into the pond, daily tasks), then pays it on a claim, plain or after a
// rewarded video, doubled or tripled. A second after the claim the cat may fish again. The
// pop-ups are their own controllers; what is paid is in SettlementRules.
//
// A settlement pays exactly once: both claim buttons are off from the first tap until the
// claim is done, and also while a video asked for by the advert claim is on screen or its
// reward is on the way; a reward that arrives for a settlement that has been paid (or after
// the scene was left) pays nothing.
class SettlementInterfaceCtrl : public engine::Component {
public:
    // ---- the two events before the panel
    HarvestMap harvestFish;                     // the catch being settled
    OrderedMap<int32_t, int32_t> stealFishDic;  // stolen species -> number, not yet shown
    bool steal = false;                         // the current catch went through a stealing event
    engine::Ref<StolenFishPopUp> stolenFishPopUp;  // set by the builder
    engine::Ref<DroppingsPopUp> droppingsPopUp;    // set by the builder
    float maxWidth = 200;                       // the picture box
    float maxHeight = 190;

    // ---- the settlement panel (found by path when the component wakes)
    engine::Ref<engine::GameObject> settlementInterface;  // child "SettlementInterface"
    engine::Ref<engine::Button> get;                      // ".../Get"
    engine::Ref<engine::Button> doubleGet;                // ".../DoubleGet"
    engine::Ref<engine::Text> doubleText;                 // first text inside doubleGet
    engine::Ref<engine::CanvasGroup> getCanvasGroup;      // on get's object
    engine::Ref<engine::Image> netBag;                    // the worn net (set by the builder)
    engine::Ref<CommentPopUp> commentPopUp;               // the rating prompt (set by the builder)
    int32_t value = 0;                                    // gold of the catch
    std::string rowTemplate = "Prefab/Harvest";
    engine::Ref<engine::Transform> content;               // ".../Scroll View/Viewport/Content"
    engine::Ref<engine::Text> totalPrice;                 // ".../Center/Price"
    int32_t open = -1;                                    // chest caught: -1 none, 1 (ID 101), 2 (ID 102)
    bool haveGold = false;                                // a golden entry was settled

    static constexpr const char* kPanelPath = "SettlementInterface";
    static constexpr float kButtonsDelay = 0.2f;

    // The talent tutorial's entry on the third cast; the tutorials connect to it.
    inline static engine::Signal<> checkOpenTalent;

    // ---- the events
    void OnHarvest(const HarvestMap& fish);
    void DisplayStealFish();
    void OnClickShitConfirm();
    // Fits the image's sprite into the picture box, keeping its proportions.
    void AdjustTheSize(engine::Image& image, engine::RectTransform& rectangle) const;

    // ---- the panel
    engine::Task<void> AawkeSettlementInterface();
    void Init();
    void OnClickGet();
    void OnClickDoubleGet();
    void GetDoubleReword(RewordType type);
    void CheckGoodCommet();

    // The panel is showing and its gold not yet paid.
    bool claimable() const { return claimable_; }
    // The advert claim is waiting for its video.
    bool videoPending() const { return videoPending_; }
    // Settlements paid in this visit.
    int paidCount() const { return paidCount_; }
    const StealingMusicDip& musicDip() const { return musicDip_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PayChest(PlayerData& player, int32_t diamonds);
    void PayGolden(PlayerData& player, const SettlementRules::Payout& pay);
    void EndOfClaim();
    void RefreshButtons();
    void ShowGetLater();
    void FitRowPicture(engine::Image& picture, int32_t id);
    // Drops the entries no record of this checkpoint or chest stands for (logged).
    void DropUnknownEntries(HarvestMap& fish) const;

    EventSubscription harvest_;
    EventSubscription interstitialReward_;
    engine::ListenerId confirmListener_ = 0;
    StealingMusicDip musicDip_;
    bool wired_ = false;          // every widget and pop-up was found or set
    bool claimable_ = false;      // panel shown, gold not paid
    bool buttonsReady_ = false;   // the 0.2 s after showing are over
    bool videoPending_ = false;   // the advert claim asked for a video
    uint64_t settlement_ = 0;     // numbers each panel shown, so a late reward finds its own
    int paidCount_ = 0;
    engine::Timer::Id getTimer_ = 0;
};

}  // namespace catcast
