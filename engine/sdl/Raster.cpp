// How the rasteriser rounds, so its pictures stay within a level or two of exact maths:
// - vertices snap to 1/256 pixel; coverage is decided exactly in 64-bit integers with the
//   top-left rule, so shared edges and fan centres give each pixel to one triangle;
// - texel positions walk in 16.16 fixed point; bilinear weights are the position rounded to
//   1/256 texel, rows are mixed exactly in 8.8, columns keep 8 fraction bits, rounded once;
// - a smooth tint walks in 8.16 and is rounded to whole levels at each pixel;
// - texel * tint and the blend each round to nearest: round(t * k / 255) and
//   round((s * a + d * (255 - a)) / 255), alpha as a + d.a * (255 - a) / 255.
// Work is split into bands of 16 rows; a worker draws every item of a band in order, so no
// pixel is touched by two threads and the order of draws holds.
#include "engine/sdl/Raster.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Log.h"

namespace engine::sdl::raster {

struct Texture {
    int w = 0, h = 0;
    bool linear = false;
    // 0xAARRGGBB with a one-texel border copied from the edge all round, so bilinear reads of
    // the texels' neighbours need no clamping anywhere inside 0..1
    std::unique_ptr<uint32_t[]> px;
    size_t count = 0;  // of px, the border included
    int stride = 0;
    const uint32_t* Row(int64_t y) const { return px.get() + (y + 1) * stride + 1; }
    uint32_t* Row(int64_t y) { return px.get() + (y + 1) * stride + 1; }
    size_t translucent = 0;    // texels whose alpha is below 255: none lets opaque draws skip blending
    mutable uint64_t usedIn = 0;  // the batch that last drew with it
};

namespace {

constexpr int kMaxTextureSide = 16384;
constexpr int64_t kMaxTexels = int64_t{1} << 26;
constexpr int kMaxTargetSide = 16384;
constexpr int kBandRows = 16;
// Vertices are snapped to 1/256 pixel; beyond +-2^20 pixels the 64-bit edge maths could
// overflow, so such triangles are dropped.
constexpr int kSubBits = 8;
constexpr int64_t kSub = int64_t{1} << kSubBits;
constexpr float kMaxCoord = 1048576.f;
constexpr float kMaxUv = 65536.f;  // in texture widths; keeps 16.16 texel maths inside 64 bits

constexpr uint32_t kMaskRb = 0x00FF00FFu;

// round(x / 255) for x in 0..65535
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The same on the two 16-bit lanes of x (each lane at most 65025).
inline uint32_t Div255Lanes(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & kMaskRb)) >> 8) & kMaskRb;
}

// Straight-alpha "over": dst.rgb = s.rgb*a + d.rgb*(1-a), dst.a = a + d.a*(1-a), each channel
// rounded to nearest.
inline uint32_t Over(uint32_t d, uint32_t s) {
    uint32_t a = s >> 24;
    uint32_t ia = 255 - a;
    uint32_t rb = (s & kMaskRb) * a + (d & kMaskRb) * ia;
    uint32_t ag = (((s >> 8) & 0xFFu) | 0x00FF0000u) * a + ((d >> 8) & kMaskRb) * ia;
    return Div255Lanes(rb) | (Div255Lanes(ag) << 8);
}

inline void Put(uint32_t& d, uint32_t s) {
    uint32_t a = s >> 24;
    if (a == 255)
        d = s;
    else if (a != 0)
        d = Over(d, s);
}

// Texel times tint, each channel round(t * k / 255).
inline uint32_t Modulate(uint32_t t, uint32_t k) {
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) out |= Div255(((t >> sh) & 255u) * ((k >> sh) & 255u)) << sh;
    return out;
}

inline int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

inline int64_t ClampI(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Doubles into 16.16 fixed point without overflowing the conversion.
inline int64_t ToFixed(double v) {
    v = std::floor(v * 65536.0);
    if (!(v > -4.0e18)) return static_cast<int64_t>(-4.0e18);
    if (v > 4.0e18) return static_cast<int64_t>(4.0e18);
    return static_cast<int64_t>(v);
}

// An attribute's plane across the triangle: value at the reference vertex and its slopes.
struct Plane {
    double v0 = 0, dx = 0, dy = 0;
};

struct Item;
using SpanFn = void (*)(const Item&, uint32_t* row, int y, int xl, int xr);

// One submitted triangle (set up once on the calling thread) or a clear.
struct Item {
    SpanFn fn = nullptr;       // null: a clear
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // pixels it may touch, [x0, x1) x [y0, y1), inside the clip
    int64_t A[3] = {}, B[3] = {}, C[3] = {};  // edges in 1/256 px; a centre is inside when all A*X + B*Y + C >= 0
    double rx = 0, ry = 0;     // reference vertex, pixels
    Plane s, t;                // texel coordinates (linear: minus the half texel)
    Plane c[4];                // tint b, g, r, a (shift order of 0xAARRGGBB)
    uint32_t flat = 0;         // the tint when it is the same at all corners; the colour of a clear
    const Texture* tex = nullptr;
    bool opaque = false;       // every pixel it covers is stored, nothing blended
};

// ---- spans ----

struct SpanStart {
    uint64_t s, t;
    int64_t ds, dt;
};

inline double At(const Plane& p, const Item& it, double px, double py) {
    return p.v0 + p.dx * (px - it.rx) + p.dy * (py - it.ry);
}

// The 16.16 texel position at the first pixel and its step; unsigned so a wild slope wraps
// rather than overflows (the clamp at sampling keeps it in the texture).
inline SpanStart StartUv(const Item& it, int y, int xl, int64_t bias) {
    double px = xl + 0.5, py = y + 0.5;
    SpanStart st;
    st.s = static_cast<uint64_t>(ToFixed(At(it.s, it, px, py))) + static_cast<uint64_t>(bias);
    st.t = static_cast<uint64_t>(ToFixed(At(it.t, it, px, py))) + static_cast<uint64_t>(bias);
    st.ds = ToFixed(it.s.dx);
    st.dt = ToFixed(it.t.dx);
    return st;
}

inline uint32_t SampleNearest(const Texture& tx, uint64_t s, uint64_t t) {
    int64_t ix = ClampI(static_cast<int64_t>(s) >> 16, 0, tx.w - 1);
    int64_t iy = ClampI(static_cast<int64_t>(t) >> 16, 0, tx.h - 1);
    return tx.Row(iy)[ix];
}

// Bilinear between texel centres, edges clamped. Weights have 8 fraction bits (the position is
// rounded to 1/256 texel); the four-term sum is rounded once.
inline uint32_t SampleLinear(const Texture& tx, uint64_t s, uint64_t t) {
    int64_t sx = static_cast<int64_t>(s), sy = static_cast<int64_t>(t);
    int64_t ix = sx >> 16, iy = sy >> 16;
    uint32_t fx = static_cast<uint32_t>(sx >> 8) & 255u, fy = static_cast<uint32_t>(sy >> 8) & 255u;
    int64_t x0 = ClampI(ix, 0, tx.w - 1), x1 = ClampI(ix + 1, 0, tx.w - 1);
    int64_t y0 = ClampI(iy, 0, tx.h - 1), y1 = ClampI(iy + 1, 0, tx.h - 1);
    const uint32_t* r0 = tx.Row(y0);
    const uint32_t* r1 = tx.Row(y1);
    uint32_t a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
    uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        uint32_t v = ((a >> sh) & 255u) * w00 + ((b >> sh) & 255u) * w10 + ((c >> sh) & 255u) * w01 +
                     ((d >> sh) & 255u) * w11;
        out |= ((v + 32768u) >> 16) << sh;
    }
    return out;
}

