#include "core/save/SaveManager.h"

namespace catcast {

void SaveManager::Awake() {
    Singleton<SaveManager>::Awake();
    if (gameObject().IsAlive()) engine::DontDestroyOnLoad(gameObject());
}

bool SaveManager::Save(const PlayerData& data, int slot) const { return files_.Save(data, slot); }
PlayerData SaveManager::Load(int slot) const { return files_.Load(slot); }
bool SaveManager::SaveDailyTask(const std::vector<DailyTask>& tasks, int slot) const {
    return files_.SaveDailyTask(tasks, slot);
}
std::vector<DailyTask> SaveManager::LoadDailyTask(int slot) const { return files_.LoadDailyTask(slot); }

}  // namespace catcast
