#include "engine/Application.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> p;
    return p;
}
}  // namespace

std::filesystem::path Application::PersistentDataPath() {
    if (Override()) return *Override();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "catcast";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/catcast";
    return std::filesystem::current_path() / "catcast-data";
}

void Application::SetPersistentDataPath(std::filesystem::path dir) { Override() = std::move(dir); }

}  // namespace engine
