#pragma once
#include <string>
#include <string_view>

namespace catcast {

// The resource path of one of the game's sounds, by its name.
inline std::string Sound(std::string_view name) { return std::string("resources://audio/") + std::string(name); }

}  // namespace catcast
