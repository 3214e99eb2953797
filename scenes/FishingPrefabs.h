#pragma once

namespace catcast::scenes {

// The fishing scene's templates: "Prefab/Fish" (a fish with its escape mark), "Prefab/Bubble",
// and the two pop-ups "Prefab/EvasionTips" (miss) and "Prefab/PriceTips" (price of a catch).
// Registering again replaces them; the Level builder calls this before the scene wakes.
void RegisterFishingPrefabs();

}  // namespace catcast::scenes
