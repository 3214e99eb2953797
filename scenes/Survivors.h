#pragma once
#include "engine/GameObject.h"

namespace catcast::scenes {

// The managers that outlive every scene, on one object "Managers" that each scene builder
// asks for first: it adds only the managers that are not up yet, in waking order (SaveManager
// before GameManager, which loads the saves through it), with the overlay they draw on (the
// toast, the shortage pop-up, the on-screen log and the fade cover). Returns the new object,
// or null when every manager is already up.
engine::GameObject* EnsureSurvivors();

}  // namespace catcast::scenes