enum class Samp { Nearest, Linear };
enum class Tint { White, Flat, Smooth };

// Per-pixel tint across a span: 8.16 fixed per channel, wrapped unsigned, clamped on use.
struct TintWalk {
    uint32_t v[4], d[4];
    TintWalk(const Item& it, int y, int xl) {
        double px = xl + 0.5, py = y + 0.5;
        for (int k = 0; k < 4; ++k) {
            double c = std::clamp(At(it.c[k], it, px, py), 0.0, 255.0);
            v[k] = static_cast<uint32_t>(c * 65536.0 + 32768.0);
            double dc = std::clamp(it.c[k].dx, -32767.0, 32767.0);
            d[k] = static_cast<uint32_t>(static_cast<int32_t>(dc * 65536.0));
        }
    }
    uint32_t Get() const {
        uint32_t out = 0;
        for (int k = 0; k < 4; ++k) {
            int32_t c = static_cast<int32_t>(v[k]) >> 16;
            out |= static_cast<uint32_t>(std::clamp(c, 0, 255)) << (8 * k);
        }
        return out;
    }
    void Step() {
        for (int k = 0; k < 4; ++k) v[k] += d[k];
    }
};

void FillSpan(const Item& it, uint32_t* row, int, int xl, int xr) {
    std::fill(row + xl, row + xr, it.flat);
}

void SolidSmoothSpan(const Item& it, uint32_t* row, int y, int xl, int xr) {
    TintWalk k(it, y, xl);
    for (int x = xl; x < xr; ++x, k.Step()) Put(row[x], k.Get());
}

#if defined(__SSE2__)
// Pixels as 16-bit channels b, g, r, a: one in the low half of a register, or two.
inline __m128i Widen(uint32_t p) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128()); }
inline __m128i Widen2(const uint32_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

// round(x / 255) per lane, x at most 65025
inline __m128i Div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Straight-alpha "over" on two pixels; a = 255 gives s and a = 0 gives d exactly.
inline __m128i Over2(__m128i d, __m128i s) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i sa = _mm_or_si128(_mm_andnot_si128(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), s), alphaLanes);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(sa, a), _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a)));
    return Div255x8(x);
}

// One colour over a span (dimming layers, panels): four pixels a step.
void SolidBlendSpan(const Item& it, uint32_t* row, int, int xl, int xr) {
    uint32_t s = it.flat, a = s >> 24;
    __m128i src = Widen((s & 0x00FFFFFFu) | 0xFF000000u);
    src = _mm_mullo_epi16(_mm_unpacklo_epi64(src, src), _mm_set1_epi16(static_cast<short>(a)));
    __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a)), zero = _mm_setzero_si128();
    int x = xl;
    for (; x + 3 < xr; x += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        __m128i lo = Div255x8(_mm_add_epi16(src, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia)));
        __m128i hi = Div255x8(_mm_add_epi16(src, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
    for (; x < xr; ++x) {
        __m128i c = Div255x8(_mm_add_epi16(src, _mm_mullo_epi16(Widen(row[x]), ia)));
        row[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, c)));
    }
}

// Bilinear on texels (x, y), (x+1, y), (x, y+1), (x+1, y+1) given as two 64-bit rows; low half
// of the result. Rows first in 8.8 (exact), then columns keeping 8 fraction bits, rounded once.
inline __m128i Bilinear(__m128i top, __m128i bot, uint32_t fx, uint32_t fy) {
    __m128i zero = _mm_setzero_si128();
    top = _mm_unpacklo_epi8(top, zero);
    bot = _mm_unpacklo_epi8(bot, zero);
    // each lane <= 255 * 256: fits unsigned 16 bits
    __m128i col = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                                _mm_mullo_epi16(bot, _mm_set1_epi16(static_cast<short>(fy))));
    // left + (right - left) * fx as left - left*fx + right*fx, each (c * (fx << 8)) >> 16
    // (fx << 8 fits 16 bits, 256 << 8 would not)
    __m128i prod = _mm_mulhi_epu16(col, _mm_set1_epi16(static_cast<short>(fx << 8)));
    __m128i sum = _mm_add_epi16(_mm_sub_epi16(col, prod), _mm_srli_si128(prod, 8));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// Texel fetchers: One() gives the next pixel's colour (low half), Two() the next two; both step on.
