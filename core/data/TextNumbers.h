#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace catcast {

// Every run of decimal digits in text, as numbers, in order ("12|30 7" gives 12, 30, 7).
// A run too long for 32 bits is left out.
inline std::vector<int32_t> DigitRuns(std::string_view text) {
    std::vector<int32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        int64_t v = 0;
        bool tooLong = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            v = v * 10 + (text[i] - '0');
            if (v > INT32_MAX) tooLong = true, v = INT32_MAX;
        }
        if (!tooLong) out.push_back(static_cast<int32_t>(v));
    }
    return out;
}

inline std::optional<int32_t> FirstDigitRun(std::string_view text) {
    auto runs = DigitRuns(text);
    if (runs.empty()) return std::nullopt;
    return runs.front();
}

}  // namespace catcast
