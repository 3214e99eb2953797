#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct CancelState {
    bool cancelled = false;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> callbacks;
};
}  // namespace detail

// Read side of a cancellation source. A default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Runs at once when already cancelled. Returns an id for Unregister (0 when not kept).
    int Register(std::function<void()> fn) const {
        if (!state_) return 0;
        if (state_->cancelled) { fn(); return 0; }
        int id = state_->nextId++;
        state_->callbacks.emplace_back(id, std::move(fn));
        return id;
    }
    void Unregister(int id) const {
        if (!state_ || id == 0) return;
        std::erase_if(state_->callbacks, [id](auto& p) { return p.first == id; });
    }
    static CancellationToken None() { return {}; }

private:
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancelState> state_;
    friend class CancellationTokenSource;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}
    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled; }
    // Cancelling twice does nothing the second time.
    void Cancel() {
        if (state_->cancelled) return;
        state_->cancelled = true;
        auto cbs = std::move(state_->callbacks);
        state_->callbacks.clear();
        for (auto& [id, fn] : cbs) fn();
    }

private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace engine
