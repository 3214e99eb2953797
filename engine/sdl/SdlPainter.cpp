/*
 * Turns a RenderList into textured triangles and hands them to a Device. Draw loads the missing
 * images, then each item adds vertices to a piece with one texture and one clip; Commit places the
 * piece in a batch and SendBatches passes the batches on. Images are kept in images_ under a byte
 * budget, and text runs in shared pages found through textIndex_ and lru_. Waiting batches hold
 * raw texture pointers, so evicting or replacing a texture flushes first. Images can also be
 * decoded before a painter exists: the prefetch functions fill a global queue that the constructor
 * takes over.
 */
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlPrefetch.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::sdl {
namespace {
constexpr int kPlaceholderSize = 64;
constexpr float kPlaceholderBorder = 20;  // texture pixels kept unstretched at each edge
constexpr float kSoftwarePatch = 256;     // target pixels: the largest patch the software renderer gets
constexpr int kWhiteCell = 8;             // white texels at the corner of the first text page

// Clamped before scaling, so colours outside 0..1 cannot wrap round; 0.5 becomes 127.5 and rounds
// to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color SdlColor(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Corners run bottom-left, top-left, top-right, bottom-right. s goes from left to right and t from
// bottom to top, so (0, 1) is c[1].
Vector2 Bilerp(const Vector2 c[4], float s, float t) {
    Vector2 bottom = c[0] + (c[3] - c[0]) * s;
    Vector2 top = c[1] + (c[2] - c[1]) * s;
    return bottom + (top - bottom) * t;
}

// 32-bit FNV-1a. Its result depends on the bytes alone, so a name keeps its placeholder colour
// from run to run, which std::hash does not promise.
uint32_t Fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : s) {
        h ^= ch;
        h *= 16777619u;
    }
    return h;
}

// Hue in degrees from 0 up to 360, the others 0..1. For (120, 0.5, 0.8): c = 0.4, x = 0, m = 0.4,
// giving the green (0.4, 0.8, 0.4).
Color HsvToRgb(float h, float s, float v) {
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.f, 2.f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) { r = c; g = x; }
    else if (h < 120) { r = x; g = c; }
    else if (h < 180) { g = c; b = x; }
    else if (h < 240) { g = x; b = c; }
    else if (h < 300) { r = x; b = c; }
    else { r = c; b = x; }
    return {r + m, g + m, b + m, 1};
}

// The last part of a path, cut to its first few code points.
std::string ShortLabel(const std::string& name, size_t codePoints) {
    std::string_view s = name;
    // A name that ends in a slash is kept whole, since the part after it would be empty.
    if (auto slash = s.find_last_of('/'); slash != std::string_view::npos && slash + 1 < s.size()) s = s.substr(slash + 1);
    size_t i = 0, n = 0;
    while (i < s.size() && n < codePoints) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the UTF-8 sequence; a byte that cannot lead one counts
        // as a single byte. A sequence cut off by the end of the string is left out by the check
        // below.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > s.size()) break;
        i += len;
        ++n;
    }
    return std::string(s.substr(0, i));
}

// Also true when b lies below a, so a reversed range is skipped like an empty one.
bool Degenerate(float a, float b) { return b - a <= 1e-6f; }

// A page decoded on a thread of its own; a failed read brings its error text along.
struct PageRead {
    std::string file;
    SDL_Thread* thread = nullptr;
    SDL_Surface* surface = nullptr;
    std::string error;
};
int ReadPage(void* data) {
    auto* r = static_cast<PageRead*>(data);
    r->surface = IMG_Load(r->file.c_str());
    // The error has to be copied on the thread that failed, because SDL keeps its error text per
    // thread.
    if (!r->surface) r->error = IMG_GetError();
    return 0;
}
}  // namespace

// Declared outside the unnamed namespace because Painter's prefetched_ member is a map of these.
struct PageDecode : PageRead {};

namespace {
// Decodes started before the painter that takes them exists.
std::mutex gPrefetchMu;
// Callers hold gPrefetchMu. The map is allocated once and not freed, so no static destructor can
// take a record away from a decode thread still running at exit.
std::unordered_map<std::string, std::unique_ptr<PageDecode>>& PrefetchQueue() {
    static auto* q = new std::unordered_map<std::string, std::unique_ptr<PageDecode>>();
    return *q;
}
// Once this returns, surface and error can be read. Clearing the handle allows a second call on
// the same record, as happens when WaitForPrefetchedPages comes before the painter takes it; the
// surface still has to be freed or uploaded by the caller.
void Finish(PageDecode& d) {
    if (d.thread) SDL_WaitThread(d.thread, nullptr);
    d.thread = nullptr;
}
}  // namespace

namespace {
void StartDecodes(const std::vector<std::string>& textures) {
    std::lock_guard lock(gPrefetchMu);
    auto& queue = PrefetchQueue();
    for (const auto& t : textures) {
        if (t.empty() || queue.count(t)) continue;
        auto path = Resources::Find(t + ".png");
        if (path.empty()) continue;  // the painter says so where it is drawn
        auto d = std::make_unique<PageDecode>();
        d->file = path.string();
        // The thread keeps this address. The record is on the heap, so moving the unique_ptr into
        // the map, or the map growing, does not move it.
        d->thread = SDL_CreateThread(ReadPage, "page prefetch", d.get());
        if (!d->thread) continue;  // read where it is drawn, as without a prefetch
        queue.emplace(t, std::move(d));
    }
}

// The thread that looks the pages up; joined before anyone else may touch the resources.
std::mutex gLookupMu;
SDL_Thread* gLookup = nullptr;
std::function<std::vector<std::string>()> gLookupFn;
// Reads gLookupFn without gLookupMu: it is set before the thread starts and cleared after the
// thread has been waited for. Taking the lock here would deadlock, since JoinLookup waits while
// holding it.
int RunLookup(void*) {
    StartDecodes(gLookupFn());
    return 0;
}
void JoinLookup() {
    std::lock_guard lock(gLookupMu);
    if (gLookup) SDL_WaitThread(gLookup, nullptr);
    gLookup = nullptr;
    gLookupFn = nullptr;
}
}  // namespace

void PrefetchPages(const std::vector<std::string>& textures) {
    // Initialised here, so the decoding threads never race the window's own IMG_Init.
    IMG_Init(IMG_INIT_PNG);
    StartDecodes(textures);
}

// Returns while the lookup and the decodes it starts run on other threads. An earlier lookup is
// finished first, because there is one slot for the function and its thread.
void PrefetchPages(std::function<std::vector<std::string>()> lookup) {
    IMG_Init(IMG_INIT_PNG);
    JoinLookup();
    std::lock_guard lock(gLookupMu);
    gLookupFn = std::move(lookup);
    gLookup = SDL_CreateThread(RunLookup, "page lookup", nullptr);
    // Without a thread the lookup runs on the caller; the decodes may still get threads of their
    // own.
    if (!gLookup) RunLookup(nullptr);
}

