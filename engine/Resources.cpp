#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
fs::path& RootRef() {
    // Beside the working directory until the application says where (Application::Configure).
    static fs::path root = "resources";
    return root;
}
std::mutex gWarnMu;
std::set<std::string> gWarned;
void WarnOnce(const std::string& what, const char* prefix = "resource not found: ") {
    std::lock_guard lock(gWarnMu);
    if (gWarned.insert(what).second) Log::Warning(prefix + what);
}

// ---- sprites ----
constexpr float kPlaceholderSize = 100.f;

std::unordered_map<std::string, SpritePtr> gSprites;
std::unordered_map<std::string, std::vector<SpritePtr>> gFolders;

struct TemplateEntry { std::string path; Resources::TemplateBuilder builder; };
std::vector<TemplateEntry>& Templates() {
    static std::vector<TemplateEntry> t;
    return t;
}

const bool gHooked = [] {
    // Templates are registered once by the game and outlive a reset, like scenes.
    Runtime::AddResetHook([] { Resources::ClearCache(); });
    return true;
}();

// "resources://UI/a.png" -> "UI/a"
std::string SpriteKey(std::string_view path) {
    constexpr std::string_view scheme = "resources://";
    if (path.substr(0, scheme.size()) == scheme) path.remove_prefix(scheme.size());
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.size() > 4 && path.substr(path.size() - 4) == ".png") path.remove_suffix(4);
    return std::string(path);
}

std::string LastPart(const std::string& key) {
    size_t slash = key.find_last_of('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

enum class Header { Ok, Missing, NotPng };
Header ReadPngSize(const fs::path& file, Vector2& size) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Header::Missing;
    std::array<unsigned char, 24> h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    if (in.gcount() != static_cast<std::streamsize>(h.size())) return Header::NotPng;
    static constexpr unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(sig), std::end(sig), h.begin())) return Header::NotPng;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return Header::NotPng;
    uint32_t w = BigEndian(&h[16]), ht = BigEndian(&h[20]);
    // The format allows 2^31 - 1; anything past 1 << 16 is a broken file for a phone game.
    if (w == 0 || ht == 0 || w > (1u << 16) || ht > (1u << 16)) return Header::NotPng;
    size = {static_cast<float>(w), static_cast<float>(ht)};
    return Header::Ok;
}

std::shared_ptr<Sprite> Placeholder(const std::string& key) {
    auto s = std::make_shared<Sprite>();
    s->name = LastPart(key);
    s->texture = key;
    s->rect = {0, 0, kPlaceholderSize, kPlaceholderSize};
    s->missing = true;
    return s;
}

// Names compare with their digit runs as numbers: frame "f2" comes before "f10".
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        bool da = std::isdigit(static_cast<unsigned char>(a[i])), db = std::isdigit(static_cast<unsigned char>(b[j]));
        if (da && db) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            size_t si = i, sj = j;
            while (si + 1 < ei && a[si] == '0') ++si;
            while (sj + 1 < ej && b[sj] == '0') ++sj;
            if (ei - si != ej - sj) return ei - si < ej - sj;
            int c = a.compare(si, ei - si, b, sj, ej - sj);
            if (c != 0) return c < 0;
            i = ei, j = ej;
        } else {
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i, ++j;
        }
    }
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    return a < b;  // "f01" vs "f1": any fixed order
}

std::vector<std::string> ImageNames(const fs::path& dir, bool& exists) {
    std::vector<std::string> names;
    std::error_code ec;
    exists = fs::is_directory(dir, ec);
    if (!exists) return names;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        if (e.path().extension() == ".png") names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}
}  // namespace

void Resources::SetRoot(fs::path root) {
    RootRef() = std::move(root);
    ClearCache();
}
const fs::path& Resources::Root() { return RootRef(); }

void Resources::ClearCache() {
    gSprites.clear();
    gFolders.clear();
    std::lock_guard lock(gWarnMu);
    gWarned.clear();
}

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

// ---------------------------------------------------------------- sprites

std::optional<Vector2> Resources::ImageSize(std::string_view path) {
    Vector2 size;
    if (ReadPngSize(Root() / fs::path(SpriteKey(path) + ".png"), size) != Header::Ok) return std::nullopt;
    return size;
}

