/*
 * Holds the tile-drawing Raster to two standards: a slow reference in doubles that may differ by
 * two levels per channel, and exact pixels worked out by hand. A scene is written once against an
 * abstract sink and played twice, into RasterSink and into RefSink, so both sides get the same
 * textures, clips, clears and triangles in the same order. The remaining tests drive Raster
 * directly for seams, thread counts, bad input, texture edits, clears and texture creation. In all
 * of them the target is set before drawing, and Finish comes before the pixels are read, because
 * draws may still be pending until then.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/sdl/Raster.h"

using namespace engine::sdl::raster;

namespace {

// ---- a straightforward float rasteriser to hold the real one against ----

struct RefTexture {
    // Rows are packed without padding, so texel (x, y) sits at y * w + x.
    int w = 0, h = 0;
    bool linear = false;
    std::vector<uint32_t> px;  // 0xAARRGGBB
};

using Rgba = std::array<double, 4>;  // channels by shift: b, g, r, a, each 0..255

// 0x80FF0000 gives {0, 0, 255, 128}: blue first and alpha last, so index k matches a shift of 8 *
// k bits.
Rgba Channels(uint32_t c) { return {double(c & 255), double((c >> 8) & 255), double((c >> 16) & 255), double(c >> 24)}; }

// Coordinates outside the texture take the nearest edge texel, so Sample can ask for neighbours at
// -1 or w without a check. Both sizes must be at least 1, since std::clamp needs its low bound not
// above its high one.
Rgba Texel(const RefTexture& t, long x, long y) {
    x = std::clamp<long>(x, 0, t.w - 1);
    y = std::clamp<long>(y, 0, t.h - 1);
    return Channels(t.px[static_cast<size_t>(y * t.w + x)]);
}

// Texel centres lie at half-integers, hence the 0.5 taken off in the linear case. With a width of
// 4 and u = 0.5, s is 1.5, so texels 1 and 2 are mixed half and half. Nearest sampling takes texel
// floor(2.0) = 2 for the same u.
Rgba Sample(const RefTexture& t, double u, double v) {
    if (!t.linear) return Texel(t, long(std::floor(u * t.w)), long(std::floor(v * t.h)));
    double s = u * t.w - 0.5, r = v * t.h - 0.5;
    // floor, not a plain cast, keeps the fractions within 0..1 left of the first centre: s = -0.25
    // gives x0 = -1 and fx = 0.75, where truncation would give 0 and a negative weight.
    double x0 = std::floor(s), y0 = std::floor(r), fx = s - x0, fy = r - y0;
    Rgba out{};
    for (int k = 0; k < 4; ++k) {
        double top = Texel(t, long(x0), long(y0))[k] * (1 - fx) + Texel(t, long(x0) + 1, long(y0))[k] * fx;
        double bot = Texel(t, long(x0), long(y0) + 1)[k] * (1 - fx) + Texel(t, long(x0) + 1, long(y0) + 1)[k] * fx;
        out[k] = top * (1 - fy) + bot * fy;
    }
    return out;
}

struct RefTarget {
    int w, h;
    std::vector<Rgba> px;
    bool clipped = false;
    ClipRect clip{};
    // Starts as transparent black, the same as the zero-filled buffer in DrawWithRaster, so scenes
    // that never clear still begin alike on both sides.
    RefTarget(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_), Rgba{}) {}

    // Takes no notice of the clip, the rule that ClearFillsTheWholeTargetInOrderIgnoringTheClip
    // also checks on Raster.
    void Clear(uint32_t c) { std::fill(px.begin(), px.end(), Channels(c)); }

    // Tests each pixel centre of the target against the three edges, then weights the vertex
    // colours and uv by the same edge values. Results stay in unrounded doubles across layers, so
    // this side adds no rounding of its own between draws.
    void Triangle(const RefTexture* tex, const Vertex* p0, const Vertex* p1, const Vertex* p2) {
        const Vertex* p[3] = {p0, p1, p2};
        double x[3], y[3];
        for (int i = 0; i < 3; ++i) {  // the documented 1/256 pixel snap
            // 2.3 becomes 589 / 256 = 2.30078125. Without the same snap here, a centre close to an
            // edge could fall on different sides in the two renderers and fail by far more than
            // two levels.
            x[i] = std::round(double(p[i]->x) * 256) / 256;
            y[i] = std::round(double(p[i]->y) * 256) / 256;
        }
        // Twice the signed area of a, b and the point: zero on the line, and positive when the
        // three turn clockwise on a screen whose y grows downwards.
        auto edge = [&](int a, int b, double px, double py) {
            return (x[b] - x[a]) * (py - y[a]) - (y[b] - y[a]) * (px - x[a]);
        };
        double area = edge(0, 1, x[2], y[2]);
        // The weights below divide by the area, and a triangle flattened by the snap has no inside
        // to fill.
        if (area == 0) return;
        if (area < 0) {
            // The vertices and their snapped positions swap together; otherwise the weights would
            // pick up the colours and uv of the wrong corners.
            std::swap(p[1], p[2]), std::swap(x[1], x[2]), std::swap(y[1], y[2]);
            area = -area;
        }
        // with this winding an edge running up the screen is a left edge, one running right a top edge
        auto topLeft = [&](int a, int b) { return y[b] < y[a] || (y[b] == y[a] && x[b] > x[a]); };
        for (int iy = 0; iy < h; ++iy)
            for (int ix = 0; ix < w; ++ix) {
                if (clipped && (ix < clip.x || iy < clip.y || ix >= clip.x + clip.w || iy >= clip.y + clip.h)) continue;
                double cx = ix + 0.5, cy = iy + 0.5;
                // e[i] belongs to the edge opposite vertex i, so e[i] / area is that vertex's
                // weight. The three values add up to the area, hence the weights add up to 1.
                double e[3] = {edge(1, 2, cx, cy), edge(2, 0, cx, cy), edge(0, 1, cx, cy)};
                bool in = true;
                // A centre exactly on an edge counts only if that edge is a top or left one. The
                // neighbour across it walks the same edge the other way and gets the opposite
                // answer, so one of the two draws the pixel and not both.
                for (int i = 0; i < 3; ++i) in = in && (e[i] > 0 || (e[i] == 0 && topLeft((i + 1) % 3, (i + 2) % 3)));
                if (!in) continue;
                double l[3] = {e[0] / area, e[1] / area, e[2] / area};
                // Plain linear weighting with no perspective term; the same weights serve colour
                // and uv.
                auto mix = [&](auto get) { return l[0] * get(p[0]) + l[1] * get(p[1]) + l[2] * get(p[2]); };
                Rgba tint = {mix([](const Vertex* q) { return double(q->b); }), mix([](const Vertex* q) { return double(q->g); }),
                             mix([](const Vertex* q) { return double(q->r); }), mix([](const Vertex* q) { return double(q->a); })};
                Rgba src = tint;
                if (tex) {
                    Rgba t = Sample(*tex, mix([](const Vertex* q) { return double(q->u); }),
                                    mix([](const Vertex* q) { return double(q->v); }));
                    // Dividing by 255 keeps the product in 0..255: a texel of 200 under a tint of
                    // 128 gives about 100.4.
                    for (int k = 0; k < 4; ++k) src[k] = t[k] * tint[k] / 255;
                }
                // Source-over blending with colours not yet multiplied by alpha. White at alpha
                // 128 over opaque black gives 255 * 128 / 255 = 128.
                double a = src[3] / 255;
                Rgba& d = px[static_cast<size_t>(iy * w + ix)];
                for (int k = 0; k < 3; ++k) d[k] = src[k] * a + d[k] * (1 - a);
                // Alpha blends 255 rather than src[3]. Scaling src[3] by a again would square it:
                // alpha 128 over nothing would come out near 64 instead of 128.
                d[3] = 255 * a + d[3] * (1 - a);
            }
    }
};

// ---- scenes, drawn the same way into both ----

class Sink {
public:
    // Virtual because a scene sees its sink only through this base.
    virtual ~Sink() = default;
    // Returns a handle for Draw, counted from 0 in order of creation; the pixels are w * h packed
    // words.
    virtual int NewTexture(int w, int h, bool linear, const std::vector<uint32_t>& argb) = 0;
    // Null takes the clip away; a rectangle stays in force until the next call.
    virtual void Clip(const ClipRect* c) = 0;
    virtual void Clear(uint32_t argb) = 0;
    // Indices go in threes, one triangle each, and a negative tex means plain vertex colour.
    virtual void Draw(int tex, const std::vector<Vertex>& v, const std::vector<int>& idx) = 0;
};

// Owns the textures it creates and destroys them with itself, so the Raster must outlive it.
class RasterSink : public Sink {
public:
    RasterSink(Raster& r) : r_(r) {}
    int NewTexture(int w, int h, bool linear, const std::vector<uint32_t>& argb) override {
        Texture* t = r_.CreateTexture(w, h, linear);
        // every other texture goes up as RGBA bytes, so both layouts are checked
        if (textures_.size() % 2 == 0) {
            r_.UpdateTexture(t, 0, 0, w, h, argb.data(), w * 4, Layout::Argb);
        } else {
            // 0x80112233 becomes the bytes 11 22 33 80. The layout depends on the count before
            // push_back: handle 0 goes up as words, handle 1 as bytes, and so on.
            std::vector<uint8_t> bytes;
            for (uint32_t c : argb)
                bytes.insert(bytes.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
            r_.UpdateTexture(t, 0, 0, w, h, bytes.data(), w * 4, Layout::Rgba);
        }
        textures_.push_back(t);
        return int(textures_.size()) - 1;
    }
    void Clip(const ClipRect* c) override { r_.SetClip(c); }
    void Clear(uint32_t argb) override { r_.Clear(argb); }
    void Draw(int tex, const std::vector<Vertex>& v, const std::vector<int>& idx) override {
        r_.Geometry(tex < 0 ? nullptr : textures_[size_t(tex)], v.data(), int(v.size()), idx.data(), int(idx.size()));
    }
    ~RasterSink() override {
        // Draws that use these textures may still be waiting for Finish at this point, so each
        // scene also tests that destruction does not disturb them.
        for (Texture* t : textures_) r_.DestroyTexture(t);
    }

private:
    Raster& r_;
    std::vector<Texture*> textures_;
};

class RefSink : public Sink {
public:
    explicit RefSink(RefTarget& t) : t_(t) {}
    int NewTexture(int w, int h, bool linear, const std::vector<uint32_t>& argb) override {
        textures_.push_back({w, h, linear, argb});
        return int(textures_.size()) - 1;
    }
    void Clip(const ClipRect* c) override {
        // The rectangle is copied because scenes pass the address of a local.
        t_.clipped = c != nullptr;
        if (c) t_.clip = *c;
    }
    void Clear(uint32_t argb) override { t_.Clear(argb); }
    void Draw(int tex, const std::vector<Vertex>& v, const std::vector<int>& idx) override {
        // Writing i + 2 < size, not i < size - 2, keeps an empty list from wrapping round in
        // unsigned arithmetic; one or two leftover indices are dropped. The texture pointer is
        // used only inside Triangle, so later growth of textures_ can't leave it dangling.
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            t_.Triangle(tex < 0 ? nullptr : &textures_[size_t(tex)], &v[size_t(idx[i])], &v[size_t(idx[i + 1])],
                        &v[size_t(idx[i + 2])]);
    }

private:
    RefTarget& t_;
    std::vector<RefTexture> textures_;
};

struct Color {
    uint8_t r, g, b, a;
};
constexpr Color kWhite{255, 255, 255, 255};

Vertex V(float x, float y, Color c, float u = 0, float v = 0) { return {x, y, c.r, c.g, c.b, c.a, u, v}; }

struct Mesh {
    std::vector<Vertex> v;
    std::vector<int> idx;
};

// Corners run clockwise from the top left and the two triangles meet on the diagonal from corner 0
// to corner 2. Callers that overwrite v[0] or v[2], or supply their own indices, rely on this
// order.
Mesh Quad(float x0, float y0, float x1, float y1, Color c, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    return {{V(x0, y0, c, u0, v0), V(x1, y0, c, u1, v0), V(x1, y1, c, u1, v1), V(x0, y1, c, u0, v1)}, {0, 1, 2, 0, 2, 3}};
}

// A w x h quad turned by `angle` about its centre.
Mesh Turned(float cx, float cy, float w, float h, float angle, Color c) {
    // With y pointing down, a positive angle turns clockwise on screen. The uv stay tied to the
    // corners, so the picture turns with the quad.
    float cs = std::cos(angle), sn = std::sin(angle);
    Mesh m;
    float corner[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        m.v.push_back(V(cx + corner[i][0] * cs - corner[i][1] * sn, cy + corner[i][0] * sn + corner[i][1] * cs, c,
                        uv[i][0], uv[i][1]));
    m.idx = {0, 1, 2, 0, 2, 3};
    return m;
}

// A radial fill: a fan of n triangles around the centre.
Mesh Fan(float cx, float cy, float r, int n, Color centre, Color rim) {
    Mesh m;
    m.v.push_back(V(cx, cy, centre));
    // One more rim point than triangles: the last comes back to the first angle, so the index loop
    // needs no wrap. Rim point i is vertex i + 1, and with n = 24 the last triangle is 0, 24, 25.
    for (int i = 0; i <= n; ++i) {
        float a = 6.2831853f * float(i) / float(n);
        m.v.push_back(V(cx + r * std::cos(a), cy + r * std::sin(a), rim));
    }
    for (int i = 0; i < n; ++i) m.idx.insert(m.idx.end(), {0, i + 1, i + 2});
    return m;
}

// The same seed gives the same pixels on every run, as unsigned overflow wraps by definition, so
// both sinks receive identical textures.
std::vector<uint32_t> Noise(int w, int h, uint32_t seed, bool opaque) {
    std::vector<uint32_t> px(static_cast<size_t>(w * h));
    for (auto& c : px) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits become colour and the low 8 become alpha. Seed 1 first steps to
        // 0x3C88596C, giving 0xFF3C8859 when opaque and 0x6C3C8859 otherwise.
        c = seed >> 8 | (opaque ? 0xFF000000u : (seed << 24));
    }
    return px;
}

void Put(Sink& s, int tex, const Mesh& m) { s.Draw(tex, m.v, m.idx); }

// Several meshes as one batch, as the painter sends them.
Mesh Batch(std::initializer_list<Mesh> parts) {
    Mesh out;
    for (const Mesh& m : parts) {
        // Read before the vertices are appended, so the indices of each part shift past those
        // already there: after one quad, index 0 of the next becomes 4.
        int base = int(out.v.size());
        out.v.insert(out.v.end(), m.v.begin(), m.v.end());
        for (int i : m.idx) out.idx.push_back(base + i);
    }
    return out;
}

// draw runs once for each sink, so it must make the same calls both times. The coordinates inside
// it are written for w x h.
struct Scene {
    const char* name;
    int w, h;
    std::function<void(Sink&)> draw;
};

// A smooth-tinted backdrop so blending has something to mix with.
void Backdrop(Sink& s, int w, int h) {
    Mesh m = Quad(0, 0, float(w), float(h), kWhite);
    // In Quad's corner order from the top left. The bottom-left corner alone is translucent, so
    // target alpha varies across the backdrop too.
    Color cs[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {250, 250, 20, 160}};
    for (int i = 0; i < 4; ++i) m.v[size_t(i)] = V(m.v[size_t(i)].x, m.v[size_t(i)].y, cs[i]);
    Put(s, -1, m);
}

// Built on the first call and shared after that.
const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> scenes = {
        {"solid", 64, 48,
         [](Sink& s) {
             Put(s, -1, Quad(3, 4, 40, 30, {200, 40, 90, 255}));
             Put(s, -1, Mesh{{V(10, 2, {20, 220, 60, 120}), V(60, 20, {20, 220, 60, 120}), V(5, 45, {20, 220, 60, 120})},
                             {0, 1, 2}});
         }},
        {"smooth translucent over a gradient", 64, 48,
         [](Sink& s) {
             Backdrop(s, 64, 48);
             Put(s, -1, Mesh{{V(2, 3, {255, 255, 255, 30}), V(61.7f, 10.2f, {0, 40, 200, 220}), V(20.3f, 46, {90, 0, 0, 128})},
                             {0, 1, 2}});
         }},
        {"linear stretched and shrunk", 64, 48,
         [](Sink& s) {
             // 7 x 5 texels stretch over 40 x 30.5 pixels, while below 64 x 64 shrink into 20.5 x
             // 20.5, where linear sampling skips texels.
             int small = s.NewTexture(7, 5, true, Noise(7, 5, 1, true));
             int big = s.NewTexture(64, 64, true, Noise(64, 64, 2, false));
             Put(s, small, Quad(1.5f, 2.25f, 41.5f, 32.75f, kWhite));
             Put(s, big, Quad(30, 20, 50.5f, 40.5f, kWhite));
         }},
        {"nearest stretched", 64, 48,
         [](Sink& s) {
             // Each texel covers 5 x 5 pixels, so no pixel centre falls on a texel boundary and
             // the nearest choice has no ties to dispute.
             int t = s.NewTexture(8, 8, false, Noise(8, 8, 3, false));
             Backdrop(s, 64, 48);
             Put(s, t, Quad(4, 4, 44, 44, kWhite));
         }},
        {"rotated translucent sprite", 64, 48,
         [](Sink& s) {
             int t = s.NewTexture(16, 8, true, Noise(16, 8, 4, false));
             Backdrop(s, 64, 48);
             Put(s, t, Turned(30, 24, 40, 20, 0.5f, kWhite));
             Put(s, t, Turned(40, 30, 30, 14, -2.2f, {255, 255, 255, 170}));
         }},
        {"tinted flat and smooth", 64, 48,
         [](Sink& s) {
             int t = s.NewTexture(10, 10, true, Noise(10, 10, 5, false));
             Backdrop(s, 64, 48);
             Put(s, t, Quad(2, 2, 30, 30, {200, 100, 50, 180}));
             Mesh m = Quad(25, 10, 62, 46, kWhite);
             // Corners 0 and 2 lie on the diagonal both triangles share, so the new tints vary
             // across the whole quad.
             m.v[0] = V(25, 10, {255, 0, 0, 255}, 0, 0);
             m.v[2] = V(62, 46, {0, 0, 255, 100}, 1, 1);
             Put(s, t, m);
         }},
        {"clipped, then cleared under a clip", 64, 48,
         [](Sink& s) {
             int t = s.NewTexture(9, 9, true, Noise(9, 9, 6, true));
             ClipRect c{10, 7, 30, 25};
             s.Clip(&c);
             Put(s, t, Turned(25, 20, 50, 40, 0.3f, kWhite));
             // Wipes the clipped sprite above and the area outside the clip alike. The clip stays
             // in force, so the blue quad that follows lands only in x 10..39, y 7..31.
             s.Clear(0x80112233u);
             Put(s, -1, Quad(-10, -10, 100, 100, {0, 0, 255, 100}));
             // Hangs off the left and bottom: only x 0..14, y 30..47 of the target remain.
             ClipRect off{-5, 30, 20, 100};
             s.Clip(&off);
             Put(s, t, Quad(0, 0, 64, 48, {255, 255, 255, 200}));
             s.Clip(nullptr);
             Put(s, -1, Quad(50, 0, 64, 48, {255, 255, 0, 255}));
         }},
        {"text 1:1 from a glyph page", 64, 48,
         [](Sink& s) {
             int page = s.NewTexture(32, 16, false, Noise(32, 16, 7, false));
             Backdrop(s, 64, 48);
             // Whole-pixel positions and 8 x 10 texels on 8 x 10 pixels put every centre on a
             // texel centre. Odd glyphs start at row 6 and end at row 16, just inside the page.
             for (int g = 0; g < 6; ++g) {
                 float x = float(3 + 9 * g), y = float(5 + 3 * g), gx = float(4 * g), gy = float(g % 2 * 6);
                 Put(s, page, Quad(x, y, x + 8, y + 10, {30, 200, 255, 255}, gx / 32, gy / 16, (gx + 8) / 32,
                                   (gy + 10) / 16));
             }
             // a run that hangs off the page: texels clamp to its edge
             Put(s, page, Quad(10, 30, 50, 40, kWhite, 20.f / 32, 10.f / 16, 60.f / 32, 20.f / 16));
         }},
        {"linear 1:1 and uv past the edge", 64, 48,
         [](Sink& s) {
             int t = s.NewTexture(20, 16, true, Noise(20, 16, 8, false));
             Backdrop(s, 64, 48);
             // Drawn 1:1 at whole pixels, each sample lands on a texel centre, so linear filtering
             // must give the texel itself.
             Put(s, t, Quad(3, 4, 23, 20, kWhite));
             Put(s, t, Quad(26, 2, 62, 46, {255, 255, 255, 255}, -0.5f, -0.25f, 1.75f, 1.5f));
         }},
        {"off every edge, and fans", 64, 48,
         [](Sink& s) {
             int t = s.NewTexture(12, 12, true, Noise(12, 12, 9, true));
             Put(s, t, Turned(32, 24, 120, 90, 0.2f, kWhite));
             // The fill is translucent, so a seam between fan triangles that was blended twice or
             // missed would show.
             Put(s, -1, Fan(20, 20, 17.3f, 24, {255, 255, 255, 200}, {255, 0, 80, 60}));
             Put(s, -1, Fan(60, 44, 30, 7, {0, 255, 0, 140}, {0, 255, 0, 140}));
         }},
        {"opaque layers hide what is under them", 64, 80,
         [](Sink& s) {
             // sea is opaque and sprite is not. The reference paints every layer in order, so
             // skipping a layer that is still partly visible would show up as a difference.
             int sea = s.NewTexture(13, 17, true, Noise(13, 17, 10, true));
             int sprite = s.NewTexture(16, 8, true, Noise(16, 8, 11, false));
             s.Clear(0xFF102030u);
             Put(s, sprite, Turned(30, 40, 40, 20, 0.5f, kWhite));
             Put(s, sea, Quad(0, 0, 64, 80, kWhite));         // hides all before it
             Put(s, sprite, Turned(20, 30, 40, 20, 1.5f, kWhite));
             // Centres on the top edge count and those on the bottom edge don't, so rows 20 to 54
             // are covered.
             Put(s, sea, Quad(0, 20.5f, 64, 55.5f, {180, 200, 255, 255}));  // hides some rows
             Put(s, sea, Quad(0, 60, 64, 80, {255, 255, 255, 128}));        // translucent: hides nothing
             Put(s, sprite, Turned(40, 60, 40, 20, -0.7f, kWhite));
             // in one batch: a sprite, an opaque strip that hides it, another sprite
             Put(s, sea, Batch({Turned(30, 10, 50, 12, 0.4f, {255, 255, 255, 200}), Quad(0, 4, 64, 14, kWhite),
                                Turned(30, 12, 50, 12, -0.4f, {255, 255, 255, 200})}));
             // two opaque halves that overlap rather than meet on the diagonal hide nothing
             Mesh lopsided = Quad(0, 62, 64, 75, kWhite);
             // Both triangles contain the top edge, so they overlap above and leave the wedge
             // between the diagonals at the bottom open. It has four corners and six indices like
             // a full quad, yet the sprite beneath must still show there.
             lopsided.idx = {0, 1, 2, 0, 1, 3};
             Put(s, sprite, Turned(32, 68, 60, 30, 0.1f, kWhite));
             Put(s, sea, lopsided);
         }},
    };
    return scenes;
}

std::vector<uint32_t> DrawWithRaster(const Scene& sc, int threads) {
    std::vector<uint32_t> px(static_cast<size_t>(sc.w * sc.h), 0u);
    Raster r(threads);
    r.SetTarget(px.data(), sc.w, sc.h, sc.w * 4);
    {
        RasterSink sink(r);
        sc.draw(sink);  // the textures go before Finish: pending draws keep them
    }
    // Must come before px is handed back, as the drawing may not have reached it yet.
    r.Finish();
    return px;
}

// The reference is rounded only here, at the comparison, while Raster stores whole bytes after
// each layer; the two-level margin leaves room for that.
TEST(RasterTest, ScenesMatchAFloatReferenceWithinTwoLevels) {
    for (const Scene& sc : Scenes()) {
        SCOPED_TRACE(sc.name);
        RefTarget ref(sc.w, sc.h);
        RefSink sink(ref);
        sc.draw(sink);
        std::vector<uint32_t> got = DrawWithRaster(sc, 3);
        int bad = 0, worst = 0;
        for (int y = 0; y < sc.h; ++y)
            for (int x = 0; x < sc.w; ++x) {
                uint32_t g = got[static_cast<size_t>(y * sc.w + x)];
                const Rgba& want = ref.px[static_cast<size_t>(y * sc.w + x)];
                for (int k = 0; k < 4; ++k) {
                    int diff = std::abs(int((g >> (8 * k)) & 255) - int(std::lround(want[k])));
                    worst = std::max(worst, diff);
                    // bad grows only on a mismatch, so the first five per scene are printed in
                    // full, and the check on worst still fails the scene however many there are.
                    if (diff > 2 && bad++ < 5)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << "bgra"[k] << ": got "
                                      << ((g >> (8 * k)) & 255) << ", want " << want[k];
                }
            }
        EXPECT_LE(worst, 2);
    }
}

// A 50% white layer over black, cut into pieces: every pixel is blended exactly once, so the
// result is the same bytes as the one-piece quad.
TEST(RasterTest, SharedEdgesCoverEachPixelOnce) {
    // Alpha 128 makes mistakes visible: a pixel missed stays black, and one blended twice comes
    // out near 0xC0 instead of 0x80.
    constexpr int W = 48, H = 40;
    const Color half{255, 255, 255, 128};
    auto draw = [&](const std::vector<Mesh>& pieces) {
        std::vector<uint32_t> px(W * H, 0xFF000000u);
        Raster r(1);
        r.SetTarget(px.data(), W, H, W * 4);
        for (const Mesh& m : pieces) r.Geometry(nullptr, m.v.data(), int(m.v.size()), m.idx.data(), int(m.idx.size()));
        r.Finish();
        return px;
    };
    const uint32_t once = 0xFF808080u;

    // corners on a 1/64 grid so midpoints and centres land on the 1/256 snap exactly
    const float cx[4] = {6.25f, 40.5f, 35.125f, 3.0f}, cy[4] = {2.5f, 6.75f, 37.0f, 30.375f};
    Mesh whole;
    for (int i = 0; i < 4; ++i) whole.v.push_back(V(cx[i], cy[i], half));
    whole.idx = {0, 1, 2, 0, 2, 3};
    // the same quad as a 2 x 2 grid of patches, eight triangles, diagonals the other way
    Mesh grid;
    // With t at 0, 0.5 or 1 the results are exact in float. The grid's centre has x = 21.21875,
    // which is 5432 / 256, so the snap moves nothing and the pieces keep the outline of the whole.
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 2; ++i) {
            float s = float(i) / 2, t = float(j) / 2;
            float x = lerp(lerp(cx[0], cx[1], s), lerp(cx[3], cx[2], s), t);
            float y = lerp(lerp(cy[0], cy[1], s), lerp(cy[3], cy[2], s), t);
            grid.v.push_back(V(x, y, half));
        }
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            // a is the cell's top-left point in rows of three: a + 1 is to its right, a + 3 below
            // it and a + 4 across from it.
            int a = j * 3 + i;
            grid.idx.insert(grid.idx.end(), {a, a + 1, a + 4, a, a + 4, a + 3});
        }
    std::vector<uint32_t> one = draw({whole}), eight = draw({grid});
    EXPECT_EQ(one, eight);
    int covered = 0;
    for (uint32_t c : one) {
        EXPECT_TRUE(c == once || c == 0xFF000000u) << std::hex << c;
        covered += c == once;
    }
    // The quad's area is about 988 pixels, so this catches the case where both drawings agree only
    // because they are empty.
    EXPECT_GT(covered, 900);

    // tiled axis-aligned patches on fractional seams, and a fan around a shared centre
    std::vector<Mesh> tiles;
    // Seams at 17.5 and 12.5 run exactly through pixel centres, where only the tie rule decides
    // which tile draws. The others fall between centres.
    const float xs[] = {2.3f, 9.7f, 17.5f, 30.01f}, ys[] = {1.6f, 12.5f, 20.2f, 38.9f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) tiles.push_back(Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], half));
    std::vector<uint32_t> tiled = draw(tiles);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            bool in = x + 0.5f >= 2.3f && x + 0.5f < 30.01f && y + 0.5f >= 1.6f && y + 0.5f < 38.9f;
            ASSERT_EQ(tiled[size_t(y * W + x)], in ? once : 0xFF000000u) << x << ", " << y;
        }
    // Thirteen triangles meet at one point; this looks for double blending there and along the
    // spokes, not for the fan's shape.
    std::vector<uint32_t> fan = draw({Fan(24, 20, 15, 13, half, half)});
    for (uint32_t c : fan) ASSERT_TRUE(c == once || c == 0xFF000000u) << std::hex << c;
}

// A busy frame: sprites over opaque layers, text, clips; bands split across threads.
void BusyFrame(Raster& r, std::vector<Texture*>& keep) {
    // Needs a target already set, as positions are wrapped by its size, and one wider than 10 and
    // taller than 12 so the remainders below are valid. The textures are passed back through keep.
    Texture* sea = r.CreateTexture(37, 61, true);
    Texture* sprite = r.CreateTexture(32, 16, true);
    Texture* page = r.CreateTexture(64, 32, false);
    // The noise buffer is gone when this returns, long before the caller's Finish, so draws can't
    // depend on it.
    auto up = [&](Texture* t, int w, int h, uint32_t seed, bool opaque) {
        std::vector<uint32_t> px = Noise(w, h, seed, opaque);
        r.UpdateTexture(t, 0, 0, w, h, px.data(), w * 4, Layout::Argb);
    };
    up(sea, 37, 61, 20, true), up(sprite, 32, 16, 21, false), up(page, 64, 32, 22, false);
    keep = {sea, sprite, page};
    const int W = r.width(), H = r.height();
    r.Clear(0xFF000000u);
    auto put = [&](const Texture* t, const Mesh& m) { r.Geometry(t, m.v.data(), int(m.v.size()), m.idx.data(), int(m.idx.size())); };
    put(sea, Quad(0, 0, float(W), float(H), kWhite));
    put(sea, Quad(0, 0, float(W), float(H), {255, 255, 255, 100}, 0.1f, 0.2f, 0.9f, 1.3f));
    for (int i = 0; i < 30; ++i) {
        // The clip applies to sprites 10 to 19 only.
        if (i == 10) {
            ClipRect c{13, 40, 70, 150};
            r.SetClip(&c);
        }
        if (i == 20) r.SetClip(nullptr);
        // Alpha runs from 120 to 236, so it fits a byte and no tint is fully opaque.
        put(sprite, Turned(float(i * 37 % W), float(i * 53 % H), 60, 30, 0.37f * float(i), {255, 255, 255, uint8_t(120 + 4 * i)}));
    }
    // Six cells of 10 x 12 texels along the top of the page, drawn 1:1 at whole pixels.
    for (int i = 0; i < 20; ++i) {
        float x = float(i * 11 % (W - 10)), y = float(i * 29 % (H - 12));
        put(page, Quad(x, y, x + 10, y + 12, {255, 220, 180, 255}, float(i % 6) * 10 / 64, 0, float(i % 6 * 10 + 10) / 64, 12.f / 32));
    }
}

TEST(RasterTest, ThreadCountsGiveIdenticalBytesAndKeepOrderAcrossBands) {
    constexpr int W = 120, H = 277;
    std::vector<uint32_t> first;
    // The single-threaded run comes first and its bytes are the standard for the others, so any
    // dependence on how work is split shows up as an exact mismatch.
    for (int threads : {1, 2, 8}) {
        std::vector<uint32_t> px(W * H, 0u);
        Raster r(threads);
        r.SetTarget(px.data(), W, H, W * 4);
        std::vector<Texture*> keep;
        BusyFrame(r, keep);
        r.Finish();
        if (first.empty())
            first = px;
        else
            EXPECT_EQ(px, first) << threads << " threads";
    }
    // order across every band: each tall strip drawn later covers the one before
    std::vector<uint32_t> px(16 * 300, 0u);
    Raster r(8);
    r.SetTarget(px.data(), 16, 300, 16 * 4);
    // Strip i covers x from i to 15 with red i * 30, so column 3 must end at 90 and columns 7 to
    // 15 at 210. Strips applied out of order in any row would leave another value there.
    for (int i = 0; i < 8; ++i) {
        Mesh m = Quad(float(i), 0, 16, 300, {uint8_t(i * 30), 0, 0, 255});
        r.Geometry(nullptr, m.v.data(), 4, m.idx.data(), 6);
    }
    r.Finish();
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(px[size_t(y * 16 + x)] >> 16 & 255, uint32_t(std::min(x, 7) * 30)) << x << ", " << y;
}

// Bad geometry: nothing drawn outside the target or clip, nothing at all when it can't be drawn.
TEST(RasterTest, BadInputNeverDrawsOutsideOrCrashes) {
    // Pitch and Rows leave 8 columns to the right and 4 spare rows full of the guard value, so a
    // write outside the target is seen.
    constexpr int W = 40, H = 30, Pitch = 48, Rows = H + 4;
    const uint32_t guard = 0xDEADBEEFu;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<Vertex> v;
        std::vector<int> idx;
        bool draws;  // something lands inside the target
        bool textured = false;
    };
    const Color red{255, 0, 0, 255};
    // The index case mixes 3, -1 and 1 << 30 into a list for three vertices, which would read
    // outside the array if followed. The sliver lies between y = 10 and about 10.004, passing
    // between the pixel centres at 9.5 and 10.5, so it draws nothing despite its length.
    std::vector<Case> cases = {
        {"nan", {V(nan, 1, red), V(30, 1, red), V(1, 20, red)}, {0, 1, 2}, false},
        {"inf", {V(1, 1, red), V(inf, 1, red), V(1, -inf, red)}, {0, 1, 2}, false},
        {"huge", {V(-3e30f, -3e30f, red), V(3e30f, -3e30f, red), V(0, 3e30f, red)}, {0, 1, 2}, false},
        {"nan uv", {V(1, 1, red, nan, 0), V(30, 1, red, 1, 0), V(1, 20, red, 0, 1)}, {0, 1, 2}, false, true},
        {"huge uv", {V(1, 1, red, 1e30f, 0), V(30, 1, red, 1, 0), V(1, 20, red, 0, 1)}, {0, 1, 2}, false, true},
        {"degenerate", {V(1, 1, red), V(20, 20, red), V(39, 39, red)}, {0, 1, 2, 0, 0, 1}, false},
        {"index out of range", {V(1, 1, red), V(30, 1, red), V(1, 20, red)}, {0, 1, 3, -1, 1, 2, 0, 1, 1 << 30}, false},
        {"far but sane", {V(-1e5f, -1e5f, red), V(1e5f, -1e5f, red), V(0, 1e5f, red)}, {0, 1, 2}, true},
        {"sliver", {V(-1e5f, 10, red, 0, 0), V(1e5f, 10.001f, red, 1, 1), V(0, 10.002f, red, 1, 0)}, {0, 1, 2}, false, true},
        {"wild slopes", {V(-5, -5, red, -60000, 60000), V(45, -5, red, 60000, -60000), V(-5, 35, red, 60000, 60000)},
         {0, 1, 2}, true, true},
        {"off screen", {V(-50, -50, red), V(-10, -50, red), V(-30, -10, red)}, {0, 1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int threads : {1, 4}) {
            std::vector<uint32_t> px(Pitch * Rows, guard);
            Raster r(threads);
            Texture* t = r.CreateTexture(4, 4, true);
            std::vector<uint32_t> texels = Noise(4, 4, 3, true);
            r.UpdateTexture(t, 0, 0, 4, 4, texels.data(), 16, Layout::Argb);
            r.SetTarget(px.data() + 2 * Pitch, W, H, Pitch * 4);  // two guard rows above and below
            r.Geometry(c.textured ? t : nullptr, c.v.data(), int(c.v.size()), c.idx.data(), int(c.idx.size()));
            r.Finish();
            int inside = 0;
            for (int y = 0; y < Rows; ++y)
                for (int x = 0; x < Pitch; ++x) {
                    // Rows 2 to 31 and columns 0 to 39 of the buffer are the target; the rest must
                    // keep the guard.
                    bool target = y >= 2 && y < H + 2 && x < W;
                    uint32_t p = px[size_t(y * Pitch + x)];
                    if (!target) ASSERT_EQ(p, guard) << x << ", " << y;
                    else inside += p != guard;
                }
            EXPECT_EQ(inside > 0, c.draws);
            if (c.draws) {
                // Target pixel (10, 10), two guard rows down. The guard's own alpha is 0xDE, so
                // 255 shows that the pixel was drawn.
                EXPECT_EQ(px[size_t(12 * Pitch + 10)] >> 24, 255u);
            }
        }
    }
    // clips that leave nothing, and no target at all
    std::vector<uint32_t> px(W * H, guard);
    Raster r(2);
    r.SetTarget(px.data(), W, H, W * 4);
    Mesh all = Quad(-1, -1, 50, 50, {255, 0, 0, 255});
    // In turn: no width, negative height, right of the target, above and to the left of it, and
    // one whose x + w passes 2147483647, the largest 32-bit int. The quad covers the whole target,
    // so a misread clip would leave marks.
    for (ClipRect c : {ClipRect{0, 0, 0, 10}, ClipRect{0, 0, 10, -3}, ClipRect{50, 0, 10, 10}, ClipRect{-20, -20, 10, 10},
                       ClipRect{2147483000, 2147483000, 2147483000, 2147483000}}) {
        r.SetClip(&c);
        r.Geometry(nullptr, all.v.data(), 4, all.idx.data(), 6);
    }
    r.Finish();
    for (uint32_t p : px) ASSERT_EQ(p, guard);
    // With no target, drawing and clearing must simply do nothing.
    r.SetTarget(nullptr, 0, 0, 0);
    r.Geometry(nullptr, all.v.data(), 4, all.idx.data(), 6);
    r.Clear(0);
    r.Finish();
    EXPECT_EQ(r.width(), 0);
    r.SetTarget(px.data(), W, H, W * 2);  // pitch shorter than a row: refused
    EXPECT_EQ(r.width(), 0);
}

// Pixels of a texture drawn 1:1 with nearest sampling, read back from a target.
std::vector<uint32_t> Show(Raster& r, Texture* t, int w, int h) {
    // The target starts as transparent black, so translucent texels come back darkened by their
    // alpha. It also replaces r's target, so a caller that draws on afterwards must set its own
    // again.
    std::vector<uint32_t> px(size_t(w * h), 0u);
    r.SetTarget(px.data(), w, h, w * 4);
    Mesh m = Quad(0, 0, float(w), float(h), kWhite);
    r.Geometry(t, m.v.data(), 4, m.idx.data(), 6);
    r.Finish();
    return px;
}

// One texture is red for the left half and blue for the right. If texels were looked up only at
// Finish, both halves would be blue.
TEST(RasterTest, TextureChangesAfterASubmittedDrawDontReachIt) {
    for (int threads : {1, 4}) {
        Raster r(threads);
        std::vector<uint32_t> px(20 * 10, 0u);
        r.SetTarget(px.data(), 20, 10, 80);
        Texture* t = r.CreateTexture(2, 2, false);
        std::vector<uint32_t> red(4, 0xFFFF0000u), blue(4, 0xFF0000FFu);
        r.UpdateTexture(t, 0, 0, 2, 2, red.data(), 8, Layout::Argb);
        Mesh left = Quad(0, 0, 10, 10, kWhite), right = Quad(10, 0, 20, 10, kWhite);
        r.Geometry(t, left.v.data(), 4, left.idx.data(), 6);
        r.UpdateTexture(t, 0, 0, 2, 2, blue.data(), 8, Layout::Argb);
        r.Geometry(t, right.v.data(), 4, right.idx.data(), 6);
        r.DestroyTexture(t);  // after submitting: the draw still sees it
        r.Finish();
        EXPECT_EQ(px[5 * 20 + 3], 0xFFFF0000u);
        EXPECT_EQ(px[5 * 20 + 15], 0xFF0000FFu);

        // rectangles partly outside are cut to the texture; both layouts land the same
        Texture* u = r.CreateTexture(4, 3, false);
        int tw, th;
        Raster::TextureSize(u, tw, th);
        // 4 * 10 + 3 checks width and height at once; 4 x 3 texels of four bytes give the 48
        // below.
        EXPECT_EQ(tw * 10 + th, 43);
        EXPECT_GE(Raster::TextureBytes(u), 48u);
        std::vector<uint32_t> argb = {0xFF010203u, 0x80040506u, 0x00070809u, 0xFF0A0B0Cu};
        std::vector<uint8_t> rgba = {1, 2, 3, 255, 4, 5, 6, 128, 7, 8, 9, 0, 10, 11, 12, 255};
        r.UpdateTexture(u, -1, -1, 2, 2, argb.data(), 8, Layout::Argb);  // only its last texel lands, at (0, 0)
        r.UpdateTexture(u, 3, 2, 2, 2, rgba.data(), 8, Layout::Rgba);    // only its first, at (3, 2)
        // Starting 4 bytes in skips the first pixel, so {4, 5, 6, 128} lands at (1, 1) and the
        // clear {7, 8, 9, 0} at (2, 1).
        r.UpdateTexture(u, 1, 1, 2, 1, rgba.data() + 4, 16, Layout::Rgba);
        r.UpdateTexture(u, 9, 9, 2, 2, argb.data(), 8, Layout::Argb);    // wholly outside: nothing
        // Texel (1, 1) at alpha 128 turns 4, 5, 6 into 2.0, 2.5 and 3.0, read back as 2, 3, 3.
        // Texels never uploaded must read back as 0, so a new texture has to start transparent.
        std::vector<uint32_t> shown = Show(r, u, 4, 3);
        // drawn over transparent black: the half-covered texel comes out darkened, the clear one not at all
        EXPECT_EQ(shown, (std::vector<uint32_t>{0xFF0A0B0Cu, 0, 0, 0, 0, 0x80020303u, 0, 0, 0, 0, 0, 0xFF010203u}));
        EXPECT_EQ(r.CreateTexture(0, 4, true), nullptr);
        EXPECT_EQ(r.CreateTexture(4, -1, true), nullptr);
        EXPECT_EQ(r.CreateTexture(1 << 20, 1 << 20, true), nullptr);
    }
}

TEST(RasterTest, ClearFillsTheWholeTargetInOrderIgnoringTheClip) {
    // Two spare columns per row keep their 7, which shows that Clear fills by width and not by
    // pitch.
    constexpr int W = 10, H = 40, Pitch = 12;
    std::vector<uint32_t> px(Pitch * H, 7u);
    Raster r(4);
    r.SetTarget(px.data(), W, H, Pitch * 4);
    Mesh top = Quad(0, 0, 10, 20, {0, 255, 0, 255}), mid = Quad(0, 10, 10, 30, {0, 0, 255, 255});
    r.Geometry(nullptr, top.v.data(), 4, top.idx.data(), 6);  // cleared away below
    ClipRect c{2, 2, 3, 3};
    r.SetClip(&c);
    r.Clear(0x40302010u);
    r.SetClip(nullptr);
    r.Geometry(nullptr, mid.v.data(), 4, mid.idx.data(), 6);
    r.Finish();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < Pitch; ++x) {
            // Rows 0 to 9 tell whether the order held: green there would mean the first quad was
            // painted after the clear. Rows outside the small clip tell that it was ignored.
            uint32_t want = x >= W ? 7u : (y >= 10 && y < 30 ? 0xFF0000FFu : 0x40302010u);
            ASSERT_EQ(px[size_t(y * Pitch + x)], want) << x << ", " << y;
        }
}

}  // namespace

namespace {
// A texture made with its pixels and one made blank and then filled draw the same bytes: its
// border, and whether it holds a translucent texel, are worked out alike.
TEST(RasterTest, ATextureMadeWithItsPixelsDrawsLikeOneFilledAfter) {
    const struct {
        const char* name;
        Layout layout;
        bool opaque;
    } cases[] = {{"RGBA bytes, translucent", Layout::Rgba, false},
                 {"ARGB words, translucent", Layout::Argb, false},
                 {"RGBA bytes, opaque", Layout::Rgba, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of 5 pixels, 20 bytes each. Translucent alpha runs from 50 to 210 across the
        // columns, so no texel in those cases is opaque.
        std::vector<uint8_t> px;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                px.insert(px.end(), {uint8_t(40 * x), uint8_t(60 * y), uint8_t(200 - 30 * x), uint8_t(c.opaque ? 255 : 50 + 40 * x)});
        auto draw = [&](bool withPixels) {
            Raster r(2);
            // A coloured backdrop makes wrong opacity visible: translucent texels copied instead
            // of blended would hide it.
            std::vector<uint32_t> target(64 * 48, 0xFF204060u);
            r.SetTarget(target.data(), 64, 48, 64 * 4);
            // The two ways of filling the texture differ here and nowhere else, and the results
            // must match byte for byte, with no tolerance.
            Texture* t = withPixels ? r.CreateTexture(5, 4, true, px.data(), 20, c.layout) : r.CreateTexture(5, 4, true);
            if (!withPixels) r.UpdateTexture(t, 0, 0, 5, 4, px.data(), 20, c.layout);
            Mesh m = Quad(0, 0, 64, 48, kWhite);  // scaled up: the border is read
            r.Geometry(t, m.v.data(), 4, m.idx.data(), 6);
            r.Finish();
            r.DestroyTexture(t);
            return target;
        };
        EXPECT_EQ(draw(true), draw(false));
    }
}
}  // namespace
