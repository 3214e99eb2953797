/*
 * Turns the game's own paths into text, image and template resources by searching the resource
 * root and then the asset root. Sprite loading reads just the head of a PNG, or an entry of the
 * lazily read atlas index, and never decodes pixels. Sprites and folder listings are kept in
 * file-level caches keyed by the normalised path without its root, so a change of either root has
 * to clear them. The same clearing runs as a runtime reset hook, while registered templates stay.
 * Failed sprite lookups are cached as placeholders, which keeps callers free of null checks.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <mutex>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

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
// Empty until SetAssetRoot is called, and Roots then leaves it out of every search.
fs::path& AssetRootRef() {
    static fs::path root;
    return root;
}
// The roots to search, the resource root first.
std::vector<fs::path> Roots() {
    // Callers take the first hit, so this order lets a file under the resource root override a
    // generated one of the same name.
    std::vector<fs::path> r{RootRef()};
    if (!AssetRootRef().empty()) r.push_back(AssetRootRef());
    return r;
}
std::mutex gWarnMu;
// Holds the message without its prefix. One path therefore logs once even if it is first missing
// and later unreadable, until ClearCache empties the set.
std::set<std::string> gWarned;
void WarnOnce(const std::string& what, const char* prefix = "resource not found: ") {
    std::lock_guard lock(gWarnMu);
    // insert reports true just for a new element, so the lookup and the marking are one step under
    // the lock.
    if (gWarned.insert(what).second) Log::Warning(prefix + what);
}

// ---- sprites ----
constexpr float kPlaceholderSize = 100.f;

// Keyed by SpriteKey's result. Placeholders are stored too, so a missing image is not looked for
// again until ClearCache.
std::unordered_map<std::string, SpritePtr> gSprites;
// Keyed by folder without a trailing slash; an empty list records a folder that had no images.
std::unordered_map<std::string, std::vector<SpritePtr>> gFolders;

// The atlas index of the asset root, read on first use.
struct AtlasEntry {
    std::string page;
    Rect rect;
    // The defaults stand for fields the index may omit: a centre pivot here, 100 pixels per unit
    // and no border below.
    Vector2 pageSize, pivot{0.5f, 0.5f};
    float ppu = 100.f;
    float border[4] = {0, 0, 0, 0};
};
struct AtlasIndex {
    // Set before the read is tried, so an absent or broken index is not read again on every
    // lookup. ClearCache resets it.
    bool loaded = false;
    std::unordered_map<std::string, AtlasEntry> sprites;
};
AtlasIndex gAtlas;

struct TemplateEntry { std::string path; Resources::TemplateBuilder builder; };
// A function-local static is built on first use, so registration works even from another file's
// static initialiser.
std::vector<TemplateEntry>& Templates() {
    static std::vector<TemplateEntry> t;
    return t;
}

// The constant exists for its initialiser, which adds the reset hook during static initialisation,
// before any resource is asked for.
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
    // The size test leaves a bare ".png" as it is. Other extensions stay part of the key, so
    // "a.jpg" is looked up as "a.jpg.png".
    if (path.size() > 4 && path.substr(path.size() - 4) == ".png") path.remove_suffix(4);
    return std::string(path);
}

// "UI/icons/a" gives "a"; a key without a slash is returned whole.
std::string LastPart(const std::string& key) {
    size_t slash = key.find_last_of('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

// PNG stores its integers with the high byte first: 00 00 01 00 is 256. Each byte is widened to
// unsigned before the shift, because a byte of 0x80 or more shifted by 24 would not fit a signed
// int.
uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// LoadSprite depends on the difference: Missing lets the search go on to the atlas and the asset
// root, while NotPng ends it with a placeholder.
enum class Header { Ok, Missing, NotPng };
// Reads the size from the first 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk type, then
// width and height with 4 each. The output is written just when the result is Ok.
Header ReadPngSize(const fs::path& file, Vector2& size) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Header::Missing;
    std::array<unsigned char, 24> h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    // A file shorter than the header ends up here, before its zero-filled tail could be taken for
    // data.
    if (in.gcount() != static_cast<std::streamsize>(h.size())) return Header::NotPng;
    static constexpr unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(sig), std::end(sig), h.begin())) return Header::NotPng;
    // PNG requires IHDR as the first chunk, which is what fixes width at byte 16 and height at
    // byte 20.
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return Header::NotPng;
    uint32_t w = BigEndian(&h[16]), ht = BigEndian(&h[20]);
    // The format allows 2^31 - 1; anything past 1 << 16 is a broken file for a phone game.
    if (w == 0 || ht == 0 || w > (1u << 16) || ht > (1u << 16)) return Header::NotPng;
    size = {static_cast<float>(w), static_cast<float>(ht)};
    return Header::Ok;
}

// Does not touch the cache; LoadSprite stores the result as it would a real sprite. CutSprite
// tests the missing flag to skip clipping, since the true image size is unknown.
std::shared_ptr<Sprite> Placeholder(const std::string& key) {
    auto s = std::make_shared<Sprite>();
    s->name = LastPart(key);
    s->texture = key;
    s->rect = {0, 0, kPlaceholderSize, kPlaceholderSize};
    s->missing = true;
    return s;
}

// Callers pick a fallback that suits the field: either a usable default, or a value that a later
// range test rejects.
float Finite(const nlohmann::json& v, float fallback) {
    if (!v.is_number()) return fallback;
    float f = v.get<float>();
    return std::isfinite(f) ? f : fallback;
}

// Bad entries are logged and left out: their names draw as placeholders.
void ReadAtlas(const fs::path& file, AtlasIndex& index) {
    auto text = ReadFile(file);
    if (!text) return;  // no index: loose images only
    // With exceptions turned off, a syntax error yields a discarded value, which fails the
    // is_object test below.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        Log::Errorf("atlas index {} does not parse; its sprites are drawn as placeholders", file.string());
        return;
    }
    // Page sizes are collected first because every sprite rect is checked against its page. A
    // malformed page is left out here, and its sprites are then counted as bad.
    std::unordered_map<std::string, Vector2> pages;
    if (auto p = doc.find("pages"); p != doc.end() && p->is_object())
        for (auto& [name, size] : p->items())
            if (size.is_array() && size.size() == 2) pages[name] = {Finite(size[0], 0), Finite(size[1], 0)};
    int bad = 0;
    for (auto& [name, e] : doc["sprites"].items()) {
        AtlasEntry a;
        // On a value that is not an object find returns end, so these lookups may come before the
        // is_object test.
        auto page = e.find("page");
        auto rect = e.find("rect");
        if (!e.is_object() || page == e.end() || !page->is_string() || rect == e.end() || !rect->is_array() ||
            rect->size() != 4) {
            ++bad;
            continue;
        }
        a.page = page->get<std::string>();
        // A coordinate that is no number becomes -1 and a size becomes 0, and both are turned down
        // by the test below.
        a.rect = {Finite((*rect)[0], -1), Finite((*rect)[1], -1), Finite((*rect)[2], 0), Finite((*rect)[3], 0)};
        auto size = pages.find(a.page);
        // The rect must have an area and lie wholly on its page. On a 2048 x 1024 page, [2000, 0,
        // 100, 50] ends at x 2100 and is skipped, whereas [1948, 0, 100, 50] ends exactly at 2048
        // and is kept.
        if (size == pages.end() || a.rect.x < 0 || a.rect.y < 0 || a.rect.width <= 0 || a.rect.height <= 0 ||
            a.rect.xMax() > size->second.x || a.rect.yMax() > size->second.y) {
            ++bad;
            continue;
        }
        a.pageSize = size->second;
        if (auto pv = e.find("pivot"); pv != e.end() && pv->is_array() && pv->size() == 2)
            a.pivot = {Finite((*pv)[0], 0.5f), Finite((*pv)[1], 0.5f)};
        // A value of zero or less is raised to 0.001, so the scale stays positive; one that is no
        // number falls back to 100.
        if (auto ppu = e.find("ppu"); ppu != e.end()) a.ppu = std::max(Finite(*ppu, 100.f), 1e-3f);
        if (auto b = e.find("border"); b != e.end() && b->is_array() && b->size() == 4)
            for (int i = 0; i < 4; ++i) a.border[i] = std::max(Finite((*b)[static_cast<size_t>(i)], 0), 0.f);
        index.sprites[name] = std::move(a);
    }
    if (bad > 0) Log::Warningf("atlas index {}: {} entries without a page or a rect inside it were skipped", file.string(), bad);
}

// Null means the index has no such name. The pointer refers into gAtlas, so it must not be kept
// across ClearCache.
const AtlasEntry* AtlasFind(const std::string& key) {
    if (!gAtlas.loaded) {
        gAtlas.loaded = true;
        if (!AssetRootRef().empty()) ReadAtlas(AssetRootRef() / "atlas.json", gAtlas);
    }
    auto it = gAtlas.sprites.find(key);
    return it == gAtlas.sprites.end() ? nullptr : &it->second;
}

// Names compare with their digit runs as numbers: frame "f2" comes before "f10".
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // isdigit is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the casts.
        bool da = std::isdigit(static_cast<unsigned char>(a[i])), db = std::isdigit(static_cast<unsigned char>(b[j]));
        if (da && db) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            // Leading zeros are skipped but the last digit is kept, so "007" compares as "7" and
            // "000" as "0".
            size_t si = i, sj = j;
            while (si + 1 < ei && a[si] == '0') ++si;
            while (sj + 1 < ej && b[sj] == '0') ++sj;
            // Without leading zeros the longer run is the larger number: "2" against "10" is 1
            // digit against 2. Runs of equal length compare correctly as text, so no conversion is
            // needed and long runs cannot overflow.
            if (ei - si != ej - sj) return ei - si < ej - sj;
            int c = a.compare(si, ei - si, b, sj, ej - sj);
            if (c != 0) return c < 0;
            i = ei, j = ej;
        } else {
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i, ++j;
        }
    }
    // One name has run out here; if the other has text left, the shorter one goes first, as "f"
    // before "f1".
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    // Ranking names equal just when they are identical also puts duplicates side by side, which
    // std::unique in ImageNames relies on.
    return a < b;  // "f01" vs "f1": any fixed order
}

// Images directly inside a folder: loose files under either root and atlas entries.
std::vector<std::string> ImageNames(const std::string& folder, bool& exists) {
    std::vector<std::string> names;
    exists = false;
    for (const fs::path& root : Roots()) {
        std::error_code ec;
        fs::path dir = root / fs::path(folder);
        // The error_code overload reports a missing folder as false instead of throwing; the other
        // root may still have it.
        if (!fs::is_directory(dir, ec)) continue;
        exists = true;
        for (auto& e : fs::directory_iterator(dir, ec)) {
            if (!e.is_regular_file(ec)) continue;
            // The comparison is case-sensitive, so "a.PNG" is not listed.
            if (e.path().extension() == ".png") names.push_back(e.path().stem().string());
        }
    }
    // Called for its side effect: it makes sure the index has been read before the map is walked.
    AtlasFind("");
    // For folder "UI" the prefix is "UI/": "UI/a" is listed as "a", while "UI/icons/b" has a
    // further slash and belongs to a subfolder. An atlas entry alone is enough to make a folder
    // exist.
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (auto& [name, entry] : gAtlas.sprites)
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            name.find('/', prefix.size()) == std::string::npos) {
            names.push_back(name.substr(prefix.size()));
            exists = true;
        }
    std::sort(names.begin(), names.end(), NaturalLess);
    // A name found in several places is listed once; LoadSprite decides which source it comes
    // from.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
}  // namespace

void Resources::SetRoot(fs::path root) {
    RootRef() = std::move(root);
    // Cache keys do not contain the root, so entries from the old one would otherwise keep
    // answering.
    ClearCache();
}
const fs::path& Resources::Root() { return RootRef(); }

void Resources::SetAssetRoot(fs::path root) {
    AssetRootRef() = std::move(root);
    ClearCache();
}
const fs::path& Resources::AssetRoot() { return AssetRootRef(); }

// Sprites already handed out stay alive through their holders' pointers, but a later load of the
// same path creates a new object. Templates are left alone.
void Resources::ClearCache() {
    gSprites.clear();
    gFolders.clear();
    // Also sets loaded back to false, so the next lookup reads the index again.
    gAtlas = {};
    std::lock_guard lock(gWarnMu);
    gWarned.clear();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The root is the outer loop, so a .csv under the resource root wins over a .json under the
    // asset root.
    for (const fs::path& root : Roots()) {
        fs::path base = root / fs::path(std::string(path));
        if (base.has_extension() && fs::is_regular_file(base)) return ReadFile(base);
        for (const char* ext : {".json", ".txt", ".csv"}) {
            fs::path p = base;
            // Appends instead of replacing an extension: "Data/units.v2", if not a file itself, is
            // tried as "Data/units.v2.json".
            p += ext;
            if (fs::is_regular_file(p)) return ReadFile(p);
        }
    }
    WarnOnce(std::string(path));
    return std::nullopt;
}

std::vector<std::string> Resources::ListTexts(std::string_view folder) {
    std::vector<std::string> out;
    for (const fs::path& root : Roots()) {
        std::error_code ec;
        // With the error_code a folder that cannot be opened gives an empty loop, so a missing
        // folder yields no names and no warning.
        for (auto& e : fs::directory_iterator(root / fs::path(std::string(folder)), ec)) {
            if (!e.is_regular_file()) continue;
            auto ext = e.path().extension().string();
            if (ext == ".json" || ext == ".txt" || ext == ".csv") out.push_back(e.path().stem().string());
        }
    }
    std::sort(out.begin(), out.end());
    // "units.json" and "units.csv" share one stem, as may files under both roots, and are listed
    // once.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

fs::path Resources::Find(std::string_view pathWithExtension) {
    for (const fs::path& root : Roots()) {
        fs::path p = root / fs::path(std::string(pathWithExtension));
        std::error_code ec;
        // Unlike LoadText, a miss is not logged; the caller sees an empty path.
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}

// ---------------------------------------------------------------- sprites

std::optional<Vector2> Resources::ImageSize(std::string_view path) {
    std::string key = SpriteKey(path);
    Vector2 size;
    // Works without the sprite cache and gives no missing-image warning, so it can be used to
    // probe for an image.
    if (ReadPngSize(Root() / fs::path(key + ".png"), size) == Header::Ok) return size;
    if (const AtlasEntry* a = AtlasFind(key)) return Vector2{a->rect.width, a->rect.height};
    if (!AssetRoot().empty() && ReadPngSize(AssetRoot() / fs::path(key + ".png"), size) == Header::Ok) return size;
    return std::nullopt;
}

std::vector<std::string> Resources::AtlasNames() {
    AtlasFind("");
    std::vector<std::string> out;
    out.reserve(gAtlas.sprites.size());
    for (auto& [name, e] : gAtlas.sprites) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

SpritePtr Resources::LoadSprite(std::string_view path) {
    std::string key = SpriteKey(path);
    if (auto it = gSprites.find(key); it != gSprites.end()) return it->second;
    Vector2 size;
    SpritePtr out;
    // A loose image under the root wins; then the atlas; then a loose generated image.
    fs::path file = Root() / fs::path(key + ".png");
    // Anything but Missing settles the matter here: an unreadable file under the root becomes a
    // placeholder and does not fall through to the atlas.
    Header header = ReadPngSize(file, size);
    if (header == Header::Missing) {
        if (const AtlasEntry* a = AtlasFind(key)) {
            auto s = std::make_shared<Sprite>();
            s->name = LastPart(key);
            // The texture is the page and not the key, so sprites packed together share one
            // texture name and differ by rect.
            s->texture = a->page;
            s->rect = a->rect;
            s->textureSize = a->pageSize;
            s->pivot = a->pivot;
            s->pixelsPerUnit = a->ppu;
            std::copy(std::begin(a->border), std::end(a->border), s->border);
            gSprites.emplace(key, s);
            return s;
        }
        if (!AssetRoot().empty()) header = ReadPngSize(AssetRoot() / fs::path(key + ".png"), size);
    }
    switch (header) {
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
    // Goes through the cache for the source, but the cut itself is not cached: two equal calls
    // return two objects.
    SpritePtr tex = LoadSprite(texturePath);
    auto s = std::make_shared<Sprite>();
    s->texture = tex->texture;
    s->name = name.empty() ? tex->name : std::move(name);
    s->pivot = pivot;
    // Written as a negated comparison so that NaN, for which every comparison is false, is
    // replaced as well.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        Log::Warningf("CutSprite {}: pixels per unit {} replaced by 100", s->name, pixelsPerUnit);
        pixelsPerUnit = 100.f;
    }
    s->pixelsPerUnit = pixelsPerUnit;
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.f; };
    rect = {finite(rect.x), finite(rect.y), std::max(0.f, finite(rect.width)), std::max(0.f, finite(rect.height))};
    // There is no image to clip against, so the requested rect is kept, apart from the clean-up of
    // non-finite and negative values above.
    if (tex->missing) {
        s->rect = rect;
        s->missing = true;
        return s;
    }
    s->textureSize = tex->textureSize;
    // Measured inside the source sprite: the whole image for a file, its rect for a page entry.
    const Vector2 area = tex->size();
    // Both corners are clamped, not the size, so a rect wholly outside collapses to zero width or
    // height at the edge.
    float x0 = std::clamp(rect.x, 0.f, area.x), y0 = std::clamp(rect.y, 0.f, area.y);
    float x1 = std::clamp(rect.xMax(), 0.f, area.x), y1 = std::clamp(rect.yMax(), 0.f, area.y);
    Rect clipped{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    if (!(clipped == rect))
        Log::Warningf("CutSprite {}: rect ({}, {}, {}, {}) lies outside the {}x{} image {}; clipped", s->name, rect.x,
                      rect.y, rect.width, rect.height, area.x, area.y, SpriteKey(texturePath));
    // Moves the rect from source-sprite to texture coordinates. With a source at (100, 200) of 64
    // x 64, a cut of (32, 0, 64, 32) is clipped to (32, 0, 32, 32) and stored as (132, 200, 32,
    // 32).
    s->rect = {clipped.x + tex->rect.x, clipped.y + tex->rect.y, clipped.width, clipped.height};
    return s;
}

std::vector<SpritePtr> Resources::LoadAllSprites(std::string_view folder) {
    // Trailing slashes are removed next, so "UI" and "UI/" share one cache entry.
    std::string key = SpriteKey(folder);
    while (!key.empty() && key.back() == '/') key.pop_back();
    if (auto it = gFolders.find(key); it != gFolders.end()) return it->second;
    bool exists = false;
    auto names = ImageNames(key, exists);
    std::vector<SpritePtr> out;
    if (names.empty()) {
        WarnOnce(key + "/", exists ? "no images in folder: " : "resource not found: ");
    } else {
        out.reserve(names.size());
        // For the top folder the key is empty, and the bare name avoids a leading slash that would
        // give a different cache key.
        for (auto& n : names) out.push_back(LoadSprite(key.empty() ? n : key + "/" + n));
    }
    gFolders.emplace(key, out);
    return out;
}

bool Resources::HasSprites(std::string_view folder) {
    std::string key = SpriteKey(folder);
    while (!key.empty() && key.back() == '/') key.pop_back();
    // Uses a listing that is already cached but does not store a new one, since no sprites are
    // loaded here.
    if (auto it = gFolders.find(key); it != gFolders.end()) return !it->second.empty();
    bool exists = false;
    return !ImageNames(key, exists).empty();
}

// ---------------------------------------------------------------- templates

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    for (auto& t : Templates())
        if (t.path == path) {
            // Replacing in place keeps paths unique, so Instantiate finds at most one match.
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
    // A path registered with an empty std::function is treated like an unknown one; calling it
    // would throw.
    if (!builder || !*builder) {
        Log::Errorf("Instantiate: no template registered as '{}'", path);
        return nullptr;
    }
    // A copy: a builder may register templates itself.
    TemplateBuilder build = *builder;
    GameObject* root = nullptr;
    {
        // The inner block closes the scope before the root is examined below. If the builder
        // throws, root is still null and so is the result.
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