void DropPrefetchedPages() {
    // Comes before gPrefetchMu is taken: the lookup thread needs that mutex in StartDecodes, so
    // waiting for it with the mutex held would never end.
    JoinLookup();
    std::lock_guard lock(gPrefetchMu);
    for (auto& [t, d] : PrefetchQueue()) {
        Finish(*d);
        if (d->surface) SDL_FreeSurface(d->surface);
    }
    PrefetchQueue().clear();
}

// Waits for the decodes but leaves the surfaces in the queue, where the next painter finds them.
void WaitForPrefetchedPages() {
    JoinLookup();
    std::lock_guard lock(gPrefetchMu);
    for (auto& [t, d] : PrefetchQueue()) Finish(*d);
}

// True means the texture has been dealt with, not that it can be drawn: a failed decode makes
// Upload store an empty slot, and the caller must check its tex.
bool Painter::TakePrefetched(const std::string& texture) {
    auto it = prefetched_.find(texture);
    if (it == prefetched_.end()) return false;
    auto d = std::move(it->second);
    prefetched_.erase(it);
    Finish(*d);
    Upload(texture, d->surface, d->file, d->error);
    return true;
}

Color PlaceholderColor(const std::string& name) {
    uint32_t h = Fnv1a(name);
    // The hue is a whole degree from 0 to 359 and the saturation runs from 0.45 to 0.64 by other
    // bits of the hash; brightness is fixed, so tiles differ in tint but not in weight.
    return HsvToRgb(static_cast<float>(h % 360u), 0.45f + static_cast<float>((h >> 9) % 20u) / 100.f, 0.85f);
}

Painter::Painter(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : Painter(std::make_unique<RendererDevice>(renderer), std::move(fonts)) {}

Painter::Painter(std::unique_ptr<Device> device, std::shared_ptr<FontLibrary> fonts)
    : device_(std::move(device)), fonts_(std::move(fonts)) {
    device_->MaxTextureSize(maxTexW_, maxTexH_);
    // On SDL's software renderer Patch cuts large patches into a grid and draws mirrored ones as a
    // fan.
    fanQuads_ = device_->SdlSoftware();

    // The placeholder: a white rounded tile with a grey rim, tinted per sprite name.
    std::vector<uint8_t> px(kPlaceholderSize * kPlaceholderSize * 4);
    const float r = 16, rim = 3, half = kPlaceholderSize / 2.f;
    for (int y = 0; y < kPlaceholderSize; ++y)
        for (int x = 0; x < kPlaceholderSize; ++x) {
            // Signed distance to the rounded square's edge (negative inside).
            float qx = std::fabs(x + 0.5f - half) - (half - r), qy = std::fabs(y + 0.5f - half) - (half - r);
            // The corner square reaches half - r = 16 from the centre and the radius adds the
            // rest. Pixel (0, 0) has qx = qy = 15.5, so d = 21.9 - 16 = 5.9 and it is clear; at
            // (0, 32) d = -0.5, which is opaque and within the 3 pixel rim.
            float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
            float d = outside + std::min(std::max(qx, qy), 0.f) - r;
            // A ramp one pixel wide across the edge smooths the outline.
            float alpha = std::clamp(0.5f - d, 0.f, 1.f);
            float shade = d > -rim ? 0.62f : 1.f;
            uint8_t* p = &px[static_cast<size_t>((y * kPlaceholderSize + x) * 4)];
            p[0] = p[1] = p[2] = Byte(shade);
            p[3] = Byte(alpha);
        }
    // MakeRoom drops only textures that Upload marked as coming from a file, so this tile does not
    // fall to the image budget.
    AddTexture("\x01placeholder", kPlaceholderSize, kPlaceholderSize, px);
    placeholder_ = images_["\x01placeholder"];

    pageW_ = std::min(kTextPageW, maxTexW_);
    pageH_ = std::min(kTextPageH, maxTexH_);
    // Made now because the first page carries the white texels that quads without a sprite and
    // lines are drawn with.
    NewTextPage();

    // The lookup is joined before the lock, as in DropPrefetchedPages; afterwards no lookup thread
    // can add to the queue.
    JoinLookup();
    std::lock_guard lock(gPrefetchMu);
    // Decodes still running come along: their records stay at the same address and TakePrefetched
    // waits for them one by one.
    prefetched_.swap(PrefetchQueue());
}

Painter::~Painter() {
    for (auto& [t, d] : prefetched_) {
        // A thread may still be writing into this record, so it has to end before the surface is
        // read and the record freed.
        Finish(*d);
        if (d->surface) SDL_FreeSurface(d->surface);
    }
    DropTextures();
}

void Painter::DropTextures() {
    for (auto& [k, t] : images_)
        device_->Destroy(t.tex);
    images_.clear();
    stats_.imageBytes = 0;
    for (auto& e : lru_)
        device_->Destroy(e.own);
    lru_.clear();
    textIndex_.clear();
    for (auto& p : textPages_) device_->Destroy(p.tex);
    textPages_.clear();
    textBytes_ = 0;
    // placeholder_ is a copy of a slot in images_ whose texture has just been destroyed. The
    // waiting piece and batches are likewise thrown away rather than sent, as they point at
    // textures that are gone.
    placeholder_ = {};
    pieceTex_ = nullptr;
    verts_.clear();
    indices_.clear();
    openBatches_ = 0;
}

void Painter::SetImageBudget(size_t bytes) {
    imageBudget_ = bytes;
    // With nothing incoming this applies the new budget at once, though images drawn in this frame
    // or the last one stay.
    MakeRoom(0);
}

void Painter::SetTextCacheLimits(size_t maxEntries, size_t maxBytes) {
    // At least one entry, since TextTexture returns a pointer to the one it has just added.
    maxTextEntries_ = std::max<size_t>(maxEntries, 1);
    maxTextBytes_ = maxBytes;
    EvictText();
}

bool Painter::AddTexture(const std::string& texture, int w, int h, const std::vector<uint8_t>& rgba) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        Log::Errorf("AddTexture {}: {}x{} with {} bytes", texture, w, h, rgba.size());
        return false;
    }
    // Created before the old texture is touched, so on failure an earlier one under this name
    // stays in use.
    DeviceTexture* tex = device_->Create(w, h, false, true, rgba.data(), w * 4);
    if (!tex) {
        Log::Errorf("AddTexture {}: {}", texture, SDL_GetError());
        return false;
    }
    auto& slot = images_[texture];
    if (slot.tex) {
        // Waiting batches may still point at the texture being replaced.
        Flush();
        device_->Destroy(slot.tex);
    }
    slot = {tex, w, h};
    return true;
}

