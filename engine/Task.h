#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Cancellation.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Timer.h"

namespace engine {

// Thrown into a task whose wait was cancelled. A task may catch it to clean up; one that lets
// it escape ends quietly (a cancellation is not an error), and whoever awaits that task gets
// the same exception.
class TaskCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "task canceled"; }
};

template <class T = void> class Task;

// ---------------------------------------------------------------- waits (use with co_await)

// `ms` of game time (scaled by Time::timeScale; a time scale of 0 holds it). Always yields
// to the queue, even for 0.
detail::Wait Delay(int ms, CancellationToken token = {});
// `ms` of real time.
detail::Wait DelayUnscaled(int ms, CancellationToken token = {});
// The next frame's Timers phase.
detail::Wait NextFrame(CancellationToken token = {});
// `n` frames on; 0 or less does not wait.
detail::Wait Frames(int n, CancellationToken token = {});
// Until `pred` holds: tested at once, then once a frame.
detail::Wait WaitUntil(std::function<bool()> pred, CancellationToken token = {});

namespace detail {

enum class TaskStatus : uint8_t { Running, Succeeded, Faulted, Canceled };

struct TaskStateBase {
    TaskStatus status = TaskStatus::Running;
    bool detached = false;   // started with Tasks::Run: nobody will read the outcome
    bool observed = false;   // its error reached someone (an awaiter or Result())
    std::exception_ptr error;
    PromiseBase* frame = nullptr;  // the live coroutine; null once it is gone
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase();        // an error nobody looked at is logged here
    void ReportError();
    void ThrowIfNotSucceeded();
};

template <class T> struct TaskState : TaskStateBase { std::optional<T> value; };
template <> struct TaskState<void> : TaskStateBase {};

template <class U> struct TaskAwaiter;

struct WaitAwaiter {
    PromiseBase* self;
    Wait wait;
    bool await_ready();
    void await_suspend(std::coroutine_handle<>);
    void await_resume();
};

struct OwnerBinding {
    Ref<Object> owner;
    CancellationToken token;
    int registration = 0;
};

// The part of a coroutine frame the scheduler works with.
struct PromiseBase {
    std::coroutine_handle<> handle;
    std::shared_ptr<TaskStateBase> state;
    PromiseBase* waiter = nullptr;     // the task awaiting this one
    PromiseBase* awaiting = nullptr;   // the task this one awaits
    uint32_t slot = UINT32_MAX;        // queue slot while suspended on a wait
    bool running = true;
    bool resumeCanceled = false;
    std::exception_ptr resumeError;
    std::vector<OwnerBinding> owners;

    PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();

    void BindOwner(Component& owner);

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            return Finish(h.promise());
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept;

    // Only the engine's waits and other tasks can be awaited: every suspended frame is then
    // known to the queue, which is what lets owners and Reset destroy them.
    WaitAwaiter await_transform(Wait w) { return {this, std::move(w)}; }
    template <class U> TaskAwaiter<U> await_transform(Task<U>&& t);
    template <class U> TaskAwaiter<U> await_transform(Task<U>& t);

    static std::coroutine_handle<> Finish(PromiseBase& p) noexcept;
};

bool AwaitChild(PromiseBase& self, TaskStateBase& child);

template <class T> struct Promise;

template <class T> struct PromiseReturn : PromiseBase {
    void return_value(T v) {
        static_cast<TaskState<T>*>(state.get())->value.emplace(std::move(v));
        state->status = TaskStatus::Succeeded;
    }
};
template <> struct PromiseReturn<void> : PromiseBase {
    void return_void() { state->status = TaskStatus::Succeeded; }
};

template <class T> struct Promise : PromiseReturn<T> {
    Promise() { Init(); }
    // A coroutine whose first parameter is a component, a component's member coroutine above
    // all, is bound to it: it ends when the component is destroyed.
    template <class First, class... Rest> explicit Promise(First& first, Rest&...) {
        Init();
        if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<First>>)
            this->BindOwner(const_cast<Component&>(static_cast<const Component&>(first)));
    }
    Task<T> get_return_object();

private:
    void Init() {
        this->state = std::make_shared<TaskState<T>>();
        this->state->frame = this;
        this->handle = std::coroutine_handle<Promise>::from_promise(*this);
    }
};

template <class U> struct TaskAwaiter {
    PromiseBase* self;
    std::shared_ptr<TaskState<U>> st;
    bool moveOut;
    bool await_ready() const noexcept { return !st || st->status != TaskStatus::Running; }
    bool await_suspend(std::coroutine_handle<>) { return AwaitChild(*self, *st); }
    U await_resume() {
        self->running = true;
        if (!st) throw std::logic_error("awaiting an empty task");
        st->ThrowIfNotSucceeded();
        if constexpr (!std::is_void_v<U>) {
            if (moveOut) return std::move(*st->value);
            return *st->value;
        }
    }
};

}  // namespace detail

// A coroutine resumed on the main thread. It starts at once and runs up to its first wait;
// the handle may be awaited (the awaiter gets its value or its exception), polled or dropped.
// An exception other than a cancellation that nobody awaits is logged as an error; it ends
// only that task.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    Task() = default;  // empty: reads as completed
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return !state_ || state_->status != detail::TaskStatus::Running; }
    bool IsSucceeded() const { return state_ && state_->status == detail::TaskStatus::Succeeded; }
    bool IsCanceled() const { return state_ && state_->status == detail::TaskStatus::Canceled; }
    bool IsFaulted() const { return state_ && state_->status == detail::TaskStatus::Faulted; }

    // The value of a task that has succeeded. Rethrows the error of a failed task, throws
    // TaskCanceledException for a cancelled one and std::logic_error while it still runs.
    std::add_lvalue_reference_t<T> Result() {
        if (!state_) throw std::logic_error("Result() of an empty task");
        state_->ThrowIfNotSucceeded();
        if constexpr (!std::is_void_v<T>) return *state_->value;
    }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::TaskState<T>> state_;
    friend struct detail::Promise<T>;
    friend struct detail::PromiseBase;
    friend class Tasks;
};

class Tasks {
public:
    // Fire and forget: the task already runs; this only says nobody will await it, so its
    // error is logged as soon as it fails.
    template <class T> static void Run(Task<T> task) {
        if (task.state_) Detach(*task.state_);
    }
    // As Run, and the task ends (is destroyed without running further) once `owner` is
    // destroyed.
    template <class T> static void Run(Task<T> task, Component& owner) {
        if (!task.state_) return;
        if (task.state_->frame) task.state_->frame->BindOwner(owner);
        Detach(*task.state_);
    }

    // Coroutine frames alive: running or suspended (tests use it to prove nothing leaks).
    static size_t LiveCount();

private:
    static void Detach(detail::TaskStateBase& s);
};

// ---------------------------------------------------------------- template bodies

namespace detail {
template <class T> Task<T> Promise<T>::get_return_object() {
    return Task<T>(std::static_pointer_cast<TaskState<T>>(this->state));
}
template <class U> TaskAwaiter<U> PromiseBase::await_transform(Task<U>&& t) {
    return {this, t.state_, true};
}
template <class U> TaskAwaiter<U> PromiseBase::await_transform(Task<U>& t) {
    return {this, t.state_, false};
}
}  // namespace detail

}  // namespace engine
