#pragma once

#include "data/records/LocalDataUtil.h"
#include "data/records/RecordRepair.h"
#include "engine/store/PlayerPrefs.h"

#include <memory>

namespace tavrine {

// Base of the saved records (T is the record type). Each record type has one live instance for the
// whole run, loaded on first use; callers change it in place and ask it to save. T names its store
// key as `static constexpr const char* kKey`.
template <typename T> class LocalData {
public:
    // The live record. Reload replaces its contents in place, so a reference stays valid.
    // A record read before the game opened its store file holds that earlier store's values; it is
    // read again from the file rather than saved over it.
    static T& Instance() {
        if (!sInstance || sGeneration != PlayerPrefs::Default().generation()) Reload();
        return *sInstance;
    }

    // The stored record merged over the defaults; the defaults when nothing usable is stored.
    // Stored members out of the range the tables allow are repaired on the way in.
    static T Load() {
        std::optional<T> stored = LocalDataUtil::Load<T>(T::kKey);
        if (!stored) return T();
        if constexpr (requires(T & t, RecordRepair & r) { t.Repair(r); }) {
            RecordRepair repair(T::kKey);
            stored->Repair(repair);
        }
        return std::move(*stored);
    }

    static void Reload() {
        sGeneration = PlayerPrefs::Default().generation();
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
    static inline uint64_t sGeneration = 0;
};

} // namespace tavrine