// Tries the cache, then a prefetched decode, then the file. Null means the caller draws a
// placeholder; the pointer refers to the slot in images_ and must not be kept past its eviction.
const Painter::Tex* Painter::Image(const std::string& texture) {
    if (auto it = images_.find(texture); it != images_.end()) {
        it->second.lastFrame = frameNo_;
        return it->second.tex ? &it->second : nullptr;
    }
    if (TakePrefetched(texture)) {
        auto& slot = images_[texture];
        return slot.tex ? &slot : nullptr;
    }
    // The resource root first, then the generated assets (texture pages among them).
    auto path = texture.empty() ? std::filesystem::path() : Resources::Find(texture + ".png");
    if (path.empty()) {
        if (!texture.empty()) Log::Warningf("image not found: {}.png (drawn as a placeholder)", texture);
        // The empty slot records the failure, so a missing file is looked up and warned about
        // once, not on each draw.
        images_[texture] = {};
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    Upload(texture, surface, path.string(), surface ? "" : IMG_GetError());
    auto& slot = images_[texture];
    return slot.tex ? &slot : nullptr;
}

// Works ahead of drawing so that several files can be decoded in parallel. Whatever it leaves
// alone, such as a single file or a path that is not found, is handled by Image when the item is
// drawn.
void Painter::LoadMissing(const RenderList& list) {
    std::vector<std::pair<std::string, std::string>> wanted;  // texture, file
    for (const auto& item : list.items) {
        if (item.kind != RenderItem::Kind::Quad || !item.quad.sprite || item.quad.sprite->missing) continue;
        const std::string& t = item.quad.sprite->texture;
        // Uploads a prefetched image here, which can wait for its decode to end; the texture then
        // needs no place in the list.
        if (TakePrefetched(t)) continue;
        if (t.empty() || images_.count(t) ||
            std::any_of(wanted.begin(), wanted.end(), [&](auto& w) { return w.first == t; }))
            continue;
        auto path = Resources::Find(t + ".png");
        if (!path.empty()) wanted.emplace_back(t, path.string());
    }
    // One is read where it is drawn. Several (a screen's first frame) are decoded side by side,
    // a few at a time so the decoded pixels waiting for upload stay few; uploads stay here.
    if (wanted.size() < 2) return;
    // hardware_concurrency may return 0 when the count is unknown, and the clamp turns that into
    // 2. With a width of 6, eight files go as groups of six and two.
    const size_t width = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 6);
    for (size_t first = 0; first < wanted.size(); first += width) {
        const size_t end = std::min(wanted.size(), first + width);
        // SDL's own threads: SDL keeps per-thread state (its error text) that only they free.
        std::vector<PageRead> reads(end - first);
        for (size_t i = first; i < end; ++i) {
            PageRead& r = reads[i - first];
            r.file = wanted[i].second;
            // The thread gets the address of an element, so reads has its full size from the start
            // and must not grow while threads run.
            r.thread = SDL_CreateThread(ReadPage, "page read", &r);
            if (!r.thread) ReadPage(&r);  // no thread to be had: read it here
        }
        // Waits and uploads in list order, whichever decode ends first.
        for (size_t i = first; i < end; ++i) {
            PageRead& r = reads[i - first];
            if (r.thread) SDL_WaitThread(r.thread, nullptr);
            Upload(wanted[i].first, r.surface, r.file, r.error);
        }
    }
}

// Takes over the surface and frees it, whether or not a texture comes of it. A null surface is the
// failed decode that `error` describes.
void Painter::Upload(const std::string& texture, SDL_Surface* surface, const std::string& file, const std::string& error) {
    Tex t;
    if (!surface) {
        Log::Warningf("image {} does not load: {}", file, error);
    } else {
        const size_t bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
        // Room is made before the texture is created, so the old and new ones need not fit
        // together.
        MakeRoom(bytes);
        t.tex = device_->FromSurface(surface, true);
        t.w = surface->w;
        t.h = surface->h;
        // The texture is the only copy kept: the decoded pixels go at once.
        SDL_FreeSurface(surface);
        if (t.tex) {
            ++stats_.imageLoads;
            t.bytes = bytes;
            t.file = true;
            t.lastFrame = frameNo_;
            stats_.imageBytes += bytes;
        } else {
            Log::Warningf("image {} does not load: {}", file, SDL_GetError());
        }
    }
    // Stored even when there is no texture; Image finds the empty slot and does not read the file
    // again.
    images_[texture] = t;
}

