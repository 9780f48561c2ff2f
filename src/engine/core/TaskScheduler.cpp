/*
 * Runs coroutines across frames on pooled entries. Start takes over a task's frame, binds it to an
 * entry and runs it to its first wait; awaiting a wait type records the condition in the entry
 * through SuspendTask, and Tick resumes the entries whose condition is met. An entry's root owns
 * the coroutine frames, while its leaf is the innermost one to resume. Finish destroys the root,
 * raises the generation so old handles go stale, and returns the entry to the pool.
 */
#include "engine/core/TaskScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>
#include <new>
#include <string>

namespace tavrine {

namespace {
// Game time is summed from float frame steps, so a wait that ends exactly on a frame boundary may miss
// it by rounding; this lets it end on that frame.
constexpr double kTimeSlack = 1e-5;

// A task whose owner dies at the end of this frame must not act in it any more.
bool OwnerDying(const Component* owner) {
    return owner && (owner->isDestroyed() || (owner->gameObject() && owner->gameObject()->isDestroyed()));
}
} // namespace

void* Task::promise_type::operator new(std::size_t size) {
    ++sFramesAllocated;
    return ::operator new(size);
}

void Task::promise_type::operator delete(void* p) noexcept {
    ::operator delete(p);
}

void Task::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrows the current exception to learn its type. Since it is swallowed here, the
        // coroutine goes on to its final suspend: a failed task simply ends, and a failed sub-task
        // lets its parent continue.
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("Frame task failed: ") + ex.what());
    } catch (...) {
        Log::Error("Frame task failed with an unknown error");
    }
}

void Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (!p.entry) return;
    if (p.continuation) {
        // A sub-task ended, so its parent becomes the leaf and Resume's loop picks it up. The
        // stored handle is untyped, but ChildAwaiter put a Task handle in it, so converting it
        // back is valid.
        p.entry->leaf = Handle::from_address(p.continuation.address());
        p.entry->handOver = true;
        return;
    }
    p.entry->finished = true;
}

void Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    // The sub-task shares its parent's entry, so its waits are recorded where Tick looks.
    cp.entry = parent.promise().entry;
    cp.continuation = parent;
    if (!cp.entry) return;
    cp.entry->leaf = child;
    cp.entry->handOver = true;
}

void SuspendTask(Task::Handle h, TaskWait kind, double until, bool (*test)(void*), void* context) {
    TaskEntry* e = h.promise().entry;
    if (!e) return;
    e->leaf = h;
    e->wait = kind;
    e->until = until;
    e->test = test;
    e->context = context;
    // Tick skips entries stamped with the current frame, so a wait begun in frame 10 ends in frame
    // 11 at the earliest, even Seconds{0}.
    e->frame = Time::frameCount();
}

void Seconds::await_suspend(Task::Handle h) noexcept {
    SuspendTask(h, TaskWait::ScaledTime, Time::timeAsDouble() + seconds, nullptr, nullptr);
}

void RealSeconds::await_suspend(Task::Handle h) noexcept {
    SuspendTask(h, TaskWait::RealTime, Time::realtimeAsDouble() + seconds, nullptr, nullptr);
}

bool TaskHandle::running() const {
    // Entries are reused, so the pointer alone proves nothing. A handle of generation 3 goes stale
    // when Finish raises the entry to 4.
    return mEntry && mEntry->active && mEntry->generation == mGeneration && !mEntry->cancelled;
}

void TaskHandle::Stop() {
    if (running()) TaskScheduler::Instance().Stop(mEntry);
}

TaskScheduler& TaskScheduler::Instance() {
    // Never destroyed: components torn down during program exit still stop their tasks here.
    static TaskScheduler* sInstance = new TaskScheduler();
    return *sInstance;
}

TaskEntry* TaskScheduler::Acquire() {
    if (mFree.empty()) {
        // Entries are allocated one by one, so their addresses hold while the pool grows; handles
        // and promises point at them.
        mPool.push_back(std::make_unique<TaskEntry>());
        return mPool.back().get();
    }
    TaskEntry* e = mFree.back();
    mFree.pop_back();
    return e;
}

