#pragma once
#include <cstdint>

#include "core/data/Fish.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace catcast {

class FishpondCtrl;

// One fish swimming across the pond; at each end it turns into a random pond species at a new
// height. A tap marks it and doubles its speed until the next turn.
class FishUICtrl : public engine::Component {
public:
    engine::Ref<engine::RectTransform> fishRect;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> amazed;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float moveDuration = 1;
    float speed = 0;
    float currentSpeed = 0;
    engine::Vector2 targetPosition{};
    engine::Ref<FishpondCtrl> fishpondCtrl;
    int32_t id = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Init(float moveDuration, const Fish& fish, float y1, float y2, float x1, float x2, FishpondCtrl& fishpond,
              float speed);
    void OnClick();

private:
    void Show(const Fish& fish);
    void Face(float size);
};

}  // namespace catcast