// Drops the image drawn longest ago until the incoming bytes fit. One used in this frame or the
// last is kept: at frameNo_ 10 an image last drawn in frame 8 may go, one from frame 9 may not.
// Empty slots and textures from AddTexture are passed over.
void Painter::MakeRoom(size_t incoming) {
    while (stats_.imageBytes + incoming > imageBudget_) {
        auto oldest = images_.end();
        for (auto it = images_.begin(); it != images_.end(); ++it)
            if (it->second.file && it->second.tex && it->second.lastFrame + 1 < frameNo_ &&
                (oldest == images_.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == images_.end()) return;  // everything held is on screen: go over for now
        Flush();  // nothing waiting may point at it
        device_->Destroy(oldest->second.tex);
        stats_.imageBytes -= oldest->second.bytes;
        ++stats_.imageDrops;
        images_.erase(oldest);
    }
}

// ---------------------------------------------------------------- text cache

size_t Painter::MaxTextPages() const {
    // Four bytes per pixel, rounded down to whole pages: room for two and a half gives 2, and room
    // for less than one still gives 1.
    const size_t page = static_cast<size_t>(pageW_) * static_cast<size_t>(pageH_) * 4;
    return std::max<size_t>(1, maxTextBytes_ / page);
}

// Adds a page and charges its full size to textBytes_, whatever is written on it later.
bool Painter::NewTextPage() {
    // Runs are drawn unscaled on whole pixels: nearest keeps them crisp (and cheap).
    DeviceTexture* tex = device_->Create(pageW_, pageH_, true, false);
    if (!tex) {
        Log::Errorf("text page {}x{}: {}", pageW_, pageH_, SDL_GetError());
        return false;
    }
    TextPage page;
    page.tex = tex;
    // Stamped with the current frame so that a new page does not look like the oldest one to
    // PlaceText.
    page.lastFrame = frameNo_;
    if (textPages_.empty()) {
        std::vector<Uint32> white(kWhiteCell * kWhiteCell, 0xffffffffu);
        SDL_Rect cell{0, 0, kWhiteCell, kWhiteCell};
        device_->Update(tex, &cell, white.data(), kWhiteCell * 4);
        // The white cell takes rows 0 to 7 and row 8 is left as a gap, so shelves begin at row 9.
        page.top = kWhiteCell + 1;
    }
    textPages_.push_back(std::move(page));
    textBytes_ += static_cast<size_t>(pageW_) * static_cast<size_t>(pageH_) * 4;
    return true;
}

Painter::Uv Painter::WhiteUv() const {
    // Well inside the cell: any filter reads white there.
    const float w = static_cast<float>(pageW_), h = static_cast<float>(pageH_);
    // Texels 2 to 6 of the 8 in the cell. v0 is the larger one, as in QuadItem, so Patch does not
    // take the cell for a mirrored sprite.
    return {2 / w, (kWhiteCell - 2) / w, (kWhiteCell - 2) / h, 2 / h};
}

// Forgets the runs on a page and opens it to new ones; the texture stays, with its old pixels
// until they are overwritten. Pointers to the erased entries become invalid.
void Painter::EmptyTextPage(int page) {
    Flush();  // what waits to be drawn may read the runs about to go
    for (auto it = lru_.begin(); it != lru_.end();) {
        if (it->page == page) {
            textIndex_.erase(it->key);
            it = lru_.erase(it);
        } else {
            ++it;
        }
    }
    TextPage& p = textPages_[static_cast<size_t>(page)];
    p.shelves.clear();
    // Page 0 starts below the white cell again, otherwise the next run would overwrite it.
    p.top = page == 0 ? kWhiteCell + 1 : 0;
    ++stats_.textPageDrops;
}

// Packs runs on shelves: rows whose height is set by their first run and which fill from left to
// right. Every existing page is tried, then a new page if the budget allows, then the page drawn
// longest ago is emptied. `at` is written only on success.
bool Painter::PlaceText(int w, int h, int& page, SDL_Rect& at) {
    // A pixel between runs, so a run never touches its neighbour.
    const int pw = w + 1, ph = h + 1;
    // A run wider than a page or taller than half of one is refused, and TextTexture gives it a
    // texture of its own.
    if (pw > pageW_ || ph > pageH_ / 2) return false;
    auto tryPage = [&](size_t i) {
        TextPage& p = textPages_[i];
        // A run goes on a shelf if it fills at least three quarters of its height, which limits
        // the waste above it. A shelf of 40 takes heights 30 to 40; 29 fails because 116 < 120.
        for (auto& sh : p.shelves)
            if (ph <= sh.h && ph * 4 >= sh.h * 3 && sh.x + pw <= pageW_) {
                at = {sh.x, sh.y, w, h};
                sh.x += pw;
                return true;
            }
        if (p.top + ph > pageH_) return false;
        p.shelves.push_back({p.top, ph, pw});
        at = {0, p.top, w, h};
        p.top += ph;
        return true;
    };
    for (size_t i = 0; i < textPages_.size(); ++i)
        if (tryPage(i)) {
            page = static_cast<int>(i);
            return true;
        }
    if (textPages_.size() < MaxTextPages() && NewTextPage() && tryPage(textPages_.size() - 1)) {
        page = static_cast<int>(textPages_.size() - 1);
        return true;
    }
    // No page could be created, so there is none to empty either.
    if (textPages_.empty()) return false;
    // Full: the page drawn longest ago is emptied and filled again.
    size_t oldest = 0;
    for (size_t i = 1; i < textPages_.size(); ++i)
        if (textPages_[i].lastFrame < textPages_[oldest].lastFrame) oldest = i;
    EmptyTextPage(static_cast<int>(oldest));
    if (!tryPage(oldest)) return false;
    page = static_cast<int>(oldest);
    return true;
}

// Returns the cached run, or renders it once and caches the outcome. The pointer refers to an
// entry of lru_, and a later call may evict it.
const Painter::TextEntry* Painter::TextTexture(const std::string& font, int size, const std::string& utf8) {
    // The member string keeps its memory between calls, so a hit usually needs no allocation for
    // the key.
    std::string& key = keyScratch_;
    key.clear();
    key.append(font).push_back('\0');
    key.append(std::to_string(size)).push_back('\0');
    key.append(utf8);
    if (auto it = textIndex_.find(key); it != textIndex_.end()) {
        // splice moves the node without invalidating iterators, so those in textIndex_ stay right.
        lru_.splice(lru_.begin(), lru_, it->second);
        ++stats_.textHits;
        TextEntry& e = lru_.front();
        if (e.page >= 0) textPages_[static_cast<size_t>(e.page)].lastFrame = frameNo_;
        // A run that failed to render has an entry too, and is not tried again while that stays
        // cached.
        return e.drawable ? &e : nullptr;
    }
    TextEntry e;
    e.key = key;
    if (TTF_Font* f = fonts_ ? fonts_->Get(font, size) : nullptr) {
        // Rendered white and tinted when drawn, so one run serves every colour and fade.
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        ++stats_.textRenders;
        // Text pages take 0xAARRGGBB words, so other layouts are converted before the pixels are
        // copied in.
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = c;
        }
        if (!s) {
            // One warning for each text, and none once 64 have been noted, so changing text cannot
            // flood the log.
            if (textWarned_.size() < 64 && textWarned_.emplace(utf8, true).second)
                Log::Warningf("text \"{}\" does not render: {}", utf8, TTF_GetError());
        } else if (s->w > maxTexW_ || s->h > maxTexH_) {
            if (textWarned_.size() < 64 && textWarned_.emplace(utf8, true).second)
                Log::Warningf("text \"{}\" is {} px wide, more than a texture holds; not drawn", utf8, s->w);
            SDL_FreeSurface(s);
        } else {
            e.ascent = TTF_FontAscent(f);
            e.rect = {0, 0, s->w, s->h};
            // On success e.rect becomes the place on the page; on refusal it keeps its origin and
            // size, which PixelQuad needs for a run with its own texture. PlaceText may erase
            // entries from lru_, but e is not in the list yet.
            if (PlaceText(s->w, s->h, e.page, e.rect)) {
                device_->Update(textPages_[static_cast<size_t>(e.page)].tex, &e.rect, s->pixels, s->pitch);
                textPages_[static_cast<size_t>(e.page)].lastFrame = frameNo_;
                e.drawable = true;
            } else if ((e.own = device_->FromSurface(s, false))) {
                e.bytes = static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
                e.drawable = true;
            }
            SDL_FreeSurface(s);
        }
    }
    // Only a run with its own texture adds bytes here; pages were counted when they were made.
    textBytes_ += e.bytes;
    lru_.push_front(std::move(e));
    textIndex_[lru_.front().key] = lru_.begin();
    EvictText();
    return lru_.front().drawable ? &lru_.front() : nullptr;
}

// Applies the entry limit, then the byte limit, then the page limit. Dropping a run on a page
// frees no space there until the whole page is emptied, and needs no flush because its pixels stay
// in place.
void Painter::EvictText() {
    auto drop = [&](std::list<TextEntry>::iterator it) {
        if (it->own) {
            Flush();
            device_->Destroy(it->own);
        }
        textBytes_ -= it->bytes;
        textIndex_.erase(it->key);
        lru_.erase(it);
    };
    // The newest entry stays even when it alone is over the budget.
    while (lru_.size() > 1 && lru_.size() > maxTextEntries_) drop(std::prev(lru_.end()));
    // Runs with textures of their own go by size, the least recently drawn first.
    while (textBytes_ > maxTextBytes_ && lru_.size() > 1) {
        // Runs on pages are skipped, since dropping them would free no bytes. Reaching the front
        // ends the loop, so the newest run survives.
        auto it = std::prev(lru_.end());
        while (it != lru_.begin() && !it->own) --it;
        if (it == lru_.begin()) break;
        drop(it);
    }
    // Pages past the budget (it was lowered) go from the last; the first keeps the white cell.
    const size_t pageBytes = static_cast<size_t>(pageW_) * static_cast<size_t>(pageH_) * 4;
    // Going from the last page keeps the page numbers stored in the remaining entries valid.
    while (textPages_.size() > std::max<size_t>(1, MaxTextPages())) {
        EmptyTextPage(static_cast<int>(textPages_.size() - 1));
        device_->Destroy(textPages_.back().tex);
        textPages_.pop_back();
        textBytes_ -= pageBytes;
    }
    stats_.textEntries = lru_.size();
    stats_.textBytes = textBytes_;
    stats_.textPages = textPages_.size();
}

// ---------------------------------------------------------------- batching

