#pragma once

#include "engine/core/Task.h"

#include <memory>
#include <vector>

namespace tavrine {

struct TaskEntry {
    Task::Handle root;
    Task::Handle leaf; // the innermost coroutine, the one that is waiting
    Component* owner = nullptr;
    TaskWait wait = TaskWait::None;
    double until = 0;
    int64_t frame = 0; // frame in which it suspended: never resumed in that same frame
    bool (*test)(void*) = nullptr;
    void* context = nullptr;
    uint32_t generation = 1;
    bool active = false;
    bool running = false;
    bool finished = false;
    bool cancelled = false;
    bool handOver = false; // the leaf changed (a sub-task started or ended): resume it in the same step
};

// Runs every frame task of the program. Entries are pooled; their count only grows to the
// most tasks alive at once.
class TaskScheduler {
public:
    static TaskScheduler& Instance();

    TaskHandle Start(Component* owner, Task task);
    // Resumes every task whose wait is over; once per frame, after the components' Update.
    void Tick();
    // Ends every task of the owner; a task that is running right now ends when it next waits.
    void StopAll(const Component* owner);
    void Stop(TaskEntry* entry);
    int activeCount() const;
    // Ends everything (scene teardown, tests).
    void Clear();

private:
    TaskEntry* Acquire();
    void Resume(TaskEntry* e);
    void Finish(TaskEntry* e);

    std::vector<std::unique_ptr<TaskEntry>> mPool;
    std::vector<TaskEntry*> mFree;
    std::vector<TaskEntry*> mActive;
    bool mDirty = false;
};

} // namespace tavrine
