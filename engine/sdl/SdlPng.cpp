/*
 * Loads an image with SDL_image, converts it to 32-bit RGBA and collects its distinct pixel
 * values, alpha included, in a set; a failed load or conversion leaves loaded false and puts SDL's
 * message in error.
 */
#include "engine/sdl/SdlPng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <unordered_set>

namespace engine::sdl {

PngCheck CheckPng(const std::filesystem::path& file) {
    PngCheck r;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) {
        r.error = IMG_GetError();
        return r;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        r.error = SDL_GetError();
        return r;
    }
    r.loaded = true;
    r.width = s->w;
    r.height = s->h;
    std::unordered_set<uint32_t> seen;
    SDL_LockSurface(s);
    // The cap is tested between rows only, so one row can carry the set past 4096; the min at the
    // end brings the count back.
    for (int y = 0; y < s->h && seen.size() < 4096; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint32_t px;
            std::memcpy(&px, row + x * 4, 4);
            seen.insert(px);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    r.colours = std::min<size_t>(seen.size(), 4096);
    return r;
}

}  // namespace engine::sdl
