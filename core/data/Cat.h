#pragma once
#include <cstdint>
#include <string>

#include "core/save/JsonText.h"
#include "core/save/OrderedMap.h"

namespace catcast {

// A row of the cat table: base attributes, and how the cat is obtained (videos or diamonds).
class Cat {
public:
    int32_t ID = 0;
    std::string Name;  // localisation key
    int32_t Stamina = 0;
    int32_t Depth = 0;
    int32_t Capacity = 0;
    int32_t HitRate = 0;
    int32_t Lucky = 0;
    int32_t LazinessRate = 0;
    int32_t StealingRate = 0;
    std::string Description;  // localisation key
    int32_t ADCount = 0;      // rewarded videos that obtain it
    float Price = 0.0f;       // diamonds that buy it; 0 when obtained by videos

    // The fields of a row, in file order (JsonFields).
    template <class Self, class Field>
    static void Fields(Self& self, Field& field) {
        field("ID", self.ID);
        field("Name", self.Name);
        field("Stamina", self.Stamina);
        field("Depth", self.Depth);
        field("Capacity", self.Capacity);
        field("HitRate", self.HitRate);
        field("Lucky", self.Lucky);
        field("LazinessRate", self.LazinessRate);
        field("StealingRate", self.StealingRate);
        field("Description", self.Description);
        field("ADCount", self.ADCount);
        field("Price", self.Price);
    }

    std::string Problem() const;

    bool operator==(const Cat&) const = default;
};

inline constexpr int32_t kMaxCats = 10;

// The cat table by ID, in file order.
using CatTable = OrderedMap<int32_t, Cat>;

void to_json(Json& j, const Cat& c);
void from_json(const Json& j, Cat& c);

}  // namespace catcast
