#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/Object.h"

namespace catcast {

// One listener target: a callable plus its identity (object and method), so the same method
// of the same object is recognised again on removal. Listeners bound to an engine object are
// skipped once that object is destroyed, so a broadcast never reaches a freed component.
template <class... Args>
class CallBack {
public:
    CallBack() = default;

    template <class C>
    CallBack(C* obj, void (C::*method)(Args...)) : fn_([obj, method](Args... a) { (obj->*method)(a...); }), object_(obj) {
        static_assert(sizeof(method) <= sizeof(methodId_));
        std::memcpy(methodId_, &method, sizeof(method));
        if constexpr (std::is_base_of_v<engine::Object, C>) owner_ = engine::Ref<engine::Object>(static_cast<engine::Object*>(obj));
        bound_ = std::is_base_of_v<engine::Object, C>;
    }

    // A free-standing listener; `id` gives it an identity for removal.
    CallBack(const void* id, std::function<void(Args...)> fn) : fn_(std::move(fn)), object_(id) {}

    void operator()(Args... a) const {
        if (bound_ && !owner_) return;
        fn_(a...);
    }
    bool operator==(const CallBack& o) const {
        return object_ == o.object_ && std::memcmp(methodId_, o.methodId_, sizeof(methodId_)) == 0;
    }
    static std::type_index Type() { return typeid(CallBack<Args...>); }
    static std::string TypeName();

private:
    std::function<void(Args...)> fn_;
    const void* object_ = nullptr;
    unsigned char methodId_[2 * sizeof(void*)] = {};
    engine::Ref<engine::Object> owner_;
    bool bound_ = false;
};

namespace detail {
std::string Demangle(const char* name);
}

template <class... Args>
std::string CallBack<Args...>::TypeName() {
    if constexpr (sizeof...(Args) == 0) {
        return "CallBack";
    } else {
        std::string s = "CallBack<";
        bool first = true;
        ((s += (first ? "" : ", ") + detail::Demangle(typeid(Args).name()), first = false), ...);
        return s + ">";
    }
}

}  // namespace catcast
