#pragma once
#include <cstdint>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"

namespace catcast {

// One card of the exhibition hall: a species in its colours (caught) or as a black
// silhouette with the locked label, and the 5-diamond first-catch reward.
class ExhibitionHallItemCtrl : public engine::Component {
public:
    engine::Ref<engine::GameObject> text;
    engine::Ref<engine::GameObject> redPoint;
    engine::Ref<engine::Button> diamond;
    engine::Ref<engine::Image> fishImage;
    float maxWidth = 305;
    float maxHeight = 275;
    engine::Ref<engine::RectTransform> rectTransform;
    int32_t id = 0;  // the card's own species, the one its claim marks

    static constexpr int kReward = 5;

    void OnEnable() override;
    void OnDisable() override;

    void Init(engine::SpritePtr fishSprite, bool isActived, bool displayDiamond, bool big, int32_t id);
    void AdjustTheSize(engine::Image& image);
    void OnClickDiamond();
};

}  // namespace catcast
