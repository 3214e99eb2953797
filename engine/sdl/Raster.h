#pragma once
// A software rasteriser for machines without a GPU: textured, tinted triangles blended into a
// 32-bit target, drawn by a few threads each owning bands of rows. No SDL in here: the window
// hands it the pixels of its surface.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::sdl::raster {

// Laid out like SDL_Vertex, so the painter's batches pass through unchanged.
struct Vertex {
    float x, y;            // target pixels, y down
    uint8_t r, g, b, a;    // tint, straight alpha
    float u, v;            // 0..1 across the texture
};

// How the bytes handed to UpdateTexture are laid out.
enum class Layout : uint8_t {
    Rgba,  // bytes R, G, B, A (SDL_PIXELFORMAT_ABGR8888 on little-endian)
    Argb,  // one uint32 0xAARRGGBB a pixel (SDL_PIXELFORMAT_ARGB8888)
};

struct Texture;  // owned by the Raster that made it

struct ClipRect { int x, y, w, h; };

// Draws in submission order as the GL renderer does with straight-alpha blending:
//   src = texel * tint / 255 (tint alone without a texture), barycentric across the triangle;
//   dst.rgb = src.rgb * src.a + dst.rgb * (1 - src.a); dst.a = src.a + dst.a * (1 - src.a).
// Pixel centres at (x + 0.5, y + 0.5); a top-left fill rule, so two triangles sharing an edge
// cover each pixel once. Linear textures filter bilinearly between texel centres with the edge
// clamped; nearest ones take the texel under the sample.
class Raster {
public:
    // threads <= 0: one per core, at most 8.
    explicit Raster(int threads = 0);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    // Pixels start transparent black. Null for a size that is not positive or too large.
    Texture* CreateTexture(int w, int h, bool linear);
    // Made with these pixels (`pitch` in bytes), which spares clearing it first.
    Texture* CreateTexture(int w, int h, bool linear, const void* pixels, int pitch, Layout layout);
    // Replaces the rectangle (x, y, w, h) of the texture; `pitch` is in bytes. Draws already
    // submitted see the old pixels. Out-of-range rectangles are cut to the texture.
    void UpdateTexture(Texture* t, int x, int y, int w, int h, const void* pixels, int pitch, Layout layout);
    void DestroyTexture(Texture* t);  // draws already submitted still see it
    static void TextureSize(const Texture* t, int& w, int& h);
    static size_t TextureBytes(const Texture* t);

    // The target: 0xAARRGGBB pixels (SDL_PIXELFORMAT_ARGB8888 / RGB888), `pitch` in bytes.
    // Finishes what was submitted for the previous one.
    void SetTarget(uint32_t* pixels, int w, int h, int pitch);
    int width() const;
    int height() const;

    // Null: the whole target. Applies to draws submitted after it.
    void SetClip(const ClipRect* clip);
    // Fills the whole target (clip ignored), as SDL_RenderClear does.
    void Clear(uint32_t argb);
    // Triangles (three indices each) of `verts`, textured by `tex` (null: the tint alone).
    // Copied: the caller may reuse its arrays. Indices out of range drop their triangle.
    void Geometry(const Texture* tex, const Vertex* verts, int vertCount, const int* indices, int indexCount);

    // Returns when everything submitted is in the target.
    void Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl::raster
