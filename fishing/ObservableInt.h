#pragma once
#include <cstdint>
#include <functional>
#include <utility>

namespace catcast {

// A value holder with one change listener: assigning a different value calls the listener
// with the new value; assigning the value it already holds calls nothing.
class ObservableInt {
public:
    ObservableInt() = default;
    explicit ObservableInt(int32_t v) : value_(v) {}

    int32_t Value() const { return value_; }
    operator int32_t() const { return value_; }

    ObservableInt& operator=(int32_t v) {
        if (v == value_) return *this;
        value_ = v;
        if (onChange_) onChange_(value_);
        return *this;
    }

    void SetListener(std::function<void(int32_t)> fn) { onChange_ = std::move(fn); }
    void ClearListener() { onChange_ = nullptr; }
    bool HasListener() const { return static_cast<bool>(onChange_); }

private:
    int32_t value_ = 0;
    std::function<void(int32_t)> onChange_;
};

}  // namespace catcast
