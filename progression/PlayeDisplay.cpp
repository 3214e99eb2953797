/*
 * Fetches the shared CharacterSwapper first, then draws the figure a single time.
 */
#include "progression/PlayeDisplay.h"

#include "progression/CharacterSwapper.h"

namespace catcast {

void PlayeDisplay::Start() {
    characterSwapper = CharacterSwapper::Instance();
    DsiPlayPlayer();
}

}  // namespace catcast
