// The software rasteriser on a busy 540 x 1170 frame: three full-screen opaque layers, two
// translucent ones, 40 turned translucent sprites and 30 runs of text, on 1 and 8 threads.
// Wall time (the work runs on the pool).
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/sdl/Raster.h"

namespace {
using namespace engine::sdl::raster;

// Draws a synthetic frame through the software rasteriser, with pictures computed from formulas
// rather than loaded from assets. Frame makes the textures once and binds its own pixel buffer as
// the target. Each timed pass then calls Draw, which lays quads from back to front and finishes
// the raster before the pixels are handed to the benchmark.
constexpr int kW = 540, kH = 1170;

// Builds a repeatable noisy gradient: the same size and seed give the same pixels.
std::vector<uint32_t> Picture(int w, int h, uint32_t seed, bool opaque) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Translucent pictures mix two ramps and wrap at 256. At 256 x 512 the last pixel gets
            // 254 + 96 = 350, which becomes 94.
            uint32_t a = opaque ? 255u : static_cast<uint32_t>((x * 255 / w + y * 97 / h) % 256);
            // The noise is at most 63 per channel and the ramps at most 199, so their OR fits a
            // byte and never spills into the next channel.
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                a << 24 | ((seed >> 8) & 0x3F3F3Fu) | static_cast<uint32_t>(x * 200 / w) << 16 | static_cast<uint32_t>(y * 200 / h);
        }
    return px;
}

// A sprite: an ellipse with a soft rim on a transparent ground.
std::vector<uint32_t> Fish(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Scales the offset from the centre so that the ellipse's edge lies at d = 1.
            float dx = (x - w / 2.f) / (w / 2.f), dy = (y - h / 2.f) / (h / 2.f);
            float d = dx * dx + dy * dy;
            // Alpha falls from 255 to 0 as d goes from 0.8 to 1; d = 0.9 gives about 127.
            uint32_t a = d < 0.8f ? 255u : (d < 1 ? static_cast<uint32_t>((1 - d) * 5 * 255) : 0u);
            // The red and green ramps fit a byte up to 176 wide and 68 high; a larger sprite would
            // carry into the neighbouring channel.
            px[static_cast<size_t>(y * w + x)] = a << 24 | static_cast<uint32_t>(80 + x) << 16 | static_cast<uint32_t>(120 + y * 2) << 8 | 220u;
        }
    return px;
}

struct Mesh {
    Vertex v[4];
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must be listed
    // in order around the quad.
    int idx[6] = {0, 1, 2, 0, 2, 3};
};

// One colour goes to all four corners; 0x99FFFFFF, for example, gives white with alpha 153.
Mesh Quad(float x0, float y0, float x1, float y1, uint32_t argb, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    auto r = static_cast<uint8_t>(argb >> 16), g = static_cast<uint8_t>(argb >> 8), b = static_cast<uint8_t>(argb),
         a = static_cast<uint8_t>(argb >> 24);
    return {{{x0, y0, r, g, b, a, u0, v0}, {x1, y0, r, g, b, a, u1, v0}, {x1, y1, r, g, b, a, u1, v1}, {x0, y1, r, g, b, a, u0, v1}}};
}

// Rotates the corners about (cx, cy) by an angle in radians, while the texture coordinates stay
// with their corners.
Mesh Turned(float cx, float cy, float w, float h, float angle, uint8_t alpha) {
    float c = std::cos(angle), s = std::sin(angle);
    const float corner[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Mesh m;
    for (int i = 0; i < 4; ++i)
        m.v[i] = {cx + corner[i][0] * c - corner[i][1] * s, cy + corner[i][0] * s + corner[i][1] * c, 255, 255, 255, alpha,
                  uv[i][0], uv[i][1]};
    return m;
}

struct Frame {
    Raster raster;
    // The raster holds a pointer to this buffer from the constructor on, so it must not be resized
    // while frames are drawn.
    std::vector<uint32_t> target = std::vector<uint32_t>(static_cast<size_t>(kW * kH));
    Texture *sky, *sea, *hills, *mist, *waves, *fish, *page;

    explicit Frame(int threads) : raster(threads) {
        auto make = [&](int w, int h, bool linear, const std::vector<uint32_t>& px) {
            Texture* t = raster.CreateTexture(w, h, linear);
            raster.UpdateTexture(t, 0, 0, w, h, px.data(), w * 4, Layout::Argb);
            return t;
        };
        sky = make(270, 585, true, Picture(270, 585, 1, true));       // stretched up
        sea = make(1080, 2340, true, Picture(1080, 2340, 2, true));   // shrunk from the logical size
        hills = make(kW, kH, true, Picture(kW, kH, 3, true));         // 1:1
        mist = make(256, 512, true, Picture(256, 512, 4, false));
        waves = make(540, 600, true, Picture(540, 600, 5, true));
        fish = make(128, 64, true, Fish(128, 64));
        page = make(1024, 512, false, Picture(1024, 512, 6, false));
        raster.SetTarget(target.data(), kW, kH, kW * 4);
    }

    void Put(const Texture* t, const Mesh& m) { raster.Geometry(t, m.v, 4, m.idx, 6); }

    void Draw() {
        raster.Clear(0xFF000000u);
        Put(sky, Quad(0, 0, kW, kH, 0xFFFFFFFFu));
        Put(sea, Quad(0, 0, kW, kH, 0xFFFFFFFFu));
        Put(hills, Quad(0, 0, kW, kH, 0xFFFFFFFFu));
        Put(mist, Quad(0, 0, kW, kH, 0xFFFFFFFFu));
        // The picture itself is opaque; the vertex alpha of 153, about 60%, makes this layer
        // translucent.
        Put(waves, Quad(0, 0, kW, kH, 0x99FFFFFFu, 0, 0.05f, 1, 0.95f));
        for (int i = 0; i < 40; ++i)
            Put(fish, Turned(static_cast<float>(i * 131 % kW), static_cast<float>(i * 277 % kH), 128, 64, 0.4f * static_cast<float>(i),
                             static_cast<uint8_t>(150 + i * 2)));
        for (int i = 0; i < 30; ++i) {
            float x = static_cast<float>(i * 37 % 300), y = static_cast<float>(40 + i * 37);
            // Steps through a grid of 4 x 8 cells, each 256 x 64, on the page: i = 5 reads from
            // (256, 64).
            float gx = static_cast<float>(i % 4 * 256), gy = static_cast<float>(i / 4 % 8 * 64);
            Put(page, Quad(x, y, x + 200, y + 36, 0xFFFFE0A0u, gx / 1024, gy / 512, (gx + 200) / 1024, (gy + 36) / 512));
        }
        raster.Finish();
    }
};

void BM_RasterBusyFrame(benchmark::State& state) {
    Frame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        frame.Draw();
        benchmark::DoNotOptimize(frame.target.data());
    }
}
BENCHMARK(BM_RasterBusyFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
