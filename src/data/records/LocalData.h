#pragma once

#include "data/records/LocalDataUtil.h"

#include <memory>

namespace tavrine {

// Base of the saved records (T is the record type). Each record type has one live instance for the
// whole run, loaded on first use; callers change it in place and ask it to save. T names its store
// key as `static constexpr const char* kKey`.
template <typename T> class LocalData {
public:
    // The live record. Reload replaces its contents in place, so a reference stays valid.
    static T& Instance() {
        if (!sInstance) {
            sInstance = std::make_unique<T>(Load());
            Live();
        }
        return *sInstance;
    }

    // The stored record merged over the defaults; the defaults when nothing usable is stored.
    static T Load() {
        std::optional<T> stored = LocalDataUtil::Load<T>(T::kKey);
        return stored ? std::move(*stored) : T();
    }

    static void Reload() {
        if (sInstance)
            *sInstance = Load();
        else
            sInstance = std::make_unique<T>(Load());
        Live();
    }

    // Writes the JSON text under the key and flushes the store; false when the store refused.
    bool Save() const { return LocalDataUtil::Save(T::kKey, static_cast<const T&>(*this)); }

private:
    // A record that others follow (the constants group) learns when it becomes the live one.
    static void Live() {
        if constexpr (requires(T & t) { t.OnLive(); }) sInstance->OnLive();
    }

    static inline std::unique_ptr<T> sInstance;
};

} // namespace tavrine
