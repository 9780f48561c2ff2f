#pragma once

#include "engine/core/Log.h"
#include "entities/ObjectPoolContainer.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace tavrine {

// A pool of pointer-like items (a null item means the factory failed) that only grows. GetItem walks round
// robin from just after the slot it handed out last and makes one new item only when every slot is in use.
// Items are never destroyed by the pool.
template <class T> class ObjectPool {
public:
    using Container = ObjectPoolContainer<T>;

    ObjectPool(std::function<T()> factoryFunc, int initialSize) : mFactoryFunc(std::move(factoryFunc)) {
        if (initialSize > 0) {
            mList.reserve(static_cast<size_t>(initialSize));
            mLookup.reserve(static_cast<size_t>(initialSize));
        }
        Warm(initialSize);
    }

    void Warm(int capacity) {
        for (int i = 0; i < capacity; ++i)
            CreateConatiner();
    }

    // A new slot holding a new item; none when the factory could not make one.
    Container* CreateConatiner() {
        T made = mFactoryFunc();
        if (!made) return nullptr;
        // The lookup keeps every item ever made; whether it is handed out is its slot's Used flag,
        // so handing out and taking back never touch the map.
        mLookup[made] = mList.size();
        mList.push_back(std::make_unique<Container>(std::move(made)));
        return mList.back().get();
    }

    // An item marked in use; none (a falsy T) when a new one was needed and could not be made.
    T GetItem() {
        Container* taken = nullptr;
        for (int i = 0;; ++i) {
            if (i >= Count()) {
                taken = CreateConatiner();
                break;
            }
            if (++mLastIndex >= Count()) mLastIndex = 0;
            Container* c = mList[static_cast<size_t>(mLastIndex)].get();
            if (c->Used || !c->alive()) continue;
            taken = c;
            break;
        }
        if (!taken) return T{};
        taken->Consume();
        return taken->item;
    }

    void ReleaseItem(const T& item) {
        Container* c = Find(item);
        if (!c || !c->Used) {
            Log::Warning("This object pool does not contain the item provided: " + Text(item));
            return;
        }
        c->Release();
    }

    // Whether the item came from this pool and is handed out now.
    bool IsUsed(const T& item) const {
        const Container* c = Find(item);
        return c && c->Used;
    }

    // Slots ever made (dead ones included).
    int Count() const { return static_cast<int>(mList.size()); }
    // Live items handed out now.
    int CountUsedItems() const {
        int used = 0;
        for (const auto& c : mList)
            used += c->Used && c->alive();
        return used;
    }
    int lastIndex() const { return mLastIndex; }
    // Every slot in creation order.
    const std::vector<std::unique_ptr<Container>>& list() const { return mList; }

private:
    Container* Find(const T& item) const {
        auto it = mLookup.find(item);
        if (it == mLookup.end()) return nullptr;
        Container* c = mList[it->second].get();
        return c->alive() && c->item == item ? c : nullptr;
    }

    static std::string Text(const T& item) {
        if constexpr (requires { item->name(); }) {
            return item ? std::string(item->name()) : std::string("null");
        } else if constexpr (requires(std::ostream & os) { os << item; }) {
            std::ostringstream os;
            os << item;
            return os.str();
        } else {
            return "?";
        }
    }

    std::vector<std::unique_ptr<Container>> mList;
    std::unordered_map<T, size_t> mLookup;
    std::function<T()> mFactoryFunc;
    int mLastIndex = 0;
};

} // namespace tavrine
