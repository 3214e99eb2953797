#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace catcast {

// One log line naming every widget a controller was built without; true when none is missing.
inline bool CheckRefs(const engine::Component& owner, const char* what,
                      std::initializer_list<std::pair<const char*, bool>> refs) {
    std::string missing;
    for (const auto& [name, present] : refs)
        if (!present) missing += missing.empty() ? name : std::string(", ") + name;
    if (missing.empty()) return true;
    engine::Log::Errorf("{} at {} lacks {}", what, owner.gameObject().Path(), missing);
    return false;
}

}  // namespace catcast
