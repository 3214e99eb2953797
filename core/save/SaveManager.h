#pragma once
#include <vector>

#include "core/data/DailyTask.h"
#include "core/data/PlayerData.h"
#include "core/save/SaveFiles.h"
#include "core/Singleton.h"

namespace catcast {

// The two save files of a slot ("<data dir>/<slot>/PlayerData.save", "DailyTask.save").
// Saves return at once; the files are written on the background writer and finished when the
// application loses focus and when the manager goes (quitting). It survives scene changes and
// must be awake before GameManager. While saves fail (a read-only, full or unwritable data
// folder, checked at wake too) the player is told once with a toast; the next save tries again
// and a success ends the failure.
class SaveManager : public Singleton<SaveManager> {
public:
    static constexpr const char* kSaveFailedTip = "存档失败，进度无法保存！";

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    // Queues "PlayerData.save" (logs "保存数据"). False when the file is held this run; a write
    // that fails later keeps the previous file whole and is reported by the toast.
    bool Save(const PlayerData& data, int slot) const;
    // The saved player state; its backup when the file cannot be read (the file is kept aside
    // as "*.corrupt-<time>"); a new game (written first) when there is neither.
    PlayerData Load(int slot) const;
    bool SaveDailyTask(const std::vector<DailyTask>& tasks, int slot) const;
    // The saved task list, or the ten default tasks (written first).
    std::vector<DailyTask> LoadDailyTask(int slot) const;
    // Waits for the queued writes; true when none is failing.
    bool Flush() const { return files_.Flush(); }

    const SaveFiles& files() const { return files_; }

private:
    SaveFiles files_;   // the application's data path, looked up at each call
    bool told_ = false;  // the toast for the current run of failures has been shown
};

}  // namespace catcast
