#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavrine {

// The loaded rows of one designer table, keyed by their `id` column, in file order. Loaded on first
// use and kept for the rest of the run: row references stay valid for as long as the game runs.
// A table that fails to load is reported once and stays empty for the run. Main thread only.
template <class Row> class TableCollection {
public:
    using Key = typename Row::Key;

    // The loaded collection, loading the file on first use. When loading fails the error is logged
    // once and an empty collection is returned, now and on every later call: a broken file is not
    // decrypted again each frame.
    static const TableCollection& Instance();
    static bool loaded() { return _ins != nullptr; }

    // The row whose key equals `id`; none when absent.
    const Row* Get(const Key& id) const {
        auto it = mDict.find(id);
        return it == mDict.end() ? nullptr : &mRows[it->second];
    }
    // The first row, in file order, that `pred` accepts; none when no row does.
    template <class Pred>
    requires std::predicate<Pred&, const Row&>
    const Row* Get(Pred&& pred) const {
        for (const Row& row : mRows)
            if (pred(row)) return &row;
        return nullptr;
    }
    const std::vector<Row>& GetAll() const { return mRows; }

    // Decrypts and reads `bytes` and makes the result the loaded collection. On failure the error is
    // logged (naming the table) and the loaded collection, if any, is left as it was.
    static bool Load(std::span<const uint8_t> bytes);

    // Tests only: forgets the loaded collection. Rows handed out before become invalid.
    static void ResetForTests() {
        _ins.reset();
        sFailed = false;
    }

    // Reads decrypted bytes; none with `error` set (without the table name) when they are malformed.
    static std::unique_ptr<TableCollection> FromPlain(std::span<const uint8_t> plain, std::string& error);
    // Writes rows as decrypted bytes; `error` is set when two rows share a key.
    static std::vector<uint8_t> ToPlain(const std::vector<Row>& rows);
    // Builds a collection from rows; none with `error` set when two rows share a key.
    static std::unique_ptr<TableCollection> FromRows(std::vector<Row> rows, std::string& error);

private:
    static bool LoadFromResources();

    std::vector<Row> mRows;
    std::unordered_map<Key, uint32_t> mDict;
    inline static std::unique_ptr<TableCollection> _ins;
    // Set when loading from the resources failed; cleared only by a successful Load(bytes).
    inline static bool sFailed = false;
};

} // namespace tavrine
