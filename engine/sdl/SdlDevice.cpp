/*
 * Two implementations of one drawing device: RendererDevice forwards to an SDL_Renderer,
 * RasterDevice to the software rasteriser. Both hand out heap-allocated DeviceTexture records
 * holding the size, the pixel order and one backend texture, `sdl` or `soft`. A record must
 * therefore go back to the device that made it, whose Destroy frees both the backend texture and
 * the record. Creation failures return null with the reason left in SDL's error string.
 */
#include "engine/sdl/SdlDevice.h"

#include <algorithm>
#include <cstddef>

#include "engine/Log.h"

namespace engine::sdl {

// ---------------------------------------------------------------- SDL renderer

RendererDevice::RendererDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    // Zeroed, so a failed query leaves the flags at 0 and the device counts as not software. The
    // size limits keep their initial values then, and also when the driver reports a width of 0.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
        maxW_ = info.max_texture_width;
        maxH_ = info.max_texture_height;
    }
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Covers geometry drawn without a texture; textured draws use the blend mode set on the
    // texture in Wrap.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RendererDevice::MaxTextureSize(int& w, int& h) const {
    w = maxW_;
    h = maxH_;
}

namespace {
// Takes ownership of the SDL texture. Null passes straight through, so callers can wrap a creation
// call without checking it first.
DeviceTexture* Wrap(SDL_Texture* tex, bool argb, bool linear) {
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    auto* t = new DeviceTexture;
    t->sdl = tex;
    t->argb = argb;
    SDL_QueryTexture(tex, nullptr, nullptr, &t->w, &t->h);
    return t;
}
}  // namespace

// The format chosen here fixes the layout that later Update calls must supply, as
// SDL_UpdateTexture does no conversion.
DeviceTexture* RendererDevice::Create(int w, int h, bool argb, bool linear, const void* pixels, int pitch) {
    DeviceTexture* t = Wrap(SDL_CreateTexture(renderer_, argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888,
                                              SDL_TEXTUREACCESS_STATIC, w, h),
                            argb, linear);
    if (t && pixels) Update(t, nullptr, pixels, pitch);
    return t;
}

DeviceTexture* RendererDevice::FromSurface(SDL_Surface* s, bool linear) {
    return Wrap(SDL_CreateTextureFromSurface(renderer_, s), false, linear);
}

// A null rect means the whole texture. With a rect, `pixels` points at the first pixel of that
// rectangle, not of a full image.
bool RendererDevice::Update(DeviceTexture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    return t && t->sdl && SDL_UpdateTexture(t->sdl, rect, pixels, pitch) == 0;
}

void RendererDevice::Destroy(DeviceTexture* t) {
    if (!t) return;
    if (t->sdl) SDL_DestroyTexture(t->sdl);
    delete t;
}

void RendererDevice::SetClip(const SDL_Rect* clip) { SDL_RenderSetClipRect(renderer_, clip); }

bool RendererDevice::Geometry(const DeviceTexture* t, const SDL_Vertex* verts, int vertCount, const int* indices, int indexCount) {
    return SDL_RenderGeometry(renderer_, t ? t->sdl : nullptr, verts, vertCount, indices, indexCount) == 0;
}

void RendererDevice::OutputSize(int& w, int& h) const {
    // Cleared first, so a failed query reports 0 by 0 rather than leaving the caller's values.
    w = h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
}

// ---------------------------------------------------------------- software rasteriser

static_assert(sizeof(raster::Vertex) == sizeof(SDL_Vertex) && offsetof(raster::Vertex, u) == offsetof(SDL_Vertex, tex_coord) &&
                  offsetof(raster::Vertex, r) == offsetof(SDL_Vertex, color),
              "the rasteriser reads SDL's vertices as they are");

// Made with its pixels when given: the rasteriser then skips clearing it first.
DeviceTexture* RasterDevice::Create(int w, int h, bool argb, bool linear, const void* pixels, int pitch) {
    const raster::Layout layout = argb ? raster::Layout::Argb : raster::Layout::Rgba;
    raster::Texture* tex = pixels ? raster_.CreateTexture(w, h, linear, pixels, pitch, layout) : raster_.CreateTexture(w, h, linear);
    if (!tex) {
        // The rasteriser only returns null, so the reason is put where SDL_GetError finds it, as
        // with the other device.
        SDL_SetError("a %dx%d texture is out of range", w, h);
        return nullptr;
    }
    auto* t = new DeviceTexture;
    t->soft = tex;
    t->w = w;
    t->h = h;
    t->argb = argb;
    return t;
}

DeviceTexture* RasterDevice::FromSurface(SDL_Surface* s, bool linear) {
    if (!s) {
        SDL_SetError("no surface");
        return nullptr;
    }
    // The Rgba layout needs R, G, B, A bytes, so a surface in another format is converted into a
    // temporary one.
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_ABGR8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return nullptr;
    const bool locked = SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) == 0;
    DeviceTexture* t = Create(rgba->w, rgba->h, false, linear, rgba->pixels, rgba->pitch);
    if (locked) SDL_UnlockSurface(rgba);
    // Only the temporary is freed; the caller keeps its own surface. This relies on Create being
    // done with the pixels when it returns.
    if (rgba != s) SDL_FreeSurface(rgba);
    return t;
}

bool RasterDevice::Update(DeviceTexture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    if (!t || !t->soft || !pixels) return false;
    // Stands in for a null rect, which the rasteriser's call has no form for.
    const SDL_Rect all{0, 0, t->w, t->h};
    const SDL_Rect& r = rect ? *rect : all;
    raster_.UpdateTexture(t->soft, r.x, r.y, r.w, r.h, pixels, pitch, t->argb ? raster::Layout::Argb : raster::Layout::Rgba);
    return true;
}

void RasterDevice::Destroy(DeviceTexture* t) {
    if (!t) return;
    if (t->soft) raster_.DestroyTexture(t->soft);
    delete t;
}

void RasterDevice::SetClip(const SDL_Rect* clip) {
    if (!clip) {
        raster_.SetClip(nullptr);
        return;
    }
    // Copied field by field because the rasteriser has its own rectangle type and knows nothing of
    // SDL's.
    const raster::ClipRect c{clip->x, clip->y, clip->w, clip->h};
    raster_.SetClip(&c);
}

bool RasterDevice::Geometry(const DeviceTexture* t, const SDL_Vertex* verts, int vertCount, const int* indices, int indexCount) {
    // The cast rests on the static_assert above: same size, with colour and texture coordinates at
    // the same offsets.
    raster_.Geometry(t ? t->soft : nullptr, reinterpret_cast<const raster::Vertex*>(verts), vertCount, indices, indexCount);
    return true;
}

void RasterDevice::OutputSize(int& w, int& h) const {
    // The size of the target last given to the rasteriser, not a query to SDL.
    w = raster_.width();
    h = raster_.height();
}

}  // namespace engine::sdl
