#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/save/JsonText.h"
#include "core/save/OrderedMap.h"

namespace catcast {

// A row of the talent table. Description is the kind word ("强壮", "运气", "技巧", "容纳",
// "探索"), also the key of its title; Attribute the key of its attribute line (for "探索" its
// first run of digits names the checkpoint, 1 to 5, whose depth total it raises).
class Talent {
public:
    int32_t ID = 0;
    std::string Description;
    std::string Attribute;
    int32_t Parameter = 0;  // value stored when unlocked
    int32_t Price = 0;      // gold

    // Checkpoint index 0 to 4 of the talent: 80 talents each.
    int32_t Checkpoint() const { return (ID - 1) / kPerCheckpoint; }
    // "探索": the checkpoint number (1 to 5) in Attribute.
    std::optional<int32_t> DepthScene() const;

    std::string Problem() const;

    bool operator==(const Talent&) const = default;

    static constexpr int32_t kCount = 400;
    static constexpr int32_t kPerCheckpoint = 80;

    // The grid: row r holds IDs 4r + 1 to 4r + 4. Position 1 is stamina, 2 depth, 3 capacity,
    // 4 luck in even rows and hit rate in odd rows, which is what the attribute sum reads.
    static std::string_view ExpectedKind(int32_t id);
};

inline constexpr std::string_view kTalentStamina = "强壮";
inline constexpr std::string_view kTalentLuck = "运气";
inline constexpr std::string_view kTalentHitRate = "技巧";
inline constexpr std::string_view kTalentCapacity = "容纳";
inline constexpr std::string_view kTalentDepth = "探索";

using TalentTable = OrderedMap<int32_t, Talent>;

void to_json(Json& j, const Talent& t);
void from_json(const Json& j, Talent& t);

}  // namespace catcast
