#pragma once
#include <cstdint>
#include <string>

namespace catcast {

// One of the five sea scenes: its number and the localisation keys of its name and of the
// hint shown when it is started while still locked.
class CheckpointData {
public:
    int32_t ID = 0;
    std::string Name;
    std::string Description;

    CheckpointData() = default;
    CheckpointData(int32_t id, std::string name, std::string description)
        : ID(id), Name(std::move(name)), Description(std::move(description)) {}

    bool operator==(const CheckpointData&) const = default;
};

}  // namespace catcast
