#pragma once
// Internal to engine/sdl: includes SDL.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Render.h"
#include "engine/sdl/SdlDevice.h"
#include "engine/sdl/SdlFonts.h"

namespace engine::sdl {

struct PainterStats {
    int64_t textRenders = 0;   // runs rasterised by SDL_ttf
    int64_t textHits = 0;      // runs drawn from the cache
    int64_t imageLoads = 0;    // PNG files read (a page read again after it was dropped counts again)
    int64_t imageDrops = 0;    // pages dropped to stay within the image budget
    size_t imageBytes = 0;     // pixels of the pages held now
    int64_t placeholders = 0;  // quads drawn as placeholders
    int64_t drawCalls = 0;     // geometry batches sent to SDL
    size_t textEntries = 0;
    size_t textBytes = 0;      // text atlas pages and runs too big for one
    size_t textPages = 0;
    int64_t textPageDrops = 0; // pages emptied to make room
};

// Every batch sent to SDL, for benchmarks that replay a frame's geometry elsewhere.
struct DrawnBatch {
    const DeviceTexture* texture = nullptr;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
};

struct PageDecode;  // a page decoding on a thread of its own

// The placeholder colour of a sprite without art: stable per name.
Color PlaceholderColor(const std::string& name);

// Draws render lists into the renderer's current target. The list is in logical units, y-up,
// in a frame `frameHeight` tall; SetView maps that frame onto the target's pixels (y-down).
class Painter {
public:
    Painter(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
    Painter(std::unique_ptr<Device> device, std::shared_ptr<FontLibrary> fonts);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void SetFrameHeight(float h) {
        frameHeight_ = h;
        viewBottom_ = viewY_ + h * scale_;
    }
    // The logical frame lands at (x, y) in target pixels, `scale` target pixels a logical unit;
    // nothing is drawn outside it. Also drops any clip left from before.
    void SetView(float scale, float x, float y, const SDL_Rect& frame);
    // Marks the start of a frame: pages drawn in this frame or the last one are never dropped.
    void NewFrame() { ++frameNo_; }
    // See PrefetchPages (SdlPrefetch.h): the next painter made takes what it started.
    // Reads the pages a list needs that are not held yet, several at once, then draws it.
    void Draw(const RenderList& list);
    void DrawItem(const RenderItem& item);
    void Flush();

    // A texture made in memory (rows top-down, RGBA bytes), found like a PNG under `texture`.
    bool AddTexture(const std::string& texture, int w, int h, const std::vector<uint8_t>& rgba);
    const PainterStats& stats() const { return stats_; }
    void SetTextCacheLimits(size_t maxEntries, size_t maxBytes);
    // Pages read from files are held up to this many bytes of pixels; past it the least
    // recently drawn ones go (read again when next drawn). Textures made in memory stay.
    void SetImageBudget(size_t bytes);
    static constexpr size_t kDefaultImageBudget = 32u << 20;
    // Text runs share pages this big; a run that does not fit one gets a texture of its own.
    static constexpr int kTextPageW = 1024, kTextPageH = 512;
    // Batches sent from now on are also copied here (null: stop).
    void Record(std::vector<DrawnBatch>* out) { record_ = out; }

private:
    void DropTextures();

    // `file`: read from a PNG, so it may be dropped and read again.
    struct Tex { DeviceTexture* tex = nullptr; int w = 0, h = 0; size_t bytes = 0; uint64_t lastFrame = 0; bool file = false; };
    // Texture coordinates at the quad's left/right (u0, u1) and bottom/top (v0, v1) edges.
    struct Uv { float u0 = 0, u1 = 1, v0 = 1, v1 = 0; };
    // A rasterised run: a rectangle of a text page, or (too big for one) a texture of its own.
    struct TextEntry {
        std::string key;
        int page = -1;
        SDL_Rect rect{};
        DeviceTexture* own = nullptr;
        int ascent = 0;
        size_t bytes = 0;  // of its own texture
        bool drawable = false;
    };
    // Rows of runs filled left to right; a page that is full is emptied whole.
    struct TextPage {
        DeviceTexture* tex = nullptr;
        struct Shelf { int y, h, x; };
        std::vector<Shelf> shelves;
        int top = 0;  // rows below this are shelves
        uint64_t lastFrame = 0;
    };
    // Consecutive draws of one texture and clip, sent to SDL in one call.
    struct Batch {
        DeviceTexture* tex = nullptr;
        bool clipOn = false;
        SDL_Rect clip{};
        std::vector<SDL_Vertex> verts;
        std::vector<int> indices;
        std::vector<SDL_FRect> boxes;  // target-pixel bounds of each piece in it
        SDL_FRect all{};               // and of them all
    };

    const Tex* Image(const std::string& texture);
    // Uploads `texture` from a decode Prefetch started, waiting for it; false: none was.
    bool TakePrefetched(const std::string& texture);
    void LoadMissing(const RenderList& list);
    // Turns a decoded image into the texture of `texture` and frees it; null: it did not
    // load, for `error`.
    void Upload(const std::string& texture, SDL_Surface* surface, const std::string& file, const std::string& error);
    // Drops least recently drawn pages, none drawn this frame or the last, until `incoming`
    // more bytes fit the budget.
    void MakeRoom(size_t incoming);
    const TextEntry* TextTexture(const std::string& font, int size, const std::string& utf8);
    void EvictText();
    bool NewTextPage();
    // A free w x h place on a text page, emptying the least recently drawn page when all
    // are full; false when no page can hold it.
    bool PlaceText(int w, int h, int& page, SDL_Rect& at);
    void EmptyTextPage(int page);
    size_t MaxTextPages() const;

    void QuadItem(const DrawQuad& q);
    void SpriteQuad(const DrawQuad& q, DeviceTexture* tex, Uv uv, SDL_Color c, const float* borderPx, Vector2 spritePx);
    void Placeholder(const DrawQuad& q);
    void TextRun(const DrawTextRun& t);
    void Line(const DrawLine& l);
    void SetClip(const Rect& clip);
    // A text run drawn unscaled with its top-left at whole target pixels (x, top).
    void PixelQuad(const TextEntry& e, float x, float top, SDL_Color col);
    int TextSize(int logicalSize) const;

    // Geometry of one piece of an item goes to `verts_` / `indices_`, then Commit files it
    // into a batch: the last one with its texture and clip when the piece overlaps nothing
    // drawn after that batch, else a new one. So what lies on top stays on top.
    void Use(DeviceTexture* tex);
    void Commit();
    // Sends every batch to SDL, in order.
    void SendBatches();
    // The part [ps0, ps1] x [pt0, pt1] of the quad `c`, textured with the part
    // [us0, us1] x [ut0, ut1] of `uv` (all in 0..1 across the quad).
    void Patch(const Vector2 c[4], const Uv& uv, float ps0, float pt0, float ps1, float pt1,
               float us0, float ut0, float us1, float ut1, SDL_Color col);
    void Radial(const Vector2 c[4], const Uv& uv, int origin, float amount, SDL_Color col);
    // One vertex at (s, t) across the quad `c`, sampling the texture at (us, ut) of `uv`.
    void Vertex(const Vector2 c[4], const Uv& uv, float s, float t, float us, float ut, SDL_Color col);
    // The part of the target that can show: the clip, else the whole output.
    bool VisibleBounds(SDL_Rect& bounds) const;
    SDL_FPoint ToSdl(Vector2 p) const { return {viewX_ + p.x * scale_, viewBottom_ - p.y * scale_}; }
    // Whole target rows: the frame's bottom edge, and a logical height above it.
    float BottomPx() const { return std::round(viewBottom_); }
    // The white cell of the first text page: solid quads and lines are drawn with it. Not by
    // SDL's software renderer, whose blending of a tinted texture rounds otherwise than its fill.
    DeviceTexture* WhiteTex() const { return fanQuads_ || textPages_.empty() ? nullptr : textPages_[0].tex; }
    Uv WhiteUv() const;

    std::unique_ptr<Device> device_;
    std::shared_ptr<FontLibrary> fonts_;
    float frameHeight_ = 2340;
    float scale_ = 1, viewX_ = 0, viewY_ = 0, viewBottom_ = 2340;
    SDL_Rect frame_{0, 0, 0, 0};  // empty: no bound but the target's
    std::unordered_map<std::string, Tex> images_;
    std::unordered_map<std::string, std::unique_ptr<PageDecode>> prefetched_;
    std::list<TextEntry> lru_;
    std::unordered_map<std::string, std::list<TextEntry>::iterator> textIndex_;
    std::vector<TextPage> textPages_;
    int pageW_ = kTextPageW, pageH_ = kTextPageH;
    size_t textBytes_ = 0, maxTextEntries_ = 512, maxTextBytes_ = 16u << 20;
    uint64_t frameNo_ = 1;
    size_t imageBudget_ = kDefaultImageBudget;
    std::unordered_map<std::string, bool> textWarned_;
    std::string keyScratch_;
    Tex placeholder_;
    int maxTexW_ = 8192, maxTexH_ = 8192;
    bool fanQuads_ = false;  // the software renderer (see Patch)
    DeviceTexture* pieceTex_ = nullptr;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    size_t openBatches_ = 0;  // batches_[0, openBatches_) wait to be sent
    bool clipOn_ = false;
    SDL_Rect clipRect_{};
    bool sdlClipOn_ = false;  // what SDL was last told
    SDL_Rect sdlClip_{};
    std::vector<DrawnBatch>* record_ = nullptr;
    PainterStats stats_;
};

}  // namespace engine::sdl