struct LinearFetch {  // every sample and its right/lower neighbour inside the bordered texture
    const uint32_t* px;  // texel (0, 0)
    int w;               // stride
    uint64_t s, t, ds, dt;
    __m128i One() {
        int64_t sx = static_cast<int64_t>(s), sy = static_cast<int64_t>(t);
        const uint32_t* p = px + (sy >> 16) * w + (sx >> 16);
        __m128i c = Bilinear(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + w)),
                             static_cast<uint32_t>(sx >> 8) & 255u, static_cast<uint32_t>(sy >> 8) & 255u);
        s += ds, t += dt;
        return c;
    }
    // The same maths as Bilinear on two pixels, columns of both in one register.
    __m128i Two() {
        int64_t sa = static_cast<int64_t>(s), ta = static_cast<int64_t>(t);
        int64_t sb = static_cast<int64_t>(s + ds), tb = static_cast<int64_t>(t + dt);
        s += 2 * ds, t += 2 * dt;
        const uint32_t* pa = px + (ta >> 16) * w + (sa >> 16);
        const uint32_t* pb = px + (tb >> 16) * w + (sb >> 16);
        __m128i zero = _mm_setzero_si128();
        __m128i topA = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pa)), zero);
        __m128i botA = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pa + w)), zero);
        __m128i topB = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pb)), zero);
        __m128i botB = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pb + w)), zero);
        uint32_t fya = static_cast<uint32_t>(ta >> 8) & 255u, fyb = static_cast<uint32_t>(tb >> 8) & 255u;
        uint32_t fxa = static_cast<uint32_t>(sa >> 8) & 255u, fxb = static_cast<uint32_t>(sb >> 8) & 255u;
        __m128i fy = _mm_cvtsi32_si128(static_cast<int>(fya | fyb << 16));
        fy = _mm_unpacklo_epi16(fy, fy);
        // rows: top * 256 + (bottom - top) * fy, in 16-bit lanes modulo 2^16 (the true value fits)
        __m128i colA = _mm_add_epi16(_mm_slli_epi16(topA, 8), _mm_mullo_epi16(_mm_sub_epi16(botA, topA), _mm_shuffle_epi32(fy, 0x00)));
        __m128i colB = _mm_add_epi16(_mm_slli_epi16(topB, 8), _mm_mullo_epi16(_mm_sub_epi16(botB, topB), _mm_shuffle_epi32(fy, 0x55)));
        __m128i left = _mm_unpacklo_epi64(colA, colB), right = _mm_unpackhi_epi64(colA, colB);
        __m128i fx = _mm_cvtsi32_si128(static_cast<int>(fxa << 8 | fxb << 24));
        fx = _mm_unpacklo_epi16(fx, fx);
        fx = _mm_unpacklo_epi32(fx, fx);
        __m128i sum = _mm_add_epi16(_mm_sub_epi16(left, _mm_mulhi_epu16(left, fx)), _mm_mulhi_epu16(right, fx));
        return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
    }
};

struct LinearClampFetch {
    const Texture* tx;
    uint64_t s, t, ds, dt;
    __m128i One() {
        int64_t sx = static_cast<int64_t>(s), sy = static_cast<int64_t>(t);
        int64_t ix = sx >> 16, iy = sy >> 16;
        int64_t x0 = ClampI(ix, 0, tx->w - 1), x1 = ClampI(ix + 1, 0, tx->w - 1);
        const uint32_t* r0 = tx->Row(ClampI(iy, 0, tx->h - 1));
        const uint32_t* r1 = tx->Row(ClampI(iy + 1, 0, tx->h - 1));
        __m128i top = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[x0])), _mm_cvtsi32_si128(static_cast<int>(r0[x1])));
        __m128i bot = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r1[x0])), _mm_cvtsi32_si128(static_cast<int>(r1[x1])));
        __m128i c = Bilinear(top, bot, static_cast<uint32_t>(sx >> 8) & 255u, static_cast<uint32_t>(sy >> 8) & 255u);
        s += ds, t += dt;
        return c;
    }
    __m128i Two() {
        __m128i a = One();
        return _mm_unpacklo_epi64(a, One());
    }
};

struct NearestFetch {
    const Texture* tx;
    uint64_t s, t, ds, dt;
    __m128i One() {
        __m128i c = Widen(SampleNearest(*tx, s, t));
        s += ds, t += dt;
        return c;
    }
    __m128i Two() {
        uint32_t p[2] = {SampleNearest(*tx, s, t), SampleNearest(*tx, s + ds, t + dt)};
        s += 2 * ds, t += 2 * dt;
        return Widen2(p);
    }
};

struct RowFetch {  // 1:1 along one texel row; clamped at its ends
    const uint32_t* row;
    int64_t ix, last;
    __m128i One() { return Widen(row[ClampI(ix++, 0, last)]); }
    __m128i Two() {
        __m128i c;
        if (ix >= 0 && ix < last) {
            c = Widen2(row + ix);
        } else {
            uint32_t p[2] = {row[ClampI(ix, 0, last)], row[ClampI(ix + 1, 0, last)]};
            c = Widen2(p);
        }
        ix += 2;
        return c;
    }
};

