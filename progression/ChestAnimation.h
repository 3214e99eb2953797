#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/Wiring.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "progression/LotteryItem.h"

namespace catcast {

class LotteryItemsCtrl;

// One chest of the chest pop-up (its parent object): "stand", then "open" at 1.5 times speed;
// half-way through "open" the cards fly in (or, in diamond mode, the diamonds fly to the
// counter). When "open" has completed the chest hides itself and offers to open again for 50
// diamonds or to close; a diamond chest closes the pop-up by itself.
//
// Every opening starts from a clean state: an opening cut short (the chest or its pop-up hidden
// before "open" completed) leaves nothing behind that could stop the next one from showing its
// cards, and an "open" so short that it completes before its half-way point was seen still
// shows them. The builder sets the figure, the cards and the two buttons.
class ChestAnimation : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
    bool eventTriggered = false;
    engine::Ref<LotteryItemsCtrl> lotteryItemsCtrl;
    engine::Ref<engine::Button> get;
    engine::Ref<engine::Button> close;
    bool diamond = false;

    // Set by the lottery. Asked when "open" has completed: true when another opening of this
    // chest follows, so the buttons stay hidden and the pop-up open.
    std::function<bool()> nextOpening;
    // Told when an opening is cut short.
    std::function<void()> onInterrupted;

    enum class State { Idle, Standing, Opening, Opened };

    static constexpr float kOpenSpeed = 1.5f;
    static constexpr int kOpenAgainPrice = 50;
    static constexpr const char* kChargeSound = "resources://audio/宝箱开启前的蓄力";
    static constexpr const char* kOpenSound = "resources://audio/开启宝箱 宝箱打开的一瞬间";

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlayUIAnimation(const LotteryItem& item1, const std::optional<LotteryItem>& item2, const std::string& str);
    void PlayUIAnimation(bool diamondMode);
    void AnimationState_Complete(engine::TrackEntry& entry);

    State state() const { return state_; }
    // Between the start of an opening and the completion of its "open".
    bool isOpening() const { return state_ == State::Standing || state_ == State::Opening; }

    // The open-again button's work.
    void OnClickGet();
    void OnClickClose();

private:
    bool Wired();
    void Begin();
    void BindButtons();
    void HalfWay();
    void Interrupt();
    State state_ = State::Idle;
    int completeListener_ = 0;
    engine::Ref<engine::SkeletonAnimation> listenedTo_;
    bool bound_ = false;
    Wiring wiring_;
};

}  // namespace catcast
