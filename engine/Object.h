#pragma once
#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared the moment the object is destroyed.
struct Handle {
    Object* ptr = nullptr;
};
}  // namespace detail

// Base of GameObject and Component: identity for weak handles.
class Object {
public:
    Object() : handle_(std::make_shared<detail::Handle>(detail::Handle{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { handle_->ptr = nullptr; }

    // False once Destroy was called, even before the end of the frame removes it.
    bool IsAlive() const { return handle_->ptr != nullptr; }
    const std::shared_ptr<detail::Handle>& Handle() const { return handle_; }

protected:
    void MarkDead() { handle_->ptr = nullptr; }

private:
    std::shared_ptr<detail::Handle> handle_;
    friend class GameObject;
    friend class Component;
    friend struct Lifecycle;
};

// A weak handle that reads as null once its object is destroyed: `if (ref)` asks whether
// the object still exists.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : ptr_(obj) {
        if (obj) handle_ = static_cast<const Object*>(obj)->Handle();
    }
    Ref(T& obj) : Ref(&obj) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : handle_(o.handle_), ptr_(o.ptr_) {}

    T* get() const { return handle_ && handle_->ptr ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { handle_.reset(); ptr_ = nullptr; }

    template <class U> bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    template <class U> Ref<U> As() const {
        T* p = get();
        return Ref<U>(p ? dynamic_cast<U*>(p) : nullptr);
    }

private:
    std::shared_ptr<detail::Handle> handle_;
    T* ptr_ = nullptr;
    template <class U> friend class Ref;
};

}  // namespace engine
