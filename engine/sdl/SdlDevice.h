#pragma once
// Internal to engine/sdl: where the painter's textures and triangles go. Either an SDL
// renderer (GL on a graphics card) or the software rasteriser drawing into memory, for
// machines whose only GL would itself run on the CPU.
#include <SDL.h>

#include <string>

#include "engine/sdl/Raster.h"

namespace engine::sdl {

// A texture made by a Device; only that device reads or frees it.
struct DeviceTexture {
    SDL_Texture* sdl = nullptr;
    raster::Texture* soft = nullptr;
    int w = 0, h = 0;
    bool argb = false;  // how Update's pixels are laid out
};

class Device {
public:
    virtual ~Device() = default;
    // SDL's own software renderer, whose rasteriser the painter works around.
    virtual bool SdlSoftware() const { return false; }
    virtual void MaxTextureSize(int& w, int& h) const = 0;
    // `argb`: 0xAARRGGBB words (text), else R, G, B, A bytes. Made with `pixels` (`pitch` in
    // bytes) where given; without them its pixels are undefined.
    virtual DeviceTexture* Create(int w, int h, bool argb, bool linear, const void* pixels = nullptr, int pitch = 0) = 0;
    // Null: `SDL_GetError()` says why.
    virtual DeviceTexture* FromSurface(SDL_Surface* s, bool linear) = 0;
    virtual bool Update(DeviceTexture* t, const SDL_Rect* rect, const void* pixels, int pitch) = 0;
    virtual void Destroy(DeviceTexture* t) = 0;
    virtual void SetClip(const SDL_Rect* clip) = 0;
    virtual bool Geometry(const DeviceTexture* t, const SDL_Vertex* verts, int vertCount, const int* indices, int indexCount) = 0;
    // The pixels drawn into now.
    virtual void OutputSize(int& w, int& h) const = 0;
};

class RendererDevice final : public Device {
public:
    explicit RendererDevice(SDL_Renderer* renderer);
    bool SdlSoftware() const override { return software_; }
    void MaxTextureSize(int& w, int& h) const override;
    DeviceTexture* Create(int w, int h, bool argb, bool linear, const void* pixels = nullptr, int pitch = 0) override;
    DeviceTexture* FromSurface(SDL_Surface* s, bool linear) override;
    bool Update(DeviceTexture* t, const SDL_Rect* rect, const void* pixels, int pitch) override;
    void Destroy(DeviceTexture* t) override;
    void SetClip(const SDL_Rect* clip) override;
    bool Geometry(const DeviceTexture* t, const SDL_Vertex* verts, int vertCount, const int* indices, int indexCount) override;
    void OutputSize(int& w, int& h) const override;

private:
    SDL_Renderer* renderer_;
    bool software_ = false;
    int maxW_ = 8192, maxH_ = 8192;
};

// Textures live in memory; triangles are queued on the rasteriser, which draws them into its
// target when asked to finish.
class RasterDevice final : public Device {
public:
    explicit RasterDevice(raster::Raster& raster) : raster_(raster) {}
    void MaxTextureSize(int& w, int& h) const override { w = h = 8192; }
    DeviceTexture* Create(int w, int h, bool argb, bool linear, const void* pixels = nullptr, int pitch = 0) override;
    DeviceTexture* FromSurface(SDL_Surface* s, bool linear) override;
    bool Update(DeviceTexture* t, const SDL_Rect* rect, const void* pixels, int pitch) override;
    void Destroy(DeviceTexture* t) override;
    void SetClip(const SDL_Rect* clip) override;
    bool Geometry(const DeviceTexture* t, const SDL_Vertex* verts, int vertCount, const int* indices, int indexCount) override;
    void OutputSize(int& w, int& h) const override;

private:
    raster::Raster& raster_;
};

}  // namespace engine::sdl
