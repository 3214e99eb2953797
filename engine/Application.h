#pragma once
#include <filesystem>
#include <string>

namespace engine {

class Application {
public:
    // --data-dir, else $XDG_DATA_HOME/catcast, else ~/.local/share/catcast.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path dir);
};

}  // namespace engine
