#include "core/save/SaveManager.h"

#include "core/services/TipsManager.h"

namespace catcast {

void SaveManager::Awake() {
    Singleton<SaveManager>::Awake();
    if (Instance().get() != this) return;
    engine::DontDestroyOnLoad(gameObject());
    files_.CheckWritable();
}

void SaveManager::Update() {
    if (!files_.SavesFailing()) {
        told_ = false;
        return;
    }
    if (told_) return;
    // A toast asked for while another shows is dropped: wait for a free one.
    auto tips = TipsManager::Instance();
    if (!tips || !tips->tips || tips->tipsIsPlay) return;
    tips->SendTips(kSaveFailedTip);
    told_ = true;
}

void SaveManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) files_.Flush();  // the system may end a game in the background
}

void SaveManager::OnDestroy() { files_.Flush(); }

bool SaveManager::Save(const PlayerData& data, int slot) const { return files_.Save(data, slot); }
PlayerData SaveManager::Load(int slot) const { return files_.Load(slot); }
bool SaveManager::SaveDailyTask(const std::vector<DailyTask>& tasks, int slot) const {
    return files_.SaveDailyTask(tasks, slot);
}
std::vector<DailyTask> SaveManager::LoadDailyTask(int slot) const { return files_.LoadDailyTask(slot); }

}  // namespace catcast
