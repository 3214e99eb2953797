/*
 * Supplies the value types for geometry and colour, a 2D affine map and a few scalar helpers.
 * Points are carried by the vectors and moved between local and world space by Affine2D, whose
 * products chain a child's map onto its parent's. Rectangle tests work in local space or, through
 * RectContains, against a world point. Equality on the value types is exact; Mathf::Approximately
 * is the tolerant comparison.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    // t is not clamped here or in the Vector3 and Color versions, unlike Mathf::Lerp: from 0 to
    // 10, t = 1.5 gives 15.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Implicit, and drops z. With the converting constructor above, a Vector3 passed through a
    // Vector2 comes back with z = 0.
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // All four edges count as inside. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Strict comparisons, so rectangles that only touch do not overlap: x 0..10 and x 10..20 both
    // contain x = 10, yet Overlaps is false.
    constexpr bool Overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
};

class Transform;

// A 2D affine map, world = M * local (z is ignored). Transforms cache theirs; UI picking and
// drawing build a whole branch's matrix once instead of per point.
struct Affine2D {
    // The defaults are the identity. (a, b) is the image of the unit x vector, (c, d) that of the
    // unit y vector, and (tx, ty) that of the origin.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, for directions and offsets rather than positions.
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // A singular map (a zero scale) sends every point to the origin's image; its inverse
    // answers with the translation removed only, never a division by zero.
    Vector2 InverseApply(Vector2 p) const { return InverseApplyVector({p.x - tx, p.y - ty}); }
    Vector2 InverseApplyVector(Vector2 v) const {
        float det = a * d - b * c;
        // The cutoff also catches very small scales: 0.0000005 on both axes gives a determinant of
        // 2.5e-13, which is treated as singular.
        if (std::fabs(det) < 1e-12f) return v;
        // The 2x2 inverse written out. With a = 2, d = 4 and b = c = 0, det is 8 and (6, 8)
        // becomes (4*6/8, 2*8/8) = (3, 2).
        return {(d * v.x - c * v.y) / det, (-b * v.x + a * v.y) / det};
    }
    // The right-hand map is applied first, so a world map is parent * local and the order matters.
    // A parent with scale 2 and tx 10, times a child with tx 3, gives tx = 2*3 + 10 = 16.
    Affine2D operator*(const Affine2D& l) const {
        return {a * l.a + c * l.b, b * l.a + d * l.b, a * l.c + c * l.d, b * l.c + d * l.d,
                a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
    }
    bool axisAligned() const { return b == 0 && c == 0; }
    // Whether a local rectangle, mapped to world, contains a world point.
    bool RectContains(const Rect& r, Vector2 world) const {
        if (axisAligned()) {
            // A negative scale swaps the edges, hence the min and max below: a = -1 maps x 0..10
            // to 0..-10. A zero scale is refused explicitly, or a point lying exactly on the
            // collapsed rectangle would count as inside.
            float x0 = a * r.x + tx, x1 = a * r.xMax() + tx, y0 = d * r.y + ty, y1 = d * r.yMax() + ty;
            return world.x >= std::min(x0, x1) && world.x <= std::max(x0, x1) && world.y >= std::min(y0, y1) &&
                   world.y <= std::max(y0, y1) && a != 0 && d != 0;
        }
        // A rotated or skewed rectangle has no axis-aligned edges in world space, so the point is
        // taken back to local space instead.
        return r.Contains(InverseApply(world));
    }
    // The length of the mapped unit x vector. Rotation does not affect it and the sign is lost: a
    // = -2 with b = 0 gives 2.
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return std::sqrt(c * c + d * d); }

    // Defined with Transform (engine/GameObject.h).
    static Affine2D Local(const Transform& t);
    static Affine2D LocalRotated(const Transform& t);
    static Affine2D World(const Transform& t);
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// std::clamp requires lo <= hi; the reverse is undefined behaviour.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Abs(float v) { return std::fabs(v); }
// Yields 1 or 0 as a float. The tolerance is 0.00001 for values up to 1 in size and grows with the
// larger one beyond that: at 1000 it is about 0.01.
inline float Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::max({1.f, std::fabs(a), std::fabs(b)}); }
}  // namespace Mathf

}  // namespace engine
