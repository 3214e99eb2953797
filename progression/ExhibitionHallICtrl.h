#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/Task.h"

namespace catcast {

// The exhibition hall: one card per species in ID order, built a few a frame each time the
// hall opens and destroyed when it closes (which refreshes the selection panel's red dot).
class ExhibitionHallICtrl : public engine::Component {
public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::string itemTemplate = "Prefab/ExhibitionHallItem";
    // Run when the hall closes: the scene points it at the selection panel's red dot.
    std::function<void()> onClosed;

    static constexpr int kCardsPerFrame = 6;

    void OnEnable() override;
    void OnDisable() override;
    engine::Task<> Init();
    // Makes every card at once (what Init spreads over frames).
    void BuildAll();

private:
    void MakeCard(size_t index);
    uint64_t build_ = 0;
};

}  // namespace catcast
