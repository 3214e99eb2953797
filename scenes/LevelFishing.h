#pragma once
#include "engine/Camera.h"
#include "engine/Math.h"

namespace catcast::scenes {

// What the "Level" builder hands over to the fishing objects.
struct LevelFishingParts {
    // The scene's camera; when null the fishing objects bring their own. The cast moves it,
    // and it is set to the fishing view below.
    engine::Camera* camera = nullptr;
    // The boat's deck, where the cat sits and the rod stands (the water line is y = 0).
    engine::Vector3 deck{0.f, 0.85f, 0.f};
    // Until the settlement screen is in the scene, a stand-in hears `Harvest`, logs the catch
    // and makes the cat ready again (fishing/SettlementStandIn.h). Pass false once it is.
    bool settlementStandIn = true;
};

// The world the fishing objects are made for, at the reference screen (1080 x 2340). A depth
// unit is 0.221 world units, so the deepest hook (1000) goes to y = -221; a swipe across the
// screen steers the hook about 9 units; fish swim 18 units from side to side, a little wider
// than the view, and come in from off screen.
struct LevelFishingLayout {
    static constexpr float kCameraSize = 13.f;    // half the view's height (12 units wide)
    static constexpr float kCameraY = -4.f;       // the water line in the view's upper third
    static constexpr float kSwimLeft = -9.f, kSwimRight = 9.f;
    static constexpr float kSteerLeft = -5.5f, kSteerRight = 5.5f;
    // Fish and chests meet the hook, not each other.
    static constexpr int kFishLayer = 8;
};

// Adds the fishing scene's own objects to "Level": the sea and its spawner, the two chests,
// the cat, the rod and hook, the scene manager and the fishing UI (net counter, hint, the tap
// area over the cat, pop-ups), and the stand-in that answers `Harvest` until the settlement
// screen does. Also registers the fishing templates.
void BuildLevelFishing(const LevelFishingParts& parts = {});

}  // namespace catcast::scenes