void Painter::Use(DeviceTexture* tex) {
    // A piece has one texture, so a change of texture commits what has gathered so far.
    if (tex != pieceTex_) {
        Commit();
        pieceTex_ = tex;
    }
}

namespace {
// Strict comparisons: rectangles that merely share an edge do not overlap, so neighbouring tiles
// do not block each other in Commit.
bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
constexpr size_t kLookBack = 32;  // batches a piece may be moved back over
}  // namespace

// Moves the gathered piece into a batch, joining an earlier one where that cannot change the
// picture. With piece A on texture 1, B on texture 2 and C on texture 1, C joins A's batch if it
// does not touch B, and two draw calls do for three pieces; if it overlaps B, it opens a third
// batch.
void Painter::Commit() {
    if (indices_.empty()) {
        verts_.clear();
        return;
    }
    float x0 = verts_[0].position.x, x1 = x0, y0 = verts_[0].position.y, y1 = y0;
    for (const auto& v : verts_) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    const SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
    // The latest batch of this texture and clip takes the piece if nothing drawn after it
    // lies under the piece; a batch in between that it overlaps stops the search.
    size_t target = openBatches_;
    for (size_t j = openBatches_; j-- > 0 && openBatches_ - j <= kLookBack;) {
        const Batch& b = batches_[j];
        // Matched before the overlap test: overlapping pieces of the same batch keep their order,
        // because the new one is appended.
        if (b.tex == pieceTex_ && b.clipOn == clipOn_ && (!clipOn_ || SameRect(b.clip, clipRect_))) {
            target = j;
            break;
        }
        // The box round the whole batch is the quick test; its pieces are compared one by one only
        // when that is hit.
        if (Overlap(b.all, box) && std::any_of(b.boxes.begin(), b.boxes.end(), [&](const SDL_FRect& r) { return Overlap(r, box); }))
            break;
    }
    if (target == openBatches_) {
        // Batches past openBatches_ are left over from earlier sends and are reused, so their
        // vectors keep their memory.
        if (batches_.size() == openBatches_) batches_.emplace_back();
        Batch& b = batches_[openBatches_++];
        b.tex = pieceTex_;
        b.clipOn = clipOn_;
        b.clip = clipRect_;
        b.verts.clear();
        b.indices.clear();
        b.boxes.clear();
        b.all = box;
    }
    Batch& b = batches_[target];
    const int base = static_cast<int>(b.verts.size());
    b.verts.insert(b.verts.end(), verts_.begin(), verts_.end());
    // Indices count from the start of the piece and are shifted to the batch: with 8 vertices
    // already there, 0..3 become 8..11.
    for (int i : indices_) b.indices.push_back(base + i);
    b.boxes.push_back(box);
    b.all = Union(b.all, box);
    verts_.clear();
    indices_.clear();
}

// Commit goes first so that the piece still being gathered is sent too.
void Painter::Flush() {
    Commit();
    SendBatches();
}

void Painter::SendBatches() {
    auto clipTo = [&](bool on, const SDL_Rect& r) {
        // Compared with the clip the device was last given, so batches that share a clip cause no
        // extra call.
        if (on == sdlClipOn_ && (!on || SameRect(r, sdlClip_))) return;
        sdlClipOn_ = on;
        sdlClip_ = r;
        device_->SetClip(on ? &sdlClip_ : nullptr);
    };
    for (size_t i = 0; i < openBatches_; ++i) {
        Batch& b = batches_[i];
        clipTo(b.clipOn, b.clip);
        if (!device_->Geometry(b.tex, b.verts.data(), static_cast<int>(b.verts.size()), b.indices.data(),
                               static_cast<int>(b.indices.size()))) {
            // Static, so a device that fails on each frame logs once for the whole process.
            static bool warned = false;
            if (!warned) Log::Errorf("drawing geometry: {}", SDL_GetError());
            warned = true;
        }
        ++stats_.drawCalls;
        if (record_) record_->push_back({b.tex, b.verts, b.indices});
    }
    openBatches_ = 0;
    // Leaves the device with the painter's current clip, not that of the last batch.
    clipTo(clipOn_, clipRect_);
}

// The area that can show: the clip, or the whole output when there is none. False means the output
// has no size, and Patch then sends its shape uncut.
bool Painter::VisibleBounds(SDL_Rect& bounds) const {
    if (clipOn_) {
        bounds = clipRect_;
        return true;
    }
    bounds = {0, 0, 0, 0};
    device_->OutputSize(bounds.w, bounds.h);
    return bounds.w > 0 && bounds.h > 0;
}

namespace {
// Narrows [s0, s1] (and its texture range [u0, u1]) to where the screen coordinate, running
// from a at s0 to b at s1, stays within [lo, hi].
void ClipAxis(float a, float b, float lo, float hi, float& s0, float& s1, float& u0, float& u1) {
    // An edge that hardly moves along this axis gives nothing to divide by. Running from -100 to
    // 300 within [0, 200], t0 = 0.25 and t1 = 0.75, so both ranges shrink to their middle half.
    if (std::fabs(b - a) < 1e-3f) return;
    float t0 = (lo - a) / (b - a), t1 = (hi - a) / (b - a);
    // The coordinate may run downwards, as screen y does while t rises.
    if (t0 > t1) std::swap(t0, t1);
    t0 = std::max(t0, 0.f);
    t1 = std::min(t1, 1.f);
    // Nothing to cut when the edge is wholly inside, and no usable range when it is wholly
    // outside.
    if (t0 >= t1 || (t0 <= 0 && t1 >= 1)) return;
    const float ds = s1 - s0, du = u1 - u0;
    // s1 comes first because it is measured from the old s0; the same goes for u1 and u0.
    s1 = s0 + ds * t1;
    s0 = s0 + ds * t0;
    u1 = u0 + du * t1;
    u0 = u0 + du * t0;
}
}  // namespace

