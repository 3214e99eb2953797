#pragma once
#include <memory>

#include "core/data/Equipment.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace catcast {

// The details pop-up of one item: name, quality, description, icon, and two actions. Opened
// from the bag (_use true) the action wears the item; opened from a slot it takes it off.
// Selling a worn item takes it off first, so the sale always comes out of the bag. Every
// change is saved before the pop-up closes.
class EquipmentDetailsCtrl : public engine::Component {
public:
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _quality;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> sellButton;
    engine::Ref<engine::Button> useButton;
    engine::Ref<engine::Text> useText;
    std::shared_ptr<Equipment> _equipment;
    bool _use = false;

    static constexpr int kSellTask = 8;
    static constexpr const char* kSellSound = "resources://audio/通用按钮音效";


    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init(bool use, const std::shared_ptr<Equipment>& e);
    void OnUse();
    void OnSell();

private:
    bool ready_ = false;
};

}  // namespace catcast
