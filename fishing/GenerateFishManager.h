#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Fish.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

namespace catcast {

class ChestCtrl;

// Fills the sea for one visit: the checkpoint's background and its twenty species in their
// bands, the chest and the ten golden fish rolled at every cast, and the bubbles. Owns the
// hook's depth in world units and the lookup from fish ID to record.
class GenerateFishManager : public Singleton<GenerateFishManager> {
public:
    static constexpr int kSpecies = Fish::kPerCheckpoint;
    static constexpr int kGoldenFish = 10;

    std::vector<engine::SpritePtr> sprites;  // background per checkpoint
    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::Transform> fishParent;
    int32_t level = 0;
    float depth = 0;
    float x1 = 0, x2 = 0;
    std::string fishTemplate = "Prefab/Fish";
    // The checkpoint's twenty species in ID order (a missing record leaves a slot with ID 0),
    // then the two chests.
    std::vector<Fish> fishList;
    engine::Ref<ChestCtrl> chest1, chest2;
    std::string bubble = "Prefab/Bubble";
    float mappedValue = -0.221f;
    std::vector<engine::Ref<engine::GameObject>> goldFishList;

    // The record of a species of this checkpoint, or of chest 101 / 102; null (logged) for any
    // other ID or a record the data lacks.
    const Fish* GetFishByID(int32_t id) const;
    void GenerateChest();
    void GenerateGoldFish();
    void GenerateBubble();

    // World y of a depth in depth units.
    float DepthToY(float units) const { return units * mappedValue; }

    void Awake() override;
    void Start() override;

    // Frame-animation folders: the swimming frames of species ID, and its golden state.
    static std::string AnimationFolder(int32_t id);
    static std::string GoldenAnimationFolder(int32_t id);

private:
    float Inset() const;
    std::vector<Fish> all_;   // every record under "SO", by ID
    float ratio_ = 1;
};

}  // namespace catcast
