#pragma once
#include <memory>

#include "core/data/Equipment.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace catcast {

// One bag cell: the quality background, the icon, the stack count and the dot of an item the
// player has not looked at yet. A tap marks the item seen (saved at once) and asks the cats
// panel for its details.
class InventoryItemCtrl : public engine::Component {
public:
    engine::Ref<engine::Image> basemap;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> point;
    engine::Ref<engine::Text> number;
    engine::Ref<engine::Button> viewDetails;
    std::shared_ptr<Equipment> _equipment;

    static constexpr int kSeen = 2;
    static constexpr const char* kTapSound = "resources://audio/点击各种图标时的一个反馈音效";

    InventoryItemCtrl() { wantsUpdate_ = false; }

    void Awake() override;
    void Init(const std::shared_ptr<Equipment>& e);
    void OnClick();

private:
    bool Ready();
    bool checked_ = false;
    bool ready_ = false;
};

}  // namespace catcast