// Draws one rectangle of a quad: ps/pt bound it on the quad, us/ut within the texture range. The
// two differ for nine-slices, where the middle is stretched and the borders are not.
void Painter::Patch(const Vector2 c[4], const Uv& uv, float ps0, float pt0, float ps1, float pt1, float us0, float ut0,
                    float us1, float ut1, SDL_Color col) {
    if (Degenerate(ps0, ps1) || Degenerate(pt0, pt1)) return;
    // SDL's software rasteriser overflows on vertices far off screen and smears the shape back
    // into view: what cannot be seen is not sent, and a straight quad is cut to the view.
    if (SDL_Rect view{}; VisibleBounds(view)) {
        const SDL_FPoint p00 = ToSdl(Bilerp(c, ps0, pt0)), p01 = ToSdl(Bilerp(c, ps0, pt1));
        const SDL_FPoint p11 = ToSdl(Bilerp(c, ps1, pt1)), p10 = ToSdl(Bilerp(c, ps1, pt0));
        const float x0 = std::min({p00.x, p01.x, p11.x, p10.x}), x1 = std::max({p00.x, p01.x, p11.x, p10.x});
        const float y0 = std::min({p00.y, p01.y, p11.y, p10.y}), y1 = std::max({p00.y, p01.y, p11.y, p10.y});
        // Two pixels of margin keep the cut edges outside the view.
        const float left = static_cast<float>(view.x) - 2, right = static_cast<float>(view.x + view.w) + 2;
        const float top = static_cast<float>(view.y) - 2, bottom = static_cast<float>(view.y + view.h) + 2;
        if (x1 < left || x0 > right || y1 < top || y0 > bottom) return;
        auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
        // Only a quad parallel to the screen axes can be cut one axis at a time; a turned one that
        // reaches the view is not cut.
        if (near(p00.x, p01.x) && near(p10.x, p11.x) && near(p00.y, p10.y) && near(p01.y, p11.y)) {
            ClipAxis(p00.x, p10.x, left, right, ps0, ps1, us0, us1);
            ClipAxis(p00.y, p01.y, top, bottom, pt0, pt1, ut0, ut1);
        }
        // Its texture lookup overflows on big triangles too (a sea layer across the frame reads
        // outside its texture, or crashes): a large patch goes as a grid of small ones.
        if (fanQuads_) {
            const SDL_FPoint q00 = ToSdl(Bilerp(c, ps0, pt0)), q01 = ToSdl(Bilerp(c, ps0, pt1));
            const SDL_FPoint q11 = ToSdl(Bilerp(c, ps1, pt1)), q10 = ToSdl(Bilerp(c, ps1, pt0));
            const float w = std::max({q00.x, q01.x, q11.x, q10.x}) - std::min({q00.x, q01.x, q11.x, q10.x});
            const float h = std::max({q00.y, q01.y, q11.y, q10.y}) - std::min({q00.y, q01.y, q11.y, q10.y});
            // A patch 600 pixels wide gives ceil(600 / 256) = 3 columns; 64 caps the grid in each
            // direction.
            const int nx = std::min(static_cast<int>(std::ceil(w / kSoftwarePatch)), 64);
            const int ny = std::min(static_cast<int>(std::ceil(h / kSoftwarePatch)), 64);
            if (nx > 1 || ny > 1) {
                const int sx = std::max(nx, 1), sy = std::max(ny, 1);
                auto at = [](float a, float b, int i, int n) { return a + (b - a) * static_cast<float>(i) / static_cast<float>(n); };
                // Each cell goes through Patch again, so cells out of view are dropped and one
                // still too large is split further.
                for (int j = 0; j < sy; ++j)
                    for (int i = 0; i < sx; ++i)
                        Patch(c, uv, at(ps0, ps1, i, sx), at(pt0, pt1, j, sy), at(ps0, ps1, i + 1, sx), at(pt0, pt1, j + 1, sy),
                              at(us0, us1, i, sx), at(ut0, ut1, j, sy), at(us0, us1, i + 1, sx), at(ut0, ut1, j + 1, sy), col);
                return;
            }
        }
    }
    auto vert = [&](float ps, float pt, float us, float ut) { Vertex(c, uv, ps, pt, us, ut, col); };
    int base = static_cast<int>(verts_.size());
    vert(ps0, pt0, us0, ut0);
    vert(ps0, pt1, us0, ut1);
    vert(ps1, pt1, us1, ut1);
    vert(ps1, pt0, us1, ut0);
    // Normally u0 < u1 and v0 > v1, since t rises while v counts down the texture. Either order
    // reversed means a flip.
    bool mirrored = uv.u0 > uv.u1 || uv.v0 < uv.v1;
    if (!fanQuads_ || !mirrored) {
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        return;
    }
    // SDL's software renderer turns two-triangle rectangles into plain copies, which loses
    // flips and leaves the vertex tint on the texture; four triangles round a centre do not.
    vert((ps0 + ps1) / 2, (pt0 + pt1) / 2, (us0 + us1) / 2, (ut0 + ut1) / 2);
    // Vertex 4 is the centre; each triangle joins it to one edge of the rectangle.
    for (int i : {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}) indices_.push_back(base + i);
}

void Painter::Vertex(const Vector2 c[4], const Uv& uv, float s, float t, float us, float ut, SDL_Color col) {
    SDL_Vertex v;
    v.position = ToSdl(Bilerp(c, s, t));
    v.color = col;
    // us and ut are fractions of the sprite's own range, so a flip made by swapping its ends needs
    // nothing here.
    v.tex_coord = {uv.u0 + (uv.u1 - uv.u0) * us, uv.v0 + (uv.v1 - uv.v0) * ut};
    verts_.push_back(v);
}

// Draws a clockwise sector as triangles round the centre. SpriteQuad calls it with amount above 0
// and below 1. From the top with 0.5, a0 = 90 and aEnd = -90, and the corners at 45 and -45 lie
// between them: the angles 90, 45, -45, -90 make three triangles.
void Painter::Radial(const Vector2 c[4], const Uv& uv, int origin, float amount, SDL_Color col) {
    // Clockwise from the origin side: 0 bottom, 1 right, 2 top, 3 left.
    static const float kStart[4] = {-90, 0, 90, 180};
    // The double remainder also brings negative origins into 0..3: -1 becomes 3.
    float a0 = kStart[((origin % 4) + 4) % 4];
    float aEnd = a0 - 360.f * amount;
    std::vector<float> angles{a0};
    // Corners lie at 45 degrees plus multiples of 90, and this finds the first one below a0.
    // Without them a triangle would cut straight across the corner.
    float corner = std::floor((a0 - 45.f) / 90.f) * 90.f + 45.f;
    if (corner >= a0 - 1e-3f) corner -= 90.f;
    for (; corner > aEnd + 1e-3f; corner -= 90.f) angles.push_back(corner);
    angles.push_back(aEnd);

    auto vert = [&](float s, float t) { Vertex(c, uv, s, t, s, t, col); };
    int centre = static_cast<int>(verts_.size());
    vert(0.5f, 0.5f);
    for (float a : angles) {
        float dx = std::cos(a * Mathf::Deg2Rad), dy = std::sin(a * Mathf::Deg2Rad);
        // Dividing by the larger component moves the point from the circle out to the square's
        // edge: at 45 degrees both become 1, the corner itself.
        float m = std::max(std::fabs(dx), std::fabs(dy));
        vert(0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m);
    }
    for (size_t i = 1; i < angles.size(); ++i) {
        indices_.push_back(centre);
        indices_.push_back(centre + static_cast<int>(i));
        indices_.push_back(centre + static_cast<int>(i) + 1);
    }
}

// ---------------------------------------------------------------- items

void Painter::SetView(float scale, float x, float y, const SDL_Rect& frame) {
    // Pieces gathered so far were placed with the old view and are sent under the old clip, before
    // both change.
    Flush();
    scale_ = scale > 0 ? scale : 1;
    viewX_ = x;
    viewY_ = y;
    // The target row at the frame's lower edge: y = 20, height 1000 and scale 0.5 give 520.
    viewBottom_ = y + frameHeight_ * scale_;
    frame_ = frame;
    clipOn_ = frame_.w > 0 && frame_.h > 0;
    clipRect_ = frame_;
    // The device is told without comparing first, which brings it and the remembered clip into
    // step whatever was set on it before.
    sdlClipOn_ = clipOn_;
    sdlClip_ = clipRect_;
    device_->SetClip(clipOn_ ? &clipRect_ : nullptr);
}

