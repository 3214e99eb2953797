#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SlotBase {
    bool connected = true;
};
struct SlotListBase {
    virtual ~SlotListBase() = default;
    virtual void Erase(const SlotBase* slot) = 0;
};
}  // namespace detail

// One listener of a Signal, held by whoever listens: it is cut when the connection is
// destroyed or reset, so a listener cannot outlive its owner. A default connection listens to
// nothing. Outliving the signal is harmless.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : slot_(std::move(o.slot_)), list_(std::move(o.list_)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            slot_ = std::move(o.slot_);
            list_ = std::move(o.list_);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        auto slot = slot_.lock();
        auto list = list_.lock();
        slot_.reset();
        list_.reset();
        if (!slot) return;
        // Marked first: an emission under way skips it from here on.
        slot->connected = false;
        if (list) list->Erase(slot.get());
    }
    bool Connected() const {
        auto slot = slot_.lock();
        return slot && slot->connected && !list_.expired();
    }

private:
    template <class...> friend class Signal;
    Connection(std::weak_ptr<detail::SlotBase> slot, std::weak_ptr<detail::SlotListBase> list)
        : slot_(std::move(slot)), list_(std::move(list)) {}
    std::weak_ptr<detail::SlotBase> slot_;
    std::weak_ptr<detail::SlotListBase> list_;
};

// A typed notification: a lower layer declares it and emits, a higher layer connects and keeps
// the Connection as long as it wants to hear. Listeners run in the order they connected. An
// emission calls the listeners connected when it began, minus any cut meanwhile, so a
// listener may connect or disconnect others (or itself) freely. A question is asked the same
// way: a reference argument that each listener may fill in. Main thread only.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Listener fn) {
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        list_->slots.push_back(slot);
        return Connection(std::weak_ptr<detail::SlotBase>(slot), std::weak_ptr<detail::SlotListBase>(list_));
    }

    void Emit(Args... args) const {
        const auto snapshot = list_->slots;
        for (const auto& slot : snapshot)
            if (slot->connected && slot->fn) slot->fn(args...);
    }
    void operator()(Args... args) const { Emit(args...); }

    size_t ListenerCount() const { return list_->slots.size(); }
    bool Empty() const { return list_->slots.empty(); }
    // True while anything listens.
    explicit operator bool() const { return !Empty(); }

private:
    struct Slot : detail::SlotBase {
        Listener fn;
    };
    struct List : detail::SlotListBase {
        std::vector<std::shared_ptr<Slot>> slots;
        void Erase(const detail::SlotBase* slot) override {
            std::erase_if(slots, [slot](const std::shared_ptr<Slot>& s) { return s.get() == slot; });
        }
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace engine
