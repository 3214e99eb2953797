#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
fs::path& RootRef() {
    static fs::path root = fs::path(CATCAST_SOURCE_DIR) / "resources";
    return root;
}
std::mutex gWarnMu;
std::set<std::string> gWarned;
void WarnOnce(const std::string& what) {
    std::lock_guard lock(gWarnMu);
    if (gWarned.insert(what).second) Log::Warning("resource not found: " + what);
}
std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

void Resources::SetRoot(fs::path root) { RootRef() = std::move(root); }
const fs::path& Resources::Root() { return RootRef(); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
    fs::path base = Root() / fs::path(std::string(path));
    if (base.has_extension() && fs::is_regular_file(base)) return ReadFile(base);
    for (const char* ext : {".json", ".txt", ".csv"}) {
        fs::path p = base;
        p += ext;
        if (fs::is_regular_file(p)) return ReadFile(p);
    }
    WarnOnce(std::string(path));
    return std::nullopt;
}

std::vector<std::string> Resources::ListTexts(std::string_view folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(Root() / fs::path(std::string(folder)), ec)) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension().string();
        if (ext == ".json" || ext == ".txt" || ext == ".csv") out.push_back(e.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

fs::path Resources::Find(std::string_view pathWithExtension) {
    fs::path p = Root() / fs::path(std::string(pathWithExtension));
    return fs::is_regular_file(p) ? p : fs::path();
}

}  // namespace engine
