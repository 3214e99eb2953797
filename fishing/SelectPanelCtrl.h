#pragma once
#include <cstdint>
#include <vector>

#include "core/Wiring.h"
#include "core/services/EventCenter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace catcast {

// The fishing panel of "MainScene" (GameManager::selectPanelCtrl): pages through the five
// checkpoints (arrows or a sideways swipe), shows the chosen one's name, background, lock and
// how many of its 20 species are in the pond, pays its level chests, and sails off to "Level".
// It also carries the two-video gift, the red dot for unclaimed first catches and the link to
// the developer's page. The builder sets every widget; without one the panel stays inert.
class SelectPanelCtrl : public engine::Component {
public:
    float duration = 1.0f;                                // the boat's sail-off
    engine::Ref<engine::RectTransform> player;           // the cat on its boat
    std::vector<engine::SpritePtr> BGSprites;             // background per checkpoint
    engine::Ref<engine::SkeletonAnimation> chest;         // the level chest
    engine::Ref<engine::Button> left, right;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> number;
    engine::Ref<engine::Image> BG;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Image> startButtonImage;          // painted locked or unlocked
    engine::Ref<engine::Button> challengeButton;          // shown as unavailable; no action
    engine::Ref<engine::Image> challengeButtonImage;
    engine::Ref<engine::Button> giftButton;
    engine::Ref<engine::GameObject> GiftPanel;
    engine::Ref<engine::GameObject> giftTile;             // what the gift holds; gone once paid
    engine::Ref<engine::Button> TopupGiftButton;
    engine::Ref<engine::Text> TopupGiftButtonText;
    engine::Ref<engine::Button> jumpToWebPage;
    engine::Ref<engine::GameObject> block;                // stops taps while the boat sails off
    engine::Ref<engine::GameObject> redPoint;
    engine::Ref<engine::Button> openChest;
    engine::Ref<engine::Button> shareButton;
    engine::Vector2 pos;                                  // the boat's rest position
    engine::Ref<engine::SkeletonAnimation> armatureComponent;  // the cat on the boat
    engine::Vector2 startTouchPosition, endTouchPosition;
    float minSwipeDistance = 50;
    bool start = false;                                   // sailing off: swipes are ignored

    static constexpr int kGiftVideos = 2;
    static constexpr int32_t kGiftEquipment = 11;
    static constexpr int32_t kGiftGold = 30000;
    static constexpr int32_t kGiftDiamonds = 300;
    static constexpr float kDimmedChest = 0.8f;

    void Init();
    void DisPlay(int value);
    void ChangeLevel(int change);
    void DetectSwipe();
    void OnClickStart();
    void OpenLevelChest();
    void DisplayRedPoint();
    void OnChangeLanguage();
    void OnClickGift();
    void OnClickTopupGift();
    // What a gift video pays: counted, and the bundle once two have been watched.
    void OnTopupGiftVideo();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Wired();
    void ShowGiftCounter();
    void DimChest();
    EventSubscription changeLanguage_;
    Wiring wiring_;
    bool touchBegan_ = false;  // the touch under way began while the panel showed
};

}  // namespace catcast
