#pragma once
#include <cstdint>

#include "core/Wiring.h"
#include "core/data/RewordType.h"
#include "core/services/EventCenter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace catcast {

// The cat choice: every cat of the cat table, the base attributes and description of the one
// tapped, and one button that switches to an owned cat, buys one for diamonds or counts a
// rewarded video towards one. Child i of `content` is the cell of cat i + 1 (child 1 its image,
// child 2 its selection mark). The button's children "Select", "Price" (with a text),
// "ADCount" (texts "Number" and "Max") and "Selected" say what it does.
//
// A video pays the cat it was asked for, whichever is selected when it pays; every change
// saves at once; the button stays off while a video is on its way.
class ChangeCatsCtrl : public engine::Component {
public:
    engine::Color unlock{0.42f, 0.40f, 0.46f, 0.6f};  // a cat not owned: greyed and faded
    engine::Ref<engine::Text> stamina, depth, capacity, lucky, description;
    engine::Ref<engine::Button> select;
    engine::Ref<engine::Transform> content;
    int selectedID = 1;

    static constexpr const char* kIconSound = "resources://audio/点击各种图标时的一个反馈音效";
    static constexpr const char* kSwitchSound = "resources://audio/装备界面脱下或穿上瞬间";
    static constexpr const char* kButtonSound = "resources://audio/通用按钮音效";
    static constexpr const char* kVideoSound = "resources://audio/开启宝箱 宝箱打开的一瞬间";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Selects cat id + 1 (id is the cell's index).
    void GetCatIndex(int id);
    void DisPlay();
    void OnSelectCat();
    void OnClickSelectButton();
    // Counts one video for the selected cat when t is AdCat; the listener of
    // GetRewardedAdReword while the view is enabled.
    void GetReword(RewordType t);

    // One paid video for cat `catID`: counted, owned at its target, saved; `view` redraws when
    // it is still there.
    static void CountVideo(int catID, engine::Ref<ChangeCatsCtrl> view);

    // What the button offers for the selected cat.
    enum class Offer { InUse, Switch, Buy, Video };
    Offer offer() const { return offer_; }

private:
    bool Wired();
    engine::Ref<engine::GameObject> Child(const char* name) const;
    Offer offer_ = Offer::InUse;
    engine::Ref<engine::GameObject> selectLabel_, priceLabel_, adCount_, selectedLabel_;
    engine::Ref<engine::Text> price_, number_, max_;
    EventSubscription reword_;
    Wiring wiring_;
};

}  // namespace catcast
