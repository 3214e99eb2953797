#pragma once
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"

namespace engine {

// A value between minValue and maxValue shown by a fill rectangle: the fill's anchors span
// the filled part (or, when the fill carries a filled Image, its fillAmount does). A drag or a
// press on an interactable slider sets the value from the pointer.
class Slider : public Component, public IPointerDownHandler, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() { wantsUpdate_ = false; }

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);

    float value() const { return value_; }
    // Clamped to the range (rounded with wholeNumbers); onValueChanged runs when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 within the range; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    // Moves the fill and handle to the current value.
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