// Sets the clip for the pieces that follow, from a logical rectangle; an empty one means no clip
// beyond the frame.
void Painter::SetClip(const Rect& clip) {
    bool on = clip.width > 0 && clip.height > 0;
    SDL_Rect r{};
    if (on) {
        // Logical y points up and target y down, so the upper left corner comes from yMax.
        SDL_FPoint lo = ToSdl({clip.x, clip.yMax()}), hi = ToSdl({clip.xMax(), clip.y});
        // Rounded outwards to keep partly covered pixels: 10.3 to 20.1 becomes x = 10 and w = 11.
        r.x = static_cast<int>(std::floor(lo.x));
        r.y = static_cast<int>(std::floor(lo.y));
        r.w = static_cast<int>(std::ceil(hi.x)) - r.x;
        r.h = static_cast<int>(std::ceil(hi.y)) - r.y;
    }
    // Never past the frame: on the window that is the letterbox bars.
    if (frame_.w > 0 && frame_.h > 0) {
        if (!on) r = frame_;
        else if (!SDL_IntersectRect(&r, &frame_, &r)) r = {frame_.x, frame_.y, 0, 0};
        on = true;
    }
    // Batches carry their clip: it reaches SDL when they are sent.
    Commit();
    clipOn_ = on;
    clipRect_ = on ? r : SDL_Rect{};
}

void Painter::Draw(const RenderList& list) {
    LoadMissing(list);
    for (const auto& item : list.items) DrawItem(item);
    // Back to the frame's clip, so the flush leaves the device with that and not with the last
    // item's.
    SetClip({});
    Flush();
}

void Painter::DrawItem(const RenderItem& item) {
    SetClip(item.clip);
    switch (item.kind) {
        case RenderItem::Kind::Quad: QuadItem(item.quad); break;
        case RenderItem::Kind::Text: TextRun(item.text); break;
        case RenderItem::Kind::Line: Line(item.line); break;
    }
    // Ends the piece with the item, so each box Commit compares covers no more than one item.
    Commit();
}

void Painter::QuadItem(const DrawQuad& q) {
    if (q.color.a <= 0) return;
    if (!q.sprite) {
        // The white cell shares a page with text, so plain quads can join a batch with runs drawn
        // from that page.
        SpriteQuad(q, WhiteTex(), WhiteUv(), SdlColor(q.color), nullptr, {});
        return;
    }
    const Sprite& sp = *q.sprite;
    const Tex* t = sp.missing ? nullptr : Image(sp.texture);
    if (!t) {
        Placeholder(q);
        return;
    }
    Rect r = sp.rect;
    // A sprite without a rectangle means the whole texture.
    if (r.width <= 0 || r.height <= 0) r = {0, 0, static_cast<float>(t->w), static_cast<float>(t->h)};
    // Sprite rectangles count y from the bottom, textures from the top: rows 0 to 64 of a 256 high
    // texture give v0 = 1 and v1 = 0.75.
    Uv uv{r.x / t->w, r.xMax() / t->w, 1 - r.y / t->h, 1 - r.yMax() / t->h};
    SpriteQuad(q, t->tex, uv, SdlColor(q.color), q.sliced ? sp.border : nullptr, {r.width, r.height});
}

void Painter::SpriteQuad(const DrawQuad& q, DeviceTexture* tex, Uv uv, SDL_Color col, const float* borderPx, Vector2 spritePx) {
    Use(tex);
    // Flips swap the ends of the texture range while the corners stay, so the fill directions
    // below still refer to the quad as seen.
    if (q.flipX) std::swap(uv.u0, uv.u1);
    if (q.flipY) std::swap(uv.v0, uv.v1);
    const Vector2* c = q.corners;
    if (q.fill != FillMethod::None) {
        float a = Mathf::Clamp01(q.fillAmount);
        if (a <= 0) return;
        bool fromEnd = q.fillOrigin == 1;
        switch (q.fill) {
            case FillMethod::Horizontal: {
                // An amount of 0.3 covers 0 to 0.3, or 0.7 to 1 from the far end. Quad and texture
                // get the same range, so the image is uncovered, not squeezed.
                float s0 = fromEnd ? 1 - a : 0, s1 = fromEnd ? 1 : a;
                Patch(c, uv, s0, 0, s1, 1, s0, 0, s1, 1, col);
                return;
            }
            case FillMethod::Vertical: {
                float t0 = fromEnd ? 1 - a : 0, t1 = fromEnd ? 1 : a;
                Patch(c, uv, 0, t0, 1, t1, 0, t0, 1, t1, col);
                return;
            }
            case FillMethod::Radial360:
                // A full circle is the whole quad, and goes on to be drawn plain or nine-sliced.
                if (a >= 1) break;
                Radial(c, uv, q.fillOrigin, a, col);
                return;
            case FillMethod::None: break;
        }
    }
    bool sliced = borderPx && spritePx.x > 0 && spritePx.y > 0 &&
                  (borderPx[0] > 0 || borderPx[1] > 0 || borderPx[2] > 0 || borderPx[3] > 0);
    if (!sliced) {
        Patch(c, uv, 0, 0, 1, 1, 0, 0, 1, 1, col);
        return;
    }
    // Nine-slice: the borders keep their pixel size (shrunk together when the quad is smaller).
    float w = Vector2::Distance(c[0], c[3]), h = Vector2::Distance(c[0], c[1]);
    if (w <= 0 || h <= 0) return;
    float L = borderPx[0], B = borderPx[1], R = borderPx[2], T = borderPx[3];
    // The flip already reversed the texture range, so the border widths have to change sides with
    // it.
    if (q.flipX) std::swap(L, R);
    if (q.flipY) std::swap(B, T);
    // Borders of 30 and 30 on a quad 40 wide are scaled by 2/3 to 20 each; the middle column is
    // then empty and Patch skips it.
    float kx = L + R > w ? w / (L + R) : 1, ky = B + T > h ? h / (B + T) : 1;
    float ps[4] = {0, L * kx / w, 1 - R * kx / w, 1}, pt[4] = {0, B * ky / h, 1 - T * ky / h, 1};
    // Texture borders are not shrunk by kx, so a squeezed border still shows all its texels; the
    // limits keep them within the sprite.
    float us[4] = {0, std::min(L / spritePx.x, 1.f), std::max(1 - R / spritePx.x, 0.f), 1};
    float ut[4] = {0, std::min(B / spritePx.y, 1.f), std::max(1 - T / spritePx.y, 0.f), 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) Patch(c, uv, ps[i], pt[j], ps[i + 1], pt[j + 1], us[i], ut[j], us[i + 1], ut[j + 1], col);
}

