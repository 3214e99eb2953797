#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/save/JsonText.h"

namespace catcast {

// A fish record ("SO/<ID>"): species 1 to 100, twenty per checkpoint in checkpoint order, and
// the two chests 101 and 102.
class Fish {
public:
    int32_t ID = 0;
    float Evasion = 0.0f;  // 1 or more: a special species, hooked only with a special hit rate
    int32_t Speed = 0;     // world units per second
    float Size = 1.0f;     // scale
    std::string Special;   // " 需要" marks a special species for the screens that enlarge it
    std::string sprite;    // sprite path; its last part is the sprite's name
    float depthMin = 0.0f;
    float depthMax = 0.0f;
    int32_t number = 0;  // how many swim at once
    int32_t price = 0;   // gold per fish
    int32_t sceneId = 0;

    bool IsSpecial() const { return Evasion >= 1.0f; }
    bool IsChest() const { return ID == kChest1 || ID == kChest2; }
    // Checkpoint index of a species (0 to 4); -1 for a chest.
    int32_t Checkpoint() const { return IsChest() ? -1 : (ID - 1) / kPerCheckpoint; }
    // The sprite's name, the part after the last '/' ("Fish/7" gives "7"); golden fish use
    // "Fish_Gold/" + this.
    std::string_view SpriteName() const;

    std::string Problem() const;

    bool operator==(const Fish&) const = default;

    static constexpr int32_t kSpeciesCount = 100;
    static constexpr int32_t kPerCheckpoint = 20;
    static constexpr int32_t kChest1 = 101;
    static constexpr int32_t kChest2 = 102;
};

inline constexpr std::string_view kSpecialMark = " 需要";

void to_json(Json& j, const Fish& f);
void from_json(const Json& j, Fish& f);

}  // namespace catcast
