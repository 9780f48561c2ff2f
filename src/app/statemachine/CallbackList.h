#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace tavrine {

// The subscribe side of a callback list: what outsiders may do with a state's enter, exit and
// update callbacks. Raising stays with the owner (CallbackList).
template <class... Args> class CallbackEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    // Returns the id that removes the listener again; 0 for an empty listener (nothing added).
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        mSlots.push_back(Slot{mNextId, std::move(listener), nullptr, {}, {}});
        return mNextId++;
    }

    // A listener set up in scene data: calls a registered no-argument method of `target` by name.
    // It goes quiet once the target is destroyed; a method the target's class lacks is logged and skipped.
    ListenerId AddPersistentListener(Component* target, std::string method) {
        if (!target || method.empty()) return 0;
        mSlots.push_back(Slot{mNextId, nullptr, target, target->lifeTag(), std::move(method)});
        return mNextId++;
    }

    // Safe while the list is being raised: a removed listener that has not run yet will not run.
    void RemoveListener(ListenerId id) {
        if (id == 0) return;
        for (Slot& s : mSlots)
            if (s.id == id) {
                Drop(s);
                break;
            }
        Compact();
    }

    void RemoveAllListeners() {
        for (Slot& s : mSlots)
            Drop(s);
        Compact();
    }

    int listenerCount() const {
        int n = 0;
        for (const Slot& s : mSlots)
            if (s.id != 0) ++n;
        return n;
    }

protected:
    struct Slot {
        ListenerId id;
        Listener call;
        Component* target;
        std::weak_ptr<LifeTag> life;
        std::string method;
    };

    CallbackEvent() = default;
    ~CallbackEvent() = default;

    // Marks a slot dead without destroying its function: it may be the one running right now.
    static void Drop(Slot& s) { s.id = 0; }

    void Compact() {
        if (mRaising > 0) return;
        std::erase_if(mSlots, [](const Slot& s) { return s.id == 0; });
    }

    // A deque keeps slot addresses stable when a listener adds listeners while the list is raised.
    std::deque<Slot> mSlots;
    ListenerId mNextId = 1;
    int mRaising = 0;
};

// A list of callbacks raised in the order they were added. Listeners may add and remove listeners,
// or raise the same list again, while it is being raised: listeners added during a raise first run
// on the next one. The list itself must outlive the raise.
template <class... Args> class CallbackList : public CallbackEvent<Args...> {
    using Base = CallbackEvent<Args...>;

public:
    void Invoke(Args... args) {
        if (this->mSlots.empty()) return;
        ++this->mRaising;
        const size_t count = this->mSlots.size();
        for (size_t i = 0; i < count; ++i) {
            typename Base::Slot& s = this->mSlots[i];
            if (s.id == 0) continue;
            if (s.call) {
                s.call(args...);
            } else if (!s.life.expired() && !s.target->isDestroyed()) {
                if (!s.target->GetType().Invoke(static_cast<void*>(s.target), s.method))
                    Log::Warning(s.target->GetType().fullName() + " has no method " + s.method +
                                 "; the callback is skipped");
            }
        }
        --this->mRaising;
        this->Compact();
    }
};

} // namespace tavrine
