#pragma once
#include <memory>

#include "core/data/Equipment.h"
#include "core/services/EventCenter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace catcast {

// One worn-equipment slot (equipmentType 0 to 5). Its child 0 is the button with the quality
// background, whose child 0 is the icon. Redrawn on ChangeEquipment (5) for its own type.
class EquipmentSlotCtrl : public engine::Component {
public:
    std::shared_ptr<Equipment> _equipment;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> basemap;
    engine::Ref<engine::Image> itemImage;
    int equipmentType = 0;
    engine::SpritePtr sprite;  // the empty look

    static constexpr const char* kTapSound = "resources://audio/点击各种图标时的一个反馈音效";
    static constexpr const char* kWearSound = "resources://audio/装备界面脱下或穿上瞬间";


    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void Display(std::shared_ptr<Equipment> equipment, int type);
    void OnClick();

private:
    void ShowWorn(int32_t id);
    void ShowEmpty();
    EventSubscription change_;
};

}  // namespace catcast
