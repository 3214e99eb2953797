#pragma once
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace catcast {

class FlyEffect;
class PlayerData;
class UIManager;

// Sizes `rectangle` so the image's sprite fits a box of maxWidth x maxHeight and keeps its
// proportions; a sprite without area is logged and left alone.
void FitPicture(engine::Image& image, engine::RectTransform& rectangle, float maxWidth, float maxHeight);

// Plays one of UIManager's fly effects over what was already granted and saved. Without the
// effect, the PlayerDataChange it would raise at its end is raised at once, so the counters
// still catch up.
void Fly(engine::Ref<FlyEffect> UIManager::*effect, bool other, PlayerData& player);

}  // namespace catcast
