#pragma once
#include <optional>
#include <string>

#include "core/Wiring.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Timer.h"
#include "engine/Tween.h"
#include "progression/LotteryItem.h"

namespace catcast {

// The result cards of a chest opening: card 1 with the drawn item and, for a bonus opening,
// card 2 and the bonus line. The card panel is this component's own object; it hides itself
// when it starts and slides in at the chest's half-way point. The builder sets the widgets;
// only the base maps may be left out.
class LotteryItemsCtrl : public engine::Component {
public:
    engine::Ref<engine::RectTransform> item1;
    engine::Ref<engine::Image> item1Image;
    engine::Ref<engine::Text> item1Title;
    engine::Ref<engine::Text> item1description;
    engine::Ref<engine::RectTransform> item2;
    engine::Ref<engine::Image> item2Image;
    engine::Ref<engine::Text> item2Title;
    engine::Ref<engine::Text> item2description;
    // Where the cards show their quality's base map (optional).
    engine::Ref<engine::Image> item1Basemap;
    engine::Ref<engine::Image> item2Basemap;
    engine::Ref<engine::RectTransform> rectTransform;  // the panel; null: this object's own
    engine::Ref<engine::Text> text;                    // the bonus line
    engine::Vector3 pos{};
    engine::Ref<engine::Button> close;
    std::string str;
    bool openItem2 = false;

    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kSlideToY = 1800;
    static constexpr float kCardScale = 2;
    static constexpr float kFishFoodIconY = -5;

    void Awake() override;
    void Start() override;

    void Init(const LotteryItem& item1, const std::optional<LotteryItem>& item2, const std::string& str);
    void CloseItems();
    void Animation();
    void Special();

    // The slide of the current opening is running.
    bool sliding() const { return slide_.IsActive(); }

private:
    bool Wired();
    // Stops what the previous opening still had under way.
    void StopPending();
    engine::Sequence slide_;
    engine::Timer::Id special_ = 0;
    engine::Vector3 item1Scale_{1, 1, 1};
    Wiring wiring_;
};

}  // namespace catcast