// Tints, blends and stores a span two pixels at a time.
template <Tint T, bool Opaque, class Fetch>
inline void Shade(const Item& it, uint32_t* row, int y, int xl, int xr, Fetch fetch) {
    __m128i tint = _mm_setzero_si128();
    if constexpr (T == Tint::Flat) tint = _mm_unpacklo_epi64(Widen(it.flat), Widen(it.flat));
    std::optional<TintWalk> walk;
    if constexpr (T == Tint::Smooth) walk.emplace(it, y, xl);
    int x = xl;
    for (; x + 1 < xr; x += 2) {
        __m128i c = fetch.Two();
        if constexpr (T == Tint::Smooth) {
            uint32_t k0 = walk->Get();
            walk->Step();
            tint = _mm_unpacklo_epi64(Widen(k0), Widen(walk->Get()));
            walk->Step();
        }
        if constexpr (T != Tint::White) c = Div255x8(_mm_mullo_epi16(c, tint));
        __m128i* out = reinterpret_cast<__m128i*>(row + x);
        if constexpr (Opaque) {
            _mm_storel_epi64(out, _mm_packus_epi16(c, c));
        } else {
            int a0 = _mm_extract_epi16(c, 3), a1 = _mm_extract_epi16(c, 7);
            if ((a0 | a1) == 0) continue;
            if ((a0 & a1) != 255) c = Over2(Widen2(row + x), c);
            _mm_storel_epi64(out, _mm_packus_epi16(c, c));
        }
    }
    if (x < xr) {
        __m128i c = fetch.One();
        if constexpr (T == Tint::Smooth) tint = Widen(walk->Get());
        if constexpr (T != Tint::White) c = Div255x8(_mm_mullo_epi16(c, tint));
        if constexpr (!Opaque) {
            int a = _mm_extract_epi16(c, 3);
            if (a == 0) return;
            if (a != 255) c = Over2(Widen(row[x]), c);
        }
        row[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, c)));
    }
}

// Whether samples s, s + ds, ..., s + (n-1) ds all fall on texels -1..last (the walk is linear,
// so its ends decide).
inline bool Within(uint64_t s, int64_t ds, int n, int64_t last) {
    int64_t a = static_cast<int64_t>(s);
    if ((a >> 16) < -1 || (a >> 16) > last || ds > (int64_t{1} << 40) || ds < -(int64_t{1} << 40)) return false;
    int64_t b = a + ds * (n - 1);  // |a| < 2^31 and |ds * n| < 2^55: no overflow
    return (b >> 16) >= -1 && (b >> 16) <= last;
}

template <Samp S, Tint T, bool Opaque>
void TexSpan(const Item& it, uint32_t* row, int y, int xl, int xr) {
    const Texture& tx = *it.tex;
    SpanStart st = StartUv(it, y, xl, S == Samp::Linear ? 128 : 0);
    const uint64_t ds = static_cast<uint64_t>(st.ds), dt = static_cast<uint64_t>(st.dt);
    int n = xr - xl;
    if constexpr (S == Samp::Linear) {
        if (Within(st.s, st.ds, n, tx.w - 1) && Within(st.t, st.dt, n, tx.h - 1))
            Shade<T, Opaque>(it, row, y, xl, xr, LinearFetch{tx.Row(0), tx.stride, st.s, st.t, ds, dt});
        else
            Shade<T, Opaque>(it, row, y, xl, xr, LinearClampFetch{&tx, st.s, st.t, ds, dt});
    } else {
        if (dt == 0 && ds == 65536) {
            // rows of text and 1:1 pictures: the texel row stays put
            const uint32_t* src = tx.Row(ClampI(static_cast<int64_t>(st.t) >> 16, 0, tx.h - 1));
            int64_t ix = static_cast<int64_t>(st.s) >> 16;
            if constexpr (Opaque && T == Tint::White) {
                if (ix >= 0 && ix + n <= tx.w) {
                    std::memcpy(row + xl, src + ix, static_cast<size_t>(n) * 4);
                    return;
                }
            }
            Shade<T, Opaque>(it, row, y, xl, xr, RowFetch{src, ix, tx.w - 1});
        } else {
            Shade<T, Opaque>(it, row, y, xl, xr, NearestFetch{&tx, st.s, st.t, ds, dt});
        }
    }
}

#else
void SolidBlendSpan(const Item& it, uint32_t* row, int, int xl, int xr) {
    uint32_t s = it.flat, a = s >> 24, ia = 255 - a;
    uint32_t rb = (s & kMaskRb) * a, ag = (((s >> 8) & 0xFFu) | 0x00FF0000u) * a;
    for (int x = xl; x < xr; ++x) {
        uint32_t d = row[x];
        row[x] = Div255Lanes(rb + (d & kMaskRb) * ia) | (Div255Lanes(ag + ((d >> 8) & kMaskRb) * ia) << 8);
    }
}

