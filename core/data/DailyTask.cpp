/*
 * Builds the starting task list and converts tasks to and from JSON through DailyTask::Fields.
 */
#include "core/data/DailyTask.h"

#include "core/save/JsonFields.h"

namespace catcast {

std::vector<DailyTask> DailyTask::DefaultTasks() {
    std::vector<DailyTask> tasks{
        {1, "登录游戏", 10, 1},
        {2, "捕获50条鱼", 10, 50},
        {3, "商店内开启3个宝箱", 10, 3},
        {4, "升级2次天赋", 10, 2},
        {5, "鱼塘喂养1次", 10, 1},
        {6, "鱼塘收获1次", 10, 1},
        {7, "累计观看3个视频", 10, 5},  // five videos, whatever the text says
        {8, "出售装备1件", 10, 1},
        {9, "补充体力1次", 10, 1},
        {10, "捕获金鱼1条", 10, 1},
    };
    // Task 1 has Target 1, so Progress 1 agrees with IsCompleted. IsRewardCollected stays false,
    // so its 10 diamonds are still to be collected.
    tasks.front().Progress = 1;
    tasks.front().IsCompleted = true;
    return tasks;
}

void to_json(Json& j, const DailyTask& t) { j = JsonFields::Write(t); }
void from_json(const Json& j, DailyTask& t) { JsonFields::Read(j, t, "DailyTask"); }

}  // namespace catcast