void Painter::Placeholder(const DrawQuad& q) {
    ++stats_.placeholders;
    const Sprite& sp = *q.sprite;
    const std::string& name = sp.name.empty() ? sp.texture : sp.name;
    Color tint = PlaceholderColor(name);
    Color col{tint.r * q.color.r, tint.g * q.color.g, tint.b * q.color.b, q.color.a};
    if (placeholder_.tex) {
        const float border[4] = {kPlaceholderBorder, kPlaceholderBorder, kPlaceholderBorder, kPlaceholderBorder};
        DrawQuad plain = q;
        // The tile ignores flips, which its art does not need.
        plain.flipX = plain.flipY = false;
        SpriteQuad(plain, placeholder_.tex, {}, SdlColor(col), border, {kPlaceholderSize, kPlaceholderSize});
    }

    // The name, centred, so a screen reads before its art exists: shrunk to the tile's width,
    // and cut to its first characters only when even the smallest size is too wide.
    float w = Vector2::Distance(q.corners[0], q.corners[3]), h = Vector2::Distance(q.corners[0], q.corners[1]);
    // The shorter side sets the size: 100 by 200 gives 38, while 25 gives 9, then 8, which is too
    // small for a label.
    int size = static_cast<int>(std::min(w, h) * 0.38f);
    size = std::min(size, 64) & ~1;  // even sizes only: fewer cached runs while a quad scales
    if (size < 10 || name.empty()) return;
    auto fitted = [&](const std::string& label) -> const TextEntry* {
        const TextEntry* e = TextTexture("default", TextSize(size), label);
        if (!e || static_cast<float>(e->rect.w) <= w * scale_ * 0.9f) return e;
        // Scales the size by the width available over the width measured, taking nine tenths of
        // the quad. At size 38, a label 180 wide on a quad 100 wide gives 38 * 90 / 180 = 19, then
        // 18.
        int smaller = static_cast<int>(static_cast<float>(size) * w * scale_ * 0.9f / static_cast<float>(e->rect.w)) & ~1;
        return smaller < 10 ? nullptr : TextTexture("default", TextSize(smaller), label);
    };
    // The byte length is at least the number of code points, so this first label is not shortened.
    const TextEntry* e = fitted(ShortLabel(name, name.size()));
    if (!e) e = fitted(ShortLabel(name, 6));
    if (!e) return;
    Vector2 centre = (q.corners[0] + q.corners[1] + q.corners[2] + q.corners[3]) * 0.25f;
    float x0 = std::round(viewX_ + centre.x * scale_ - static_cast<float>(e->rect.w) * 0.5f);
    float top = BottomPx() - std::round(centre.y * scale_ + static_cast<float>(e->rect.h) * 0.5f);
    PixelQuad(*e, x0, top, SdlColor({0.08f, 0.08f, 0.1f, 0.85f * q.color.a}));
}

// Text is rasterised at the size it lands on the target, so it stays crisp when the frame
// is drawn smaller than its logical size.
int Painter::TextSize(int logicalSize) const {
    // The same range that FontLibrary::Get clamps to, so the cache key names the size the run is
    // really rendered at.
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(logicalSize) * scale_)), 1, 512);
}

// Adds the vertices itself instead of going through Patch, so the quad is exactly as many target
// pixels as the run has. Callers pass whole pixel positions, which nearest filtering relies on.
// Here v0 is the top edge.
void Painter::PixelQuad(const TextEntry& e, float x, float top, SDL_Color col) {
    const float fw = static_cast<float>(e.rect.w), fh = static_cast<float>(e.rect.h);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (e.own) {
        Use(e.own);
    } else {
        Use(textPages_[static_cast<size_t>(e.page)].tex);
        // Whole texels of a power-of-two page: exact in floats, so nearest reads the run 1:1.
        const float pw = static_cast<float>(pageW_), ph = static_cast<float>(pageH_);
        u0 = static_cast<float>(e.rect.x) / pw;
        u1 = static_cast<float>(e.rect.x + e.rect.w) / pw;
        v0 = static_cast<float>(e.rect.y) / ph;
        v1 = static_cast<float>(e.rect.y + e.rect.h) / ph;
    }
    const SDL_FPoint pos[4] = {{x, top + fh}, {x, top}, {x + fw, top}, {x + fw, top + fh}};
    const SDL_FPoint uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    int base = static_cast<int>(verts_.size());
    for (int i = 0; i < 4; ++i) verts_.push_back({pos[i], col, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Painter::TextRun(const DrawTextRun& t) {
    if (t.utf8.empty() || t.color.a <= 0) return;
    const TextEntry* e = TextTexture(t.font, TextSize(std::clamp(t.size, 1, 512)), t.utf8);
    if (!e) return;
    float x0 = std::round(viewX_ + t.baseline.x * scale_);
    // The baseline is rounded before the whole-pixel ascent is taken off, so runs of different
    // fonts on one baseline stay level.
    float top = BottomPx() - std::round(t.baseline.y * scale_) - static_cast<float>(e->ascent);
    PixelQuad(*e, x0, top, SdlColor(t.color));
}

void Painter::Line(const DrawLine& l) {
    if (l.width <= 0 || l.color.a <= 0) return;
    std::vector<Vector2> pts;
    pts.reserve(l.points.size());
    // Repeated points are dropped because normal would divide by a length of zero.
    for (auto& p : l.points)
        if (pts.empty() || Vector2::Distance(pts.back(), p) > 1e-4f) pts.push_back(p);
    if (pts.size() < 2) return;
    auto normal = [](Vector2 a, Vector2 b) {
        Vector2 d = b - a;
        float m = d.magnitude();
        return Vector2{-d.y / m, d.x / m};
    };
    // Mitred joins, capped so a sharp turn does not shoot a spike out.
    std::vector<Vector2> offs(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) offs[i] = normal(pts[0], pts[1]);
        else if (i + 1 == pts.size()) offs[i] = normal(pts[i - 1], pts[i]);
        else {
            Vector2 n1 = normal(pts[i - 1], pts[i]), n2 = normal(pts[i], pts[i + 1]);
            Vector2 m = n1 + n2;
            float len = m.magnitude();
            // The path turns straight back and the two normals cancel out, leaving no direction
            // for a mitre.
            if (len < 1e-4f) { offs[i] = n1; continue; }
            m = m / len;
            // The offset grows by 1 / cosHalf so that both edges keep their distance: about 1.41
            // for a right angle. The floor of 0.25 limits it to 4 half-widths.
            float cosHalf = std::max(m.x * n1.x + m.y * n1.y, 0.25f);
            offs[i] = m / cosHalf;
        }
    }
    Use(WhiteTex());
    const Uv white = WhiteUv();
    // Every vertex reads the same point in the white cell, so the line shows its colour alone.
    const SDL_FPoint texel{(white.u0 + white.u1) / 2, (white.v0 + white.v1) / 2};
    SDL_Color col = SdlColor(l.color);
    float half = l.width * 0.5f;
    int base = static_cast<int>(verts_.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        for (float side : {1.f, -1.f}) {
            SDL_Vertex v;
            v.position = ToSdl(pts[i] + offs[i] * (half * side));
            v.color = col;
            v.tex_coord = texel;
            verts_.push_back(v);
        }
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        int a = base + static_cast<int>(i) * 2;
        // Each point added two vertices, one on either side, so a segment's quad is a, a+1 at its
        // start and a+2, a+3 at its end. Neighbouring segments share the pair between them, which
        // leaves no gap at a joint.
        for (int k : {0, 1, 3, 0, 3, 2}) indices_.push_back(a + k);
    }
}

}  // namespace engine::sdl