TaskHandle TaskScheduler::Start(Component* owner, Task task) {
    if (!task.valid()) return {};
    TaskEntry* e = Acquire();
    // Kept across the reset below; starting again from the default could make an old handle match
    // the new task.
    uint32_t gen = e->generation;
    *e = TaskEntry{};
    e->generation = gen;
    e->root = task.Release();
    e->leaf = e->root;
    e->owner = owner;
    e->active = true;
    // Must be set before the first resume, because the awaiters find the entry through the
    // promise.
    e->root.promise().entry = e;
    mActive.push_back(e);
    // Taken before Resume, which may finish the task at once and raise the generation; the
    // returned handle is then already stale.
    TaskHandle handle(e, e->generation);
    Resume(e);
    return handle;
}

void TaskScheduler::Resume(TaskEntry* e) {
    e->wait = TaskWait::None;
    e->running = true;
    // When a parent awaits a sub-task, its resume returns with handOver set and the next round
    // resumes the sub-task. Nesting costs loop rounds, not stack depth.
    do {
        e->handOver = false;
        e->leaf.resume();
    } while (e->handOver);
    e->running = false;
    if (e->finished || e->cancelled) Finish(e);
}

void TaskScheduler::Finish(TaskEntry* e) {
    // Guards against destroying the frame twice or putting the entry on the free list twice.
    if (!e->active) return;
    e->active = false;
    // Destroying the root frame destroys any sub-task frames it holds.
    if (e->root) e->root.destroy();
    e->root = {};
    e->leaf = {};
    ++e->generation;
    mFree.push_back(e);
    // The entry stays in mActive until a later sweep, since a caller may be looping over that
    // list.
    mDirty = true;
}

void TaskScheduler::Tick() {
    const int64_t frame = Time::frameCount();
    // Tasks started during this loop are appended past count and have already run to their first
    // wait. The second test covers a list that shrinks meanwhile, as Clear can cause.
    const size_t count = mActive.size();
    for (size_t i = 0; i < count && i < mActive.size(); ++i) {
        TaskEntry* e = mActive[i];
        if (!e->active || e->running || e->frame >= frame || OwnerDying(e->owner)) continue;
        bool ready = false;
        switch (e->wait) {
        case TaskWait::None:
        case TaskWait::NextFrame:
            ready = true;
            break;
        case TaskWait::ScaledTime:
            // With until at 2.0, a clock at 1.999995 is already ready.
            ready = Time::timeAsDouble() + kTimeSlack >= e->until;
            break;
        case TaskWait::RealTime:
            ready = Time::realtimeAsDouble() + kTimeSlack >= e->until;
            break;
        case TaskWait::Condition:
            ready = e->test(e->context);
            break;
        }
        // The condition runs game code that may have ended the task, so active is tested again.
        if (ready && e->active) Resume(e);
    }
    if (mDirty) {
        std::erase_if(mActive, [](TaskEntry* e) { return !e->active; });
        mDirty = false;
    }
}

void TaskScheduler::Stop(TaskEntry* e) {
    if (!e->active) return;
    // A frame can't be destroyed while it executes, so a task that stops itself runs on to its
    // next wait or its end.
    if (e->running) {
        e->cancelled = true; // destroyed by Resume once it yields back
        return;
    }
    Finish(e);
}

void TaskScheduler::StopAll(const Component* owner) {
    for (TaskEntry* e : mActive)
        if (e->active && e->owner == owner) Stop(e);
}

int TaskScheduler::activeCount() const {
    int n = 0;
    // Cancelled tasks that are still executing are left out.
    for (TaskEntry* e : mActive)
        if (e->active && !e->cancelled) ++n;
    return n;
}

void TaskScheduler::Clear() {
    for (TaskEntry* e : mActive)
        if (e->active) Stop(e);
    // A task that is running now was only marked cancelled, so its entry stays listed and Resume
    // finishes it.
    std::erase_if(mActive, [](TaskEntry* e) { return !e->active; });
}

} // namespace tavrine
