/*
 * Saves the player data to slot 0 and then broadcasts the change by reference, so listeners run
 * after the save attempt and the returned flag speaks only for that attempt.
 */
#include "core/services/PlayerChange.h"

#include "core/data/PlayerData.h"
#include "core/save/SaveManager.h"
#include "core/services/EventCenter.h"
#include "engine/Log.h"

namespace catcast {

void RaisePlayerDataChange(PlayerData& data) {
    EventCenter::Broadcast<PlayerData&>(EventName::PlayerDataChange, data);
}

bool CommitPlayerChange(PlayerData& data) {
    bool saved = false;
    if (auto saves = SaveManager::Instance()) saved = saves->Save(data, 0);
    else engine::Log::Error("CommitPlayerChange: no save manager; the change is not saved");
    RaisePlayerDataChange(data);
    return saved;
}

}  // namespace catcast
