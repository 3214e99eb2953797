#pragma once
#include <cstdint>
#include <limits>

namespace catcast {

// Money, stamina and counters are 32-bit; sums stop at the limits instead of wrapping.
constexpr int32_t ClampToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) { return ClampToInt32(int64_t{a} + int64_t{b}); }
constexpr int32_t SaturatingSub(int32_t a, int32_t b) { return ClampToInt32(int64_t{a} - int64_t{b}); }
constexpr int32_t SaturatingMul(int32_t a, int32_t b) { return ClampToInt32(int64_t{a} * int64_t{b}); }

// a += b, saturating.
constexpr void AddTo(int32_t& a, int32_t b) { a = SaturatingAdd(a, b); }

}  // namespace catcast