template <Samp S, Tint T, bool Opaque>
void TexSpan(const Item& it, uint32_t* row, int y, int xl, int xr) {
    const Texture& tx = *it.tex;
    SpanStart st = StartUv(it, y, xl, S == Samp::Linear ? 128 : 0);
    uint64_t s = st.s, t = st.t;
    const uint64_t ds = static_cast<uint64_t>(st.ds), dt = static_cast<uint64_t>(st.dt);
    if constexpr (T == Tint::Smooth) {
        TintWalk k(it, y, xl);
        for (int x = xl; x < xr; ++x, s += ds, t += dt, k.Step()) {
            uint32_t c = S == Samp::Linear ? SampleLinear(tx, s, t) : SampleNearest(tx, s, t);
            Put(row[x], Modulate(c, k.Get()));
        }
    } else {
        if constexpr (S == Samp::Nearest) {
            // Rows of text and 1:1 pictures: the texel row stays put, so walk it directly.
            if (dt == 0 && ds == 65536) {
                int64_t iy = ClampI(static_cast<int64_t>(t) >> 16, 0, tx.h - 1);
                const uint32_t* src = tx.Row(iy);
                int64_t ix = static_cast<int64_t>(s) >> 16;
                int x = xl;
                for (; x < xr && ix < 0; ++x) {
                    uint32_t c = src[0];
                    if constexpr (T == Tint::Flat) c = Modulate(c, it.flat);
                    if constexpr (Opaque) row[x] = c; else Put(row[x], c);
                    ++ix;
                }
                int inside = static_cast<int>(std::clamp<int64_t>(tx.w - ix, 0, xr - x));
                const uint32_t* p = src + (inside > 0 ? ix : 0);
                if constexpr (Opaque && T == Tint::White) {
                    if (inside > 0) std::memcpy(row + x, p, static_cast<size_t>(inside) * 4);
                    x += inside;
                } else {
                    for (int e = x + inside; x < e; ++x, ++p) {
                        uint32_t c = *p;
                        if constexpr (T == Tint::Flat) c = Modulate(c, it.flat);
                        if constexpr (Opaque) row[x] = c; else Put(row[x], c);
                    }
                }
                for (; x < xr; ++x) {
                    uint32_t c = src[tx.w - 1];
                    if constexpr (T == Tint::Flat) c = Modulate(c, it.flat);
                    if constexpr (Opaque) row[x] = c; else Put(row[x], c);
                }
                return;
            }
        }
        for (int x = xl; x < xr; ++x, s += ds, t += dt) {
            uint32_t c = S == Samp::Linear ? SampleLinear(tx, s, t) : SampleNearest(tx, s, t);
            if constexpr (T == Tint::Flat) c = Modulate(c, it.flat);
            if constexpr (Opaque) row[x] = c; else Put(row[x], c);
        }
    }
}

#endif

template <Samp S>
SpanFn PickTex(Tint t, bool opaque) {
    switch (t) {
    case Tint::White: return opaque ? &TexSpan<S, Tint::White, true> : &TexSpan<S, Tint::White, false>;
    case Tint::Flat: return opaque ? &TexSpan<S, Tint::Flat, true> : &TexSpan<S, Tint::Flat, false>;
    case Tint::Smooth: break;
    }
    return &TexSpan<S, Tint::Smooth, false>;
}

inline uint32_t Argb(const Vertex& v) {
    return (uint32_t{v.a} << 24) | (uint32_t{v.r} << 16) | (uint32_t{v.g} << 8) | uint32_t{v.b};
}

}  // namespace

struct Raster::Impl {
    // target
    uint32_t* pixels = nullptr;
    int w = 0, h = 0;
    size_t pitchPx = 0;
    bool hasClip = false;
    ClipRect clip{};

    // the batch being recorded
    std::vector<Item> items;
    std::vector<uint32_t> occluders;  // items that hide everything before them on their rows
    std::vector<int> occRows;         // [y0, y1) per occluder
    std::vector<Texture*> graveyard;  // destroyed while a pending draw still used them
    uint64_t batch = 1;

    std::unordered_set<Texture*> textures;
    bool warnedIndex = false, warnedTexture = false;

    // the pool
    std::vector<std::thread> pool;
    std::mutex m;
    std::condition_variable wake, done;
    uint64_t gen = 0;
    int busy = 0;         // workers drawing the current batch
    bool closed = true;   // the caller is done with its share: late wakers stay out
    bool quit = false;
    std::atomic<int> nextBand{0};
    int bandCount = 0;

    explicit Impl(int threads) {
        if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
        threads = std::min(threads, 64);
        for (int i = 1; i < threads; ++i) pool.emplace_back([this] { Worker(); });
    }

    ~Impl() {
        {
            std::lock_guard lk(m);
            quit = true;
        }
        wake.notify_all();
        for (auto& t : pool) t.join();
        for (Texture* t : textures) delete t;
        for (Texture* t : graveyard) delete t;
    }

