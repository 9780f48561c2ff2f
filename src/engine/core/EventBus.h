#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tavrine {

// Typed publish/subscribe. Dispatch is synchronous: every handler subscribed for exactly that
// event type has run when Dispatch returns. Handlers subscribed during a dispatch run from the next
// dispatch on; handlers unsubscribed during a dispatch are not called again, not even in the
// dispatch that is under way.
class EventBus {
public:
    using SubscriptionId = uint64_t;

    template <class E> static SubscriptionId Subscribe(std::function<void(const E&)> handler);
    template <class E> static void Unsubscribe(SubscriptionId id);
    template <class E> static void Dispatch(const E& event);
    // Subscribed now, removed when `owner` is disabled.
    template <class E>
    static SubscriptionId BindUntilDisable(Component* owner, std::function<void(const E&)> handler);
    // Subscribed now, removed when `owner` is destroyed (it keeps working while the owner is hidden).
    template <class E>
    static SubscriptionId BindUntilDestroy(Component* owner, std::function<void(const E&)> handler);
    template <class E> static int HandlerCount();

    static SubscriptionId NextId() { return ++sNextId; }

private:
    template <class E> struct Channel {
        struct Entry {
            SubscriptionId id;
            std::function<void(const E&)> handler;
        };
        std::vector<Entry> entries;
        std::vector<Entry> pending; // subscribed during a dispatch; joins when it ends
        int dispatching = 0;
        bool holes = false;
    };

    template <class E> static Channel<E>& ChannelOf() {
        // Never destroyed: handlers bound to components torn down at program exit unbind here.
        static Channel<E>* sChannel = new Channel<E>();
        return *sChannel;
    }

    static inline SubscriptionId sNextId = 0;
};

template <class E> EventBus::SubscriptionId EventBus::Subscribe(std::function<void(const E&)> handler) {
    auto& ch = ChannelOf<E>();
    SubscriptionId id = NextId();
    // Never grow `entries` under a running dispatch: that would move the handler being called.
    (ch.dispatching > 0 ? ch.pending : ch.entries).push_back({id, std::move(handler)});
    return id;
}

template <class E> void EventBus::Unsubscribe(SubscriptionId id) {
    auto& ch = ChannelOf<E>();
    std::erase_if(ch.pending, [id](const auto& x) { return x.id == id; });
    for (auto& e : ch.entries) {
        if (e.id != id) continue;
        e.id = 0;
        if (ch.dispatching > 0) {
            // The handler may be the one running right now: keep its storage until the walk ends.
            ch.holes = true;
        } else {
            std::erase_if(ch.entries, [](const auto& x) { return x.id == 0; });
        }
        return;
    }
}

template <class E> void EventBus::Dispatch(const E& event) {
    auto& ch = ChannelOf<E>();
    ++ch.dispatching;
    const size_t n = ch.entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (ch.entries[i].id != 0) ch.entries[i].handler(event);
    }
    if (--ch.dispatching > 0) return;
    if (ch.holes) {
        std::erase_if(ch.entries, [](const auto& x) { return x.id == 0; });
        ch.holes = false;
    }
    if (!ch.pending.empty()) {
        for (auto& e : ch.pending)
            ch.entries.push_back(std::move(e));
        ch.pending.clear();
    }
}

template <class E>
EventBus::SubscriptionId EventBus::BindUntilDisable(Component* owner, std::function<void(const E&)> handler) {
    SubscriptionId id = Subscribe<E>(std::move(handler));
    if (owner) owner->AddBinding(&EventBus::Unsubscribe<E>, id, false);
    return id;
}

template <class E>
EventBus::SubscriptionId EventBus::BindUntilDestroy(Component* owner, std::function<void(const E&)> handler) {
    SubscriptionId id = Subscribe<E>(std::move(handler));
    if (owner) owner->AddBinding(&EventBus::Unsubscribe<E>, id, true);
    return id;
}

template <class E> int EventBus::HandlerCount() {
    int n = 0;
    for (const auto& e : ChannelOf<E>().entries)
        if (e.id != 0) ++n;
    return n + static_cast<int>(ChannelOf<E>().pending.size());
}

} // namespace tavrine
