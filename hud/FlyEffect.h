#pragma once
#include <deque>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace catcast {

// Icons that burst from the screen centre and fly into a counter of the info bar. It only shows
// a grant: the caller has granted and saved it already, and the counters catch up when the
// effect ends, through the PlayerDataChange it raises then. A call while the effect runs is
// dropped with its event.
// Positions are world positions: the effect sits on a root canvas whose world units are screen
// pixels.
class FlyEffect : public engine::Component {
public:
    std::string iconTemplate;                 // template path of one flying icon
    int coinPoolSize = 10;
    engine::Ref<engine::Transform> targetPosition;
    float flyDuration = 1;                    // two legs of half each
    float spreadRadius = 200;                 // pixels around the screen centre
    int seed = 0;                             // fixed scatter pattern; `other` uses seed + 20
    std::deque<engine::Ref<engine::GameObject>> coinPool;
    bool carryout = false;

    static constexpr const char* kSound = "resources://audio/点击获取金币瞬间";

    FlyEffect() { wantsUpdate_ = false; }

    void PlayAnimation(bool other);

    bool poolCreated() const { return poolCreated_; }

private:
    void CreatePool();
    bool poolCreated_ = false;
};

}  // namespace catcast
