#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/save/JsonText.h"

namespace catcast {

// One daily task; saved in "DailyTask.save" under these names, in this order.
class DailyTask {
public:
    int32_t TaskID = 0;
    std::string Description;  // localisation key of the task's text
    int32_t DiamondReward = 0;
    bool IsCompleted = false;
    bool IsRewardCollected = false;
    int32_t Progress = 0;
    int32_t Target = 0;

    // The saved fields, in file order (JsonFields).
    template <class Self, class Field>
    static void Fields(Self& self, Field& field) {
        field("TaskID", self.TaskID);
        field("Description", self.Description);
        field("DiamondReward", self.DiamondReward);
        field("IsCompleted", self.IsCompleted);
        field("IsRewardCollected", self.IsRewardCollected);
        field("Progress", self.Progress);
        field("Target", self.Target);
    }

    DailyTask() = default;
    DailyTask(int32_t id, std::string description, int32_t reward, int32_t target)
        : TaskID(id), Description(std::move(description)), DiamondReward(reward), Target(target) {}

    bool operator==(const DailyTask&) const = default;

    static constexpr int32_t kCount = 10;

    // The ten tasks as a new player gets them, in ID order: task 1 ("登录游戏") already done.
    static std::vector<DailyTask> DefaultTasks();
};

void to_json(Json& j, const DailyTask& t);
void from_json(const Json& j, DailyTask& t);

}  // namespace catcast