SpritePtr Resources::LoadSprite(std::string_view path) {
    std::string key = SpriteKey(path);
    if (auto it = gSprites.find(key); it != gSprites.end()) return it->second;
    Vector2 size;
    SpritePtr out;
    switch (ReadPngSize(Root() / fs::path(key + ".png"), size)) {
        case Header::Ok: {
            auto s = std::make_shared<Sprite>();
            s->name = LastPart(key);
            s->texture = key;
            s->rect = {0, 0, size.x, size.y};
            s->textureSize = size;
            out = std::move(s);
            break;
        }
        case Header::Missing:
            WarnOnce(key + ".png");
            out = Placeholder(key);
            break;
        case Header::NotPng:
            WarnOnce(key + ".png", "not a readable PNG image: ");
            out = Placeholder(key);
            break;
    }
    gSprites.emplace(key, out);
    return out;
}

SpritePtr Resources::CutSprite(std::string_view texturePath, Rect rect, Vector2 pivot, float pixelsPerUnit,
                               std::string name) {
    SpritePtr tex = LoadSprite(texturePath);
    auto s = std::make_shared<Sprite>();
    s->texture = tex->texture;
    s->name = name.empty() ? tex->name : std::move(name);
    s->pivot = pivot;
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        Log::Warningf("CutSprite {}: pixels per unit {} replaced by 100", s->name, pixelsPerUnit);
        pixelsPerUnit = 100.f;
    }
    s->pixelsPerUnit = pixelsPerUnit;
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.f; };
    rect = {finite(rect.x), finite(rect.y), std::max(0.f, finite(rect.width)), std::max(0.f, finite(rect.height))};
    if (tex->missing) {
        s->rect = rect;
        s->missing = true;
        return s;
    }
    s->textureSize = tex->textureSize;
    Rect clipped = rect;
    float x0 = std::clamp(rect.x, 0.f, tex->textureSize.x), y0 = std::clamp(rect.y, 0.f, tex->textureSize.y);
    float x1 = std::clamp(rect.xMax(), 0.f, tex->textureSize.x), y1 = std::clamp(rect.yMax(), 0.f, tex->textureSize.y);
    clipped = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    if (!(clipped == rect))
        Log::Warningf("CutSprite {}: rect ({}, {}, {}, {}) lies outside the {}x{} image {}; clipped", s->name, rect.x,
                      rect.y, rect.width, rect.height, tex->textureSize.x, tex->textureSize.y, s->texture);
    s->rect = clipped;
    return s;
}

std::vector<SpritePtr> Resources::LoadAllSprites(std::string_view folder) {
    std::string key = SpriteKey(folder);
    while (!key.empty() && key.back() == '/') key.pop_back();
    if (auto it = gFolders.find(key); it != gFolders.end()) return it->second;
    bool exists = false;
    auto names = ImageNames(Root() / fs::path(key), exists);
    std::vector<SpritePtr> out;
    if (names.empty()) {
        WarnOnce(key + "/", exists ? "no images in folder: " : "resource not found: ");
    } else {
        out.reserve(names.size());
        for (auto& n : names) out.push_back(LoadSprite(key.empty() ? n : key + "/" + n));
    }
    gFolders.emplace(key, out);
    return out;
}

bool Resources::HasSprites(std::string_view folder) {
    std::string key = SpriteKey(folder);
    while (!key.empty() && key.back() == '/') key.pop_back();
    if (auto it = gFolders.find(key); it != gFolders.end()) return !it->second.empty();
    bool exists = false;
    return !ImageNames(Root() / fs::path(key), exists).empty();
}

// ---------------------------------------------------------------- templates

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    for (auto& t : Templates())
        if (t.path == path) {
            t.builder = std::move(builder);
            return;
        }
    Templates().push_back({std::move(path), std::move(builder)});
}

bool Resources::HasTemplate(std::string_view path) {
    for (auto& t : Templates())
        if (t.path == path) return true;
    return false;
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
    const TemplateBuilder* builder = nullptr;
    for (auto& t : Templates())
        if (t.path == path) builder = &t.builder;
    if (!builder || !*builder) {
        Log::Errorf("Instantiate: no template registered as '{}'", path);
        return nullptr;
    }
    // A copy: a builder may register templates itself.
    TemplateBuilder build = *builder;
    GameObject* root = nullptr;
    {
        BuildScope scope;
        try {
            root = &build(parent);
        } catch (const std::exception& e) {
            Log::Errorf("Instantiate '{}': {}", path, e.what());
        }
    }
    return root && root->IsAlive() ? root : nullptr;
}

}  // namespace engine
