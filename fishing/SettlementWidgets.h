#pragma once
#include <initializer_list>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace catcast {

class FlyEffect;
class PlayerData;
class UIManager;

// For a settlement controller waking up: whether the builder set every widget it needs. The
// unset ones are named in one error line with the controller's object path, so a broken
// builder shows once instead of at every tap.
bool CheckWidgets(const engine::Component& owner, std::initializer_list<std::pair<const char*, bool>> widgets);

// Sizes `rectangle` so the image's sprite fits a box of maxWidth x maxHeight and keeps its
// proportions; a sprite without area is logged and left alone.
void FitPicture(engine::Image& image, engine::RectTransform& rectangle, float maxWidth, float maxHeight);

// Plays one of UIManager's fly effects over what was already granted and saved. Without the
// effect, the PlayerDataChange it would raise at its end is raised at once, so the counters
// still catch up.
void Fly(engine::Ref<FlyEffect> UIManager::*effect, bool other, PlayerData& player);

}  // namespace catcast