    void Worker() {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock lk(m);
                wake.wait(lk, [&] { return quit || gen != seen; });
                if (quit) return;
                seen = gen;
                if (closed) continue;  // woke too late: every band is drawn or being drawn
                ++busy;
            }
            RunBands();
            {
                std::lock_guard lk(m);
                if (--busy == 0 && closed) done.notify_one();
            }
        }
    }

    void RunBands() {
        for (;;) {
            int b = nextBand.fetch_add(1, std::memory_order_relaxed);
            if (b >= bandCount) return;
            DrawBand(b);
        }
    }

    void DrawBand(int band) {
        int by0 = band * kBandRows, by1 = std::min(h, by0 + kBandRows);
        size_t first = 0;
        for (size_t k = occluders.size(); k-- > 0;)
            if (occRows[2 * k] <= by0 && occRows[2 * k + 1] >= by1) {
                first = occluders[k];
                break;
            }
        for (size_t i = first; i < items.size(); ++i) {
            const Item& it = items[i];
            int y0 = std::max(it.y0, by0), y1 = std::min(it.y1, by1);
            if (y0 >= y1) continue;
            if (!it.fn) {
                for (int y = y0; y < y1; ++y) std::fill_n(pixels + static_cast<size_t>(y) * pitchPx, w, it.flat);
                continue;
            }
            for (int y = y0; y < y1; ++y) {
                int64_t lo = it.x0, hi = it.x1;  // [lo, hi)
                int64_t py = static_cast<int64_t>(y) * kSub + kSub / 2;
                for (int e = 0; e < 3; ++e) {
                    int64_t a = it.A[e];
                    int64_t r = a * (kSub / 2) + it.B[e] * py + it.C[e];  // edge at column 0's centre
                    if (a > 0)
                        lo = std::max(lo, -FloorDiv(r, a * kSub));  // ceil(-r / (256 a))
                    else if (a < 0)
                        hi = std::min(hi, FloorDiv(r, -a * kSub) + 1);
                    else if (r < 0)
                        hi = lo;
                }
                if (lo < hi)
                    it.fn(it, pixels + static_cast<size_t>(y) * pitchPx, y, static_cast<int>(lo), static_cast<int>(hi));
            }
        }
    }

    void Flush() {
        if (!items.empty() && pixels) {
            bandCount = (h + kBandRows - 1) / kBandRows;
            nextBand.store(0, std::memory_order_relaxed);
            if (pool.empty()) {
                RunBands();
            } else {
                {
                    std::lock_guard lk(m);
                    ++gen;
                    closed = false;
                }
                wake.notify_all();
                RunBands();
                // all bands are taken; wait only for the workers still drawing one
                std::unique_lock lk(m);
                closed = true;
                done.wait(lk, [&] { return busy == 0; });
            }
        }
        items.clear();
        occluders.clear();
        occRows.clear();
        ++batch;
        for (Texture* t : graveyard) delete t;
        graveyard.clear();
    }

    // The clip as pixel bounds inside the target.
    void Bounds(int& x0, int& y0, int& x1, int& y1) const {
        x0 = 0, y0 = 0, x1 = w, y1 = h;
        if (!hasClip) return;
        x0 = std::max(x0, clip.x);
        y0 = std::max(y0, clip.y);
        x1 = static_cast<int>(std::min<int64_t>(x1, int64_t{clip.x} + std::max(clip.w, 0)));
        y1 = static_cast<int>(std::min<int64_t>(y1, int64_t{clip.y} + std::max(clip.h, 0)));
    }

    // Sets up one triangle; false when it covers nothing.
    bool Setup(Item& it, const Texture* tex, const Vertex* v0, const Vertex* v1, const Vertex* v2, int cx0,
               int cy0, int cx1, int cy1) {
        const Vertex* p[3] = {v0, v1, v2};
        for (const Vertex* q : p) {
            if (!(std::fabs(q->x) <= kMaxCoord) || !(std::fabs(q->y) <= kMaxCoord)) return false;
            if (tex && (!(std::fabs(q->u) <= kMaxUv) || !(std::fabs(q->v) <= kMaxUv))) return false;
        }
        int64_t X[3], Y[3];
        for (int i = 0; i < 3; ++i) {
            X[i] = std::llround(static_cast<double>(p[i]->x) * kSub);
            Y[i] = std::llround(static_cast<double>(p[i]->y) * kSub);
        }
        int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
        if (area == 0) return false;
        if (area < 0) {
            std::swap(p[1], p[2]);
            std::swap(X[1], X[2]);
            std::swap(Y[1], Y[2]);
            area = -area;
        }
        // pixels whose centre (256 x + 128) lies within the vertices' span
        auto firstPx = [](int64_t lo) { return -FloorDiv(-(lo - kSub / 2), kSub); };
        auto lastPx = [](int64_t hi) { return FloorDiv(hi - kSub / 2, kSub); };
        int64_t bx0 = std::max<int64_t>(cx0, firstPx(std::min({X[0], X[1], X[2]})));
        int64_t bx1 = std::min<int64_t>(cx1, lastPx(std::max({X[0], X[1], X[2]})) + 1);
        int64_t by0 = std::max<int64_t>(cy0, firstPx(std::min({Y[0], Y[1], Y[2]})));
        int64_t by1 = std::min<int64_t>(cy1, lastPx(std::max({Y[0], Y[1], Y[2]})) + 1);
        if (bx0 >= bx1 || by0 >= by1) return false;
        it.x0 = static_cast<int>(bx0), it.x1 = static_cast<int>(bx1);
        it.y0 = static_cast<int>(by0), it.y1 = static_cast<int>(by1);

        for (int e = 0; e < 3; ++e) {
            int a = e, b = (e + 1) % 3;
            int64_t A = Y[a] - Y[b], B = X[b] - X[a];
            int64_t C = -(A * X[a] + B * Y[a]);
            // top-left rule: centres exactly on a left or top edge are inside, on others outside
            bool topLeft = A > 0 || (A == 0 && B > 0);
            it.A[e] = A, it.B[e] = B, it.C[e] = topLeft ? C : C - 1;
        }

        // attribute planes from the snapped positions
        double x[3], y[3];
        for (int i = 0; i < 3; ++i) x[i] = X[i] / double(kSub), y[i] = Y[i] / double(kSub);
        double ar = static_cast<double>(area) / double(kSub * kSub);
        double e1x = x[1] - x[0], e1y = y[1] - y[0], e2x = x[2] - x[0], e2y = y[2] - y[0];
        auto plane = [&](double f0, double f1, double f2) {
            Plane pl;
            pl.v0 = f0;
            pl.dx = ((f1 - f0) * e2y - (f2 - f0) * e1y) / ar;
            pl.dy = ((f2 - f0) * e1x - (f1 - f0) * e2x) / ar;
            return pl;
        };
        it.rx = x[0], it.ry = y[0];
        uint32_t k0 = Argb(*p[0]), k1 = Argb(*p[1]), k2 = Argb(*p[2]);
        bool flat = k0 == k1 && k1 == k2;
        it.flat = k0;
        if (!flat)
            for (int c = 0; c < 4; ++c)
                it.c[c] = plane((k0 >> (8 * c)) & 255u, (k1 >> (8 * c)) & 255u, (k2 >> (8 * c)) & 255u);
        if (flat && (k0 >> 24) == 0) return false;
        it.tex = tex;
        if (!tex) {
            it.opaque = flat && (k0 >> 24) == 255;
            it.fn = !flat ? &SolidSmoothSpan : (it.opaque ? &FillSpan : &SolidBlendSpan);
            return true;
        }
        double tw = tex->w, th = tex->h;
        it.s = plane(p[0]->u * tw, p[1]->u * tw, p[2]->u * tw);
        it.t = plane(p[0]->v * th, p[1]->v * th, p[2]->v * th);
        bool linear = tex->linear;
        if (linear) {
            // Mapped 1:1 onto texel centres, bilinear filtering gives the texel itself.
            double fs = At(it.s, it, it.x0 + 0.5, it.y0 + 0.5) - 0.5, ft = At(it.t, it, it.x0 + 0.5, it.y0 + 0.5) - 0.5;
            constexpr double eps = 1e-6, near = 1.0 / 1024;
            bool oneToOne = std::fabs(it.s.dx - 1) < eps && std::fabs(it.s.dy) < eps && std::fabs(it.t.dx) < eps &&
                            std::fabs(it.t.dy - 1) < eps && std::fabs(fs - std::round(fs)) < near &&
                            std::fabs(ft - std::round(ft)) < near;
            if (oneToOne) {
                // nearest from exactly the texel centre
                it.s.v0 += std::round(fs) - fs;
                it.t.v0 += std::round(ft) - ft;
                linear = false;
            } else {
                it.s.v0 -= 0.5;
                it.t.v0 -= 0.5;
            }
        }
        Tint tint = !flat ? Tint::Smooth : (k0 == 0xFFFFFFFFu ? Tint::White : Tint::Flat);
        it.opaque = flat && (k0 >> 24) == 255 && tex->translucent == 0;
        it.fn = linear ? PickTex<Samp::Linear>(tint, it.opaque) : PickTex<Samp::Nearest>(tint, it.opaque);
        return true;
    }

    // Two opaque triangles filling an axis-aligned rectangle the full width of the target hide
    // what was drawn before on their rows.
    void NoteOccluder(size_t first, const Vertex* verts, const int* idx) {
        const Item& a = items[first];
        const Item& b = items[first + 1];
        if (!a.opaque || !b.opaque) return;
        int64_t X[6], Y[6];
        for (int i = 0; i < 6; ++i) {
            X[i] = std::llround(static_cast<double>(verts[idx[i]].x) * kSub);
            Y[i] = std::llround(static_cast<double>(verts[idx[i]].y) * kSub);
        }
        int64_t xlo = *std::min_element(X, X + 6), xhi = *std::max_element(X, X + 6);
        int64_t ylo = *std::min_element(Y, Y + 6), yhi = *std::max_element(Y, Y + 6);
        int omitted[2];
        for (int t = 0; t < 2; ++t) {
            int seen = 0;
            for (int i = 3 * t; i < 3 * t + 3; ++i) {
                if ((X[i] != xlo && X[i] != xhi) || (Y[i] != ylo && Y[i] != yhi)) return;
                seen |= 1 << ((X[i] == xhi ? 1 : 0) | (Y[i] == yhi ? 2 : 0));
            }
            if (std::popcount(static_cast<unsigned>(seen)) != 3) return;
            omitted[t] = std::countr_zero(~static_cast<unsigned>(seen) & 15u);
        }
        if ((omitted[0] ^ omitted[1]) != 3) return;  // the two halves of one diagonal
        // covered columns/rows by the fill rule: centre in [lo, hi)
        auto firstPx = [](int64_t lo) { return -FloorDiv(-(lo - kSub / 2), kSub); };
        int64_t cx0 = std::max<int64_t>(firstPx(xlo), std::min(a.x0, b.x0));
        int64_t cx1 = std::min<int64_t>(firstPx(xhi), std::max(a.x1, b.x1));
        if (cx0 > 0 || cx1 < w) return;
        int64_t cy0 = std::max<int64_t>(firstPx(ylo), std::min(a.y0, b.y0));
        int64_t cy1 = std::min<int64_t>(firstPx(yhi), std::max(a.y1, b.y1));
        if (cy0 >= cy1) return;
        occluders.push_back(static_cast<uint32_t>(first));
        occRows.push_back(static_cast<int>(cy0));
        occRows.push_back(static_cast<int>(cy1));
    }
};

