#pragma once
#include <chrono>
#include <string>

#include "core/GameManager.h"
#include "core/save/DateTimeText.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "progression/DailyTaskCtrl.h"

namespace catcast::pond {

// A stored time text; one that does not parse stands for `now`, is written back as `now` so
// it is logged once, and never stops the caller.
inline DateTime ReadStamp(std::string& text, DateTime now, const char* what) {
    if (auto t = DateTimeText::Parse(text)) return *t;
    engine::Log::Warningf("鱼塘: {} \"{}\" 无法解析，按现在计", what, text);
    text = DateTimeText::Format(now);
    return now;
}

inline int ClockMillisecond() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(engine::Clock::Now().time_since_epoch()).count() % 1000;
    return static_cast<int>(ms < 0 ? ms + 1000 : ms);
}

inline void ProgressTask(int taskID, int amount) {
    auto gm = GameManager::Instance();
    if (gm && gm->dailyTaskCtrl) gm->dailyTaskCtrl->UpdateTaskProgress(taskID, amount);
    else engine::Log::Warningf("每日任务面板不在，任务 {} 的进度 {} 未记录", taskID, amount);
}

}  // namespace catcast::pond
