#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace catcast {

// The sheet of all seven attributes, as they stand; redrawn each time it opens.
class AttributeDetailsCtrl : public engine::Component {
public:
    engine::Ref<engine::Text> stamina, depth, capacity, lucky, hitRate, lazyRate, stealRate;

    AttributeDetailsCtrl() { wantsUpdate_ = false; }
    void OnEnable() override;
};

}  // namespace catcast
