#pragma once
#include "engine/SpriteRenderer.h"
#include "progression/CatFigure.h"

namespace catcast {

// The cat figure in the fishing world, on the boat: drawn once, when it starts, so it shows
// what the player wore and which cat and boat were current when the scene was loaded.
class PlayeDisplay : public CatFigure<engine::SpriteRenderer> {
public:
    void Start() override;
};

}  // namespace catcast
