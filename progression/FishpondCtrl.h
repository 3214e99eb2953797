#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/data/Fish.h"
#include "core/data/FishpondStatus.h"
#include "core/save/OrderedMap.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace catcast {

// The pond's swimming area: every caught species when there are at most 8, otherwise 8 drawn
// afresh each time the pond opens. Its children are the fish and nothing else.
class FishpondCtrl : public engine::Component {
public:
    float moveDuration = 1;
    float x1 = -400, x2 = 400;  // the swim line's ends; scaled by GameManager::scaleRatio on wake
    float y1 = -300, y2 = 300;
    std::string fishTemplate = "Prefab/UI/FishUI";

    static constexpr size_t kShown = 8;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Task<> Init();

    using Entry = std::pair<int32_t, FishpondStatus>;
    // A uniformly random choice of `numberOfItems` entries in random order, from a generator of
    // the pond's own (the shared one is reseeded elsewhere).
    std::vector<Entry> GetRandomEntries(const OrderedMap<int32_t, FishpondStatus>& dict, size_t numberOfItems);
    // A random pond species; nothing when the pond is empty or its species has no record.
    const Fish* GetRandomFish();

private:
    const Fish* Record(int32_t id) const;
    std::mt19937 random_{std::random_device{}()};
    uint64_t build_ = 0;
};

}  // namespace catcast
