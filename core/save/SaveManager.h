#pragma once
#include <vector>

#include "core/data/DailyTask.h"
#include "core/data/PlayerData.h"
#include "core/save/SaveFiles.h"
#include "core/Singleton.h"

namespace catcast {

// The two save files of a slot ("<data dir>/<slot>/PlayerData.save", "DailyTask.save").
// Holds no state of its own; it survives scene changes and must be awake before GameManager.
class SaveManager : public Singleton<SaveManager> {
public:
    SaveManager() { wantsUpdate_ = false; }

    void Awake() override;

    // Writes "PlayerData.save" (logs "保存数据"). False when the file could not be written; the
    // previous file is then still whole.
    bool Save(const PlayerData& data, int slot) const;
    // The saved player state; a new game (written first) when the slot has none, or when its
    // file cannot be read (the file is kept aside as "*.corrupt-<time>").
    PlayerData Load(int slot) const;
    bool SaveDailyTask(const std::vector<DailyTask>& tasks, int slot) const;
    // The saved task list, or the ten default tasks (written first).
    std::vector<DailyTask> LoadDailyTask(int slot) const;

    const SaveFiles& files() const { return files_; }

private:
    SaveFiles files_;  // the application's data path, looked up at each call
};

}  // namespace catcast
