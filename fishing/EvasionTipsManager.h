#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace catcast {

// Pools the fishing scene's two pop-ups: the miss pop-up over a fish that got away and the
// price pop-up of each counted catch. The pools start empty and grow by ten when empty.
class EvasionTipsManager : public Singleton<EvasionTipsManager> {
public:
    std::string missTemplate = "Prefab/EvasionTips";   // a text
    std::string priceTemplate = "Prefab/PriceTips";    // a faded group with a text inside
    engine::Ref<engine::Transform> score;              // world point the price pop-ups rise from
    std::deque<engine::Ref<engine::GameObject>> queue;
    std::deque<engine::Ref<engine::GameObject>> queue2;

    // Starts a miss pop-up and returns its text; the fish places it each frame (pos unused).
    engine::Ref<engine::Text> GetObjetcFromPool(engine::Vector3 pos);
    // Starts a price pop-up showing `price`.
    void GetObjetcFromPool2(int32_t price);
    void CreatePool(int num);
    void CreatePool2(int num);

    void Awake() override;

private:
    engine::Ref<engine::GameObject> Take(std::deque<engine::Ref<engine::GameObject>>& pool, bool price);
};

}  // namespace catcast
