#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "core/save/DateTimeText.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Task.h"
#include "engine/Text.h"

namespace catcast {

// The fish pond panel: income rate, fish food and feeding (an hour of doubled income per
// fish food, stacking), the gold bubbles and the pop-up of each newly caught species. Every
// present moment here is the network time.
class FishpondPanelCtrl : public engine::Component {
public:
    engine::Ref<engine::Button> feed;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> number;
    engine::Ref<engine::Text> accelerateTime;
    engine::Ref<engine::GameObject> accelerate;
    engine::Ref<engine::Transform> bubbles;
    engine::Ref<engine::Transform> newFish;
    engine::Ref<engine::Image> newFishImage;
    engine::Ref<engine::Button> confirm;
    bool stop = false;
    std::deque<int32_t> newFishQueue;

    static constexpr int kFeedTask = 5;
    static constexpr int kMaxBubbles = 12;
    static constexpr float kBubbleReturn = 30;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Task<> DisplayAccelerateTime();
    void OpenBubbles(int num);
    void CloseAllBubbles(bool open);
    void DisplayNewFish();
    static void AdjustTheSize(engine::Image& image, engine::RectTransform& rect);
    void OnClickFeed();

    // How many bubbles show after `sinceHarvest` without a harvest: none up to 30 seconds,
    // then the whole hours, 1 to 12.
    static int BubbleCount(std::chrono::seconds sinceHarvest);
    // "HH:MM:SS" of a span's hours (days left out), minutes and seconds.
    static std::string Countdown(std::chrono::seconds left);

private:
    bool Wired();
    void ShowRate(bool boosted);
    engine::Task<> Feed();
    bool wired_ = false;
};

}  // namespace catcast
