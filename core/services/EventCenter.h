#pragma once
#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "core/services/CallBack.h"
#include "core/services/EventName.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace catcast {

// Thrown for a listener or broadcast of the wrong signature; nothing in the game catches it.
class EventCenterException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The static event hub: each code carries one fixed signature, set by its first listener.
class EventCenter {
public:
    template <class... Args>
    static void AddListener(EventName code, CallBack<Args...> cb) {
        Entry& e = OnListenerAdding(code, CallBack<Args...>::Type(), CallBack<Args...>::TypeName());
        e.list.push_back(std::make_shared<Holder<Args...>>(std::move(cb)));
    }
    template <class C, class... Args>
    static void AddListener(EventName code, C* obj, void (C::*method)(Args...)) {
        AddListener(code, CallBack<Args...>(obj, method));
    }

    template <class... Args>
    static void RemoveListener(EventName code, const CallBack<Args...>& cb) {
        Entry& e = OnListenerRemoving(code, CallBack<Args...>::Type(), CallBack<Args...>::TypeName());
        for (size_t i = e.list.size(); i-- > 0;) {
            if (static_cast<Holder<Args...>&>(*e.list[i]).cb == cb) {
                e.list.erase(e.list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        OnListenerRemoved(code);
    }
    template <class C, class... Args>
    static void RemoveListener(EventName code, C* obj, void (C::*method)(Args...)) {
        RemoveListener(code, CallBack<Args...>(obj, method));
    }

    template <class... Args>
    static void Broadcast(EventName code, Args... args) {
        auto it = Table().find(static_cast<int>(code));
        if (it == Table().end()) return;
        if (it->second.list.empty() || it->second.type != CallBack<Args...>::Type())
            throw EventCenterException(fmt::format("广播事件错误：事件{}对应委托具有不同的类型", static_cast<int>(code)));
        // The list as it stood when the broadcast began.
        auto snapshot = it->second.list;
        for (auto& h : snapshot) static_cast<Holder<Args...>&>(*h).cb(args...);
    }

    static bool HasEntry(EventName code) { return Table().count(static_cast<int>(code)) > 0; }
    static size_t ListenerCount(EventName code);
    // Tests only: the table otherwise lives as long as the process.
    static void ClearForTests() { Table().clear(); }

private:
    struct HolderBase { virtual ~HolderBase() = default; };
    template <class... Args> struct Holder : HolderBase {
        explicit Holder(CallBack<Args...> c) : cb(std::move(c)) {}
        CallBack<Args...> cb;
    };
    struct Entry {
        std::type_index type = typeid(void);
        std::string typeName;
        std::vector<std::shared_ptr<HolderBase>> list;
    };
    static std::map<int, Entry>& Table();
    static Entry& OnListenerAdding(EventName code, std::type_index type, const std::string& typeName);
    static Entry& OnListenerRemoving(EventName code, std::type_index type, const std::string& typeName);
    static void OnListenerRemoved(EventName code);
};

// Subscribes while alive: removal happens on destruction, so a listener cannot outlive the
// panel that owns it. Typical use: a member assigned in OnEnable and reset in OnDisable.
class EventSubscription {
public:
    EventSubscription() = default;
    template <class C, class... Args>
    EventSubscription(EventName code, C* obj, void (C::*method)(Args...)) {
        CallBack<Args...> cb(obj, method);
        EventCenter::AddListener(code, cb);
        remove_ = [code, cb] {
            // Runs from destructors: a hub error here is logged, never thrown.
            try {
                EventCenter::RemoveListener(code, cb);
            } catch (const EventCenterException& e) {
                engine::Log::Error(e.what());
            }
        };
    }
    EventSubscription(EventSubscription&& o) noexcept : remove_(std::move(o.remove_)) { o.remove_ = nullptr; }
    EventSubscription& operator=(EventSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            remove_ = std::move(o.remove_);
            o.remove_ = nullptr;
        }
        return *this;
    }
    ~EventSubscription() { Reset(); }
    void Reset() {
        if (auto r = std::move(remove_)) {
            remove_ = nullptr;
            r();
        }
    }
    explicit operator bool() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

}  // namespace catcast