Raster::Raster(int threads) : impl_(std::make_unique<Impl>(threads)) {}

Raster::~Raster() = default;

namespace {
uint32_t ToArgb(const unsigned char* s, Layout layout) {
    uint32_t c;
    if (layout == Layout::Argb)
        std::memcpy(&c, s, 4);
    else
        c = (uint32_t{s[3]} << 24) | (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | uint32_t{s[2]};
    return c;
}

bool TextureSizeOk(int w, int h) {
    return w > 0 && h > 0 && w <= kMaxTextureSide && h <= kMaxTextureSide && int64_t{w} * h <= kMaxTexels;
}

// The one-texel border repeats the edge texels next to rows [y0, y1) and columns [x0, x1).
void CopyBorder(Texture* t, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    for (int64_t row = y0; row < y1; ++row) {
        uint32_t* d = t->Row(row);
        if (x0 == 0) d[-1] = d[0];
        if (x1 == t->w) d[t->w] = d[t->w - 1];
    }
    if (y0 == 0) std::memcpy(t->Row(-1) - 1, t->Row(0) - 1, static_cast<size_t>(t->stride) * 4);
    if (y1 == t->h) std::memcpy(t->Row(t->h) - 1, t->Row(t->h - 1) - 1, static_cast<size_t>(t->stride) * 4);
}
}  // namespace

Texture* Raster::CreateTexture(int w, int h, bool linear) {
    if (!TextureSizeOk(w, h)) return nullptr;
    auto* t = new Texture;
    t->w = w, t->h = h, t->linear = linear;
    t->stride = w + 2;
    t->count = static_cast<size_t>(w + 2) * static_cast<size_t>(h + 2);
    t->px.reset(new uint32_t[t->count]());
    t->translucent = static_cast<size_t>(w) * static_cast<size_t>(h);
    impl_->textures.insert(t);
    return t;
}

Texture* Raster::CreateTexture(int w, int h, bool linear, const void* pixels, int pitch, Layout layout) {
    if (!pixels || int64_t{pitch} < int64_t{w} * 4) return CreateTexture(w, h, linear);
    if (!TextureSizeOk(w, h)) return nullptr;
    auto* t = new Texture;
    t->w = w, t->h = h, t->linear = linear;
    t->stride = w + 2;
    t->count = static_cast<size_t>(w + 2) * static_cast<size_t>(h + 2);
    t->px.reset(new uint32_t[t->count]);  // every texel written below
    const auto* src = static_cast<const unsigned char*>(pixels);
    for (int row = 0; row < h; ++row) {
        const unsigned char* s = src + static_cast<ptrdiff_t>(row) * pitch;
        uint32_t* d = t->Row(row);
        for (int i = 0; i < w; ++i, s += 4) {
            d[i] = ToArgb(s, layout);
            t->translucent += (d[i] >> 24) != 255;
        }
    }
    CopyBorder(t, 0, 0, w, h);
    impl_->textures.insert(t);
    return t;
}

void Raster::UpdateTexture(Texture* t, int x, int y, int w, int h, const void* pixels, int pitch, Layout layout) {
    Impl& im = *impl_;
    if (!t || !pixels || !im.textures.count(t)) return;
    if (w <= 0 || h <= 0) return;
    if (int64_t{pitch} < int64_t{w} * 4) {
        Log::Warningf("raster: texture update pitch {} too small for width {}", pitch, w);
        return;
    }
    int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
    int64_t x1 = std::min<int64_t>(int64_t{x} + w, t->w), y1 = std::min<int64_t>(int64_t{y} + h, t->h);
    if (x0 >= x1 || y0 >= y1) return;
    if (t->usedIn == im.batch && !im.items.empty()) im.Flush();  // pending draws see the old pixels
    const auto* src = static_cast<const unsigned char*>(pixels);
    for (int64_t row = y0; row < y1; ++row) {
        const unsigned char* s = src + (row - y) * pitch + (x0 - x) * 4;
        uint32_t* d = t->Row(row) + x0;
        for (int64_t i = 0; i < x1 - x0; ++i, s += 4) {
            const uint32_t c = ToArgb(s, layout);
            t->translucent -= (d[i] >> 24) != 255;
            t->translucent += (c >> 24) != 255;
            d[i] = c;
        }
    }
    CopyBorder(t, x0, y0, x1, y1);
}

void Raster::DestroyTexture(Texture* t) {
    Impl& im = *impl_;
    if (!t || !im.textures.erase(t)) return;
    if (t->usedIn == im.batch && !im.items.empty())
        im.graveyard.push_back(t);
    else
        delete t;
}

void Raster::TextureSize(const Texture* t, int& w, int& h) {
    w = t ? t->w : 0;
    h = t ? t->h : 0;
}

size_t Raster::TextureBytes(const Texture* t) { return t ? t->count * sizeof(uint32_t) : 0; }

void Raster::SetTarget(uint32_t* pixels, int w, int h, int pitch) {
    Impl& im = *impl_;
    im.Flush();
    bool ok = pixels && w > 0 && h > 0 && w <= kMaxTargetSide && h <= kMaxTargetSide && pitch % 4 == 0 &&
              pitch / 4 >= w;
    if (!ok && pixels) Log::Warningf("raster: unusable target {}x{} pitch {}", w, h, pitch);
    im.pixels = ok ? pixels : nullptr;
    im.w = ok ? w : 0;
    im.h = ok ? h : 0;
    im.pitchPx = ok ? static_cast<size_t>(pitch / 4) : 0;
}

int Raster::width() const { return impl_->w; }
int Raster::height() const { return impl_->h; }

void Raster::SetClip(const ClipRect* clip) {
    impl_->hasClip = clip != nullptr;
    if (clip) impl_->clip = *clip;
}

void Raster::Clear(uint32_t argb) {
    Impl& im = *impl_;
    if (!im.pixels) return;
    Item it;
    it.x0 = 0, it.x1 = im.w, it.y0 = 0, it.y1 = im.h;
    it.flat = argb;
    im.occluders.push_back(static_cast<uint32_t>(im.items.size()));
    im.occRows.push_back(0);
    im.occRows.push_back(im.h);
    im.items.push_back(it);
}

void Raster::Geometry(const Texture* tex, const Vertex* verts, int vertCount, const int* indices, int indexCount) {
    Impl& im = *impl_;
    if (!im.pixels || !verts || vertCount <= 0 || indexCount < 3) return;
    if (tex && !im.textures.count(const_cast<Texture*>(tex))) {
        if (!im.warnedTexture) Log::Warning("raster: draw with a texture this raster does not own; dropped");
        im.warnedTexture = true;
        return;
    }
    int cx0, cy0, cx1, cy1;
    im.Bounds(cx0, cy0, cx1, cy1);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    if (tex) tex->usedIn = im.batch;
    int triangles = indexCount / 3;
    int lastKept = -2;  // the triangle set up just before, for spotting opaque quads
    for (int k = 0; k < triangles; ++k) {
        int i0 = indices ? indices[3 * k] : 3 * k, i1 = indices ? indices[3 * k + 1] : 3 * k + 1,
            i2 = indices ? indices[3 * k + 2] : 3 * k + 2;
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertCount || i1 >= vertCount || i2 >= vertCount) {
            if (!im.warnedIndex) Log::Warningf("raster: index out of range ({} vertices); triangle dropped", vertCount);
            im.warnedIndex = true;
            continue;
        }
        Item& it = im.items.emplace_back();  // set up in place: items are large
        if (!im.Setup(it, tex, &verts[i0], &verts[i1], &verts[i2], cx0, cy0, cx1, cy1)) {
            im.items.pop_back();
            continue;
        }
        if (lastKept == k - 1 && it.opaque && im.items[im.items.size() - 2].opaque) {
            int idx[6];
            for (int i = 0; i < 6; ++i) idx[i] = indices ? indices[3 * (k - 1) + i] : 3 * (k - 1) + i;
            im.NoteOccluder(im.items.size() - 2, verts, idx);
        }
        lastKept = k;
    }
}

void Raster::Finish() { impl_->Flush(); }

}  // namespace engine::sdl::raster
