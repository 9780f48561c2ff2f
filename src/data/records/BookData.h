/*
 * Declares a saved record of two id-indexed arrays; the LocalData base runs Read and then Repair
 * on loading, and Write on saving.
 */
#pragma once

#include "data/records/LocalData.h"
#include "data/records/RecordRepair.h"

#include <cstdint>
#include <vector>

namespace tavrine {

// The virus book: kills per virus id (-1 = never met) and book rewards already taken.
class BookData : public LocalData<BookData> {
public:
    // Saves are looked up by this text, so under a changed key an existing save is not found and
    // the defaults load.
    static constexpr const char* kKey = "Tavrine.BookData";
    static constexpr size_t kSize = 100;

    std::vector<int32_t> virusCount = std::vector<int32_t>(kSize, -1);
    std::vector<int32_t> collectIndex = std::vector<int32_t>(kSize, 0);

    void Add(int32_t id, int32_t count);
    void Set(int32_t id, int32_t count);
    int32_t Get(int32_t id) const;
    void AddIndex(int32_t id, int32_t count);
    int32_t GetIndex(int32_t id) const;
    // A count of 0 is enough; negative values mean not met.
    bool Exist(int32_t id) const { return Get(id) >= 0; }

    void Write(RecordJson& j) const;
    void Read(RecordReader& r);
    void Repair(RecordRepair& r);
};

} // namespace tavrine
