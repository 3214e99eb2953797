#pragma once

namespace catcast {

class PlayerData;

// The one way to raise PlayerDataChange (its listener, the player-info bar, redraws and saves).
void RaisePlayerDataChange(PlayerData& data);

// The door after a grant or any other change that must last: one save of slot 0 through
// SaveManager::Save, then one PlayerDataChange. False when there is no save manager or the
// save failed (logged); the change is raised either way so the counters stay true.
bool CommitPlayerChange(PlayerData& data);

}  // namespace catcast
