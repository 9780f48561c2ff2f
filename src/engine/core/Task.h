#pragma once

#include "engine/core/Coroutine.h"

#include <cstdint>
#include <utility>

namespace tavrine {

class Component;
struct TaskEntry;

// A frame task: a coroutine that runs across frames. Start it on a component with
// Component::StartCoroutine; it runs at once up to its first wait, then resumes once per frame
// after the component updates, and ends when it returns or when its owner is disabled or destroyed.
//
//   Task Blink() { while (true) { Show(); co_await Seconds{0.5f}; Hide(); co_await NextFrame{}; } }
//
// Waits: NextFrame{}, Seconds{t} (scaled game time: frozen at time scale 0), RealSeconds{t},
// Until{predicate}. `co_await OtherTask()` runs a sub-sequence inline and continues when it ends.
// The coroutine frame is the only allocation: one per started task, none per frame.
class Task {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    // A finished sub-task hands over to its parent through the scheduler, which resumes the parent
    // at once; neither awaiter resumes another coroutine itself, so no call chain grows with the
    // nesting and no tail call is needed.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskEntry* entry = nullptr;
        co::coroutine_handle<> continuation;

        Task get_return_object() noexcept { return Task{Handle::from_promise(*this)}; }
        co::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Counts coroutine frames made, so tests can prove the per-frame path allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* p) noexcept;
        static inline uint64_t sFramesAllocated = 0;
    };

    Task() = default;
    explicit Task(Handle h) : mHandle(h) {}
    Task(Task&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (mHandle) mHandle.destroy();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (mHandle) mHandle.destroy();
    }

    bool valid() const { return static_cast<bool>(mHandle); }
    Handle Release() { return std::exchange(mHandle, {}); }

    struct ChildAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{mHandle}; }

private:
    Handle mHandle;
};

enum class TaskWait : uint8_t { None, NextFrame, ScaledTime, RealTime, Condition };

// Suspends the running task until the given condition; used by the wait types below.
void SuspendTask(Task::Handle h, TaskWait kind, double until, bool (*test)(void*), void* context);

struct NextFrame {
    bool await_ready() noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept { SuspendTask(h, TaskWait::NextFrame, 0, nullptr, nullptr); }
    void await_resume() noexcept {}
};

// Waits `seconds` of scaled game time.
struct Seconds {
    float seconds;
    bool await_ready() noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}
};

// Waits `seconds` of real time, also while the time scale is 0.
struct RealSeconds {
    float seconds;
    bool await_ready() noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}
};

// Waits until the predicate is true, checked once per frame. Ready at once when it already holds.
template <class F> struct Until {
    F predicate;
    bool await_ready() { return predicate(); }
    void await_suspend(Task::Handle h) noexcept {
        SuspendTask(
            h, TaskWait::Condition, 0, [](void* p) { return static_cast<bool>((*static_cast<F*>(p))()); },
            &predicate);
    }
    void await_resume() noexcept {}
};
template <class F> Until(F) -> Until<F>;

// A reference to a started task; goes stale (running() false) once the task ended.
class TaskHandle {
public:
    TaskHandle() = default;
    TaskHandle(TaskEntry* entry, uint32_t generation) : mEntry(entry), mGeneration(generation) {}
    bool running() const;
    void Stop();

private:
    TaskEntry* mEntry = nullptr;
    uint32_t mGeneration = 0;
};

} // namespace tavrine
