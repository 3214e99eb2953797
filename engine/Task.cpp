#include "engine/Task.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// ---------------------------------------------------------------- waits

detail::Wait Delay(int ms, CancellationToken token) {
    return {detail::WaitKind::Scaled, std::max(ms, 0) / 1000.0, {}, std::move(token)};
}
detail::Wait DelayUnscaled(int ms, CancellationToken token) {
    return {detail::WaitKind::Unscaled, std::max(ms, 0) / 1000.0, {}, std::move(token)};
}
detail::Wait NextFrame(CancellationToken token) { return {detail::WaitKind::Frames, 1, {}, std::move(token)}; }
detail::Wait Frames(int n, CancellationToken token) {
    return {detail::WaitKind::Frames, static_cast<double>(n), {}, std::move(token)};
}
detail::Wait WaitUntil(std::function<bool()> pred, CancellationToken token) {
    return {detail::WaitKind::Until, 0, std::move(pred), std::move(token)};
}

namespace detail {
namespace {
size_t gLive = 0;

// The topmost frame, from `f` up through whoever awaits it, that has a dead owner.
PromiseBase* TopDeadOwner(PromiseBase* f) {
    PromiseBase* top = nullptr;
    for (; f; f = f->waiter)
        for (auto& o : f->owners)
            if (!o.owner) { top = f; break; }
    return top;
}

PromiseBase* Innermost(PromiseBase* f) {
    while (f->awaiting) f = f->awaiting;
    return f;
}

// Destroys `top` and every task it is (transitively) awaiting, innermost first. The task
// that awaited `top`, if any, is then resumed with a cancellation, or destroyed as well.
void DestroyChain(PromiseBase& top, bool resumeAbove) {
    PromiseBase* above = top.waiter;
    if (above) above->awaiting = nullptr;
    top.waiter = nullptr;
    std::vector<PromiseBase*> chain;
    for (PromiseBase* f = &top; f; f = f->awaiting) chain.push_back(f);
    for (size_t i = chain.size(); i-- > 0;) {
        PromiseBase* f = chain[i];
        f->awaiting = nullptr;
        f->waiter = nullptr;
        if (f->slot != UINT32_MAX) DropWait(*f);
        f->handle.destroy();
    }
    if (!above) return;
    if (resumeAbove) ResumeSoon(*above);
    else DestroyTaskTree(*above);
}

void OwnerDestroyed(TaskStateBase& st) {
    PromiseBase* p = st.frame;
    if (!p) return;
    // A chain that is running right now (it destroyed its own owner) ends at its next
    // resumption point instead.
    if (Innermost(p)->running) return;
    PromiseBase* top = TopDeadOwner(p);
    DestroyChain(top ? *top : *p, true);
}
}  // namespace

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed) ReportError();
}

void TaskStateBase::ReportError() {
    observed = true;
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Errorf("unhandled exception in task: {}", e.what());
        } catch (...) {
            Log::Error("unhandled exception in task: unknown exception");
        }
    } catch (...) {
        // Logging failed; nothing sensible is left to do with the error.
    }
}

void TaskStateBase::ThrowIfNotSucceeded() {
    switch (status) {
        case TaskStatus::Succeeded: return;
        case TaskStatus::Running: throw std::logic_error("the task has not finished (or is awaited twice)");
        case TaskStatus::Canceled: throw TaskCanceledException();
        case TaskStatus::Faulted: observed = true; std::rethrow_exception(error);
    }
}

PromiseBase::PromiseBase() { ++gLive; }

PromiseBase::~PromiseBase() {
    --gLive;
    if (state) {
        state->frame = nullptr;
        if (state->status == TaskStatus::Running) state->status = TaskStatus::Canceled;
    }
    for (auto& o : owners) o.token.Unregister(o.registration);
    if (slot != UINT32_MAX) DropWait(*this);
}

void PromiseBase::BindOwner(Component& owner) {
    auto st = state;
    OwnerBinding b;
    b.owner = Ref<Object>(&owner);
    if (!owner.IsAlive()) {
        // Already on its way out: end the task now, or at its next resumption point when it
        // is running. Nothing may touch this frame after OwnerDestroyed.
        owners.push_back(std::move(b));
        OwnerDestroyed(*st);
        return;
    }
    b.token = owner.DestroyToken();
    b.registration = b.token.Register([st] { OwnerDestroyed(*st); });
    owners.push_back(std::move(b));
}

void PromiseBase::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const TaskCanceledException&) {
        state->status = TaskStatus::Canceled;
    } catch (...) {
        state->status = TaskStatus::Faulted;
        state->error = std::current_exception();
    }
}

std::coroutine_handle<> PromiseBase::Finish(PromiseBase& p) noexcept {
    p.running = false;
    std::shared_ptr<TaskStateBase> st = p.state;
    PromiseBase* w = p.waiter;
    p.waiter = nullptr;
    p.handle.destroy();
    if (!w) {
        if (st->status == TaskStatus::Faulted && st->detached && !st->observed) st->ReportError();
        return std::noop_coroutine();
    }
    // Whoever awaited it carries on now, unless its own owner is gone meanwhile.
    w->awaiting = nullptr;
    if (PromiseBase* dead = TopDeadOwner(w)) {
        DestroyChain(*dead, true);
        return std::noop_coroutine();
    }
    return w->handle;
}

bool AwaitChild(PromiseBase& self, TaskStateBase& child) {
    PromiseBase* c = child.frame;
    if (!c || c->waiter) return false;  // await_resume reports it
    c->waiter = &self;
    self.awaiting = c;
    self.running = false;
    return true;
}

bool WaitAwaiter::await_ready() {
    if (wait.token.IsCancellationRequested()) {
        self->resumeCanceled = true;
        return true;
    }
    if (wait.kind == WaitKind::Frames && wait.amount <= 0) return true;
    if (wait.kind == WaitKind::Until && (!wait.pred || wait.pred())) return true;
    return false;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<>) {
    self->running = false;
    SuspendOn(*self, std::move(wait));
}

void WaitAwaiter::await_resume() {
    self->running = true;
    if (std::exchange(self->resumeCanceled, false)) throw TaskCanceledException();
    if (self->resumeError) std::rethrow_exception(std::exchange(self->resumeError, nullptr));
}

void ResumeFromQueue(PromiseBase& frame, bool canceled, std::exception_ptr error) {
    if (PromiseBase* dead = TopDeadOwner(&frame)) {
        DestroyChain(*dead, true);
        return;
    }
    frame.resumeCanceled = canceled;
    frame.resumeError = std::move(error);
    frame.handle.resume();
}

void DestroyTaskTree(PromiseBase& frame) {
    if (Innermost(&frame)->running) return;
    PromiseBase* root = &frame;
    while (root->waiter) root = root->waiter;
    DestroyChain(*root, false);
}

}  // namespace detail

void Tasks::Detach(detail::TaskStateBase& s) {
    s.detached = true;
    if (s.status == detail::TaskStatus::Faulted && !s.observed) s.ReportError();
}

size_t Tasks::LiveCount() { return detail::gLive; }

}  // namespace engine
