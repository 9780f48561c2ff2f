/*
 * Loads, checks and writes table files for any row class. Instance triggers the first load, which
 * fetches the bytes, decrypts them, reads them into a record graph and lets FromPlain fill rows
 * and key dictionary from it. Saving goes the other way through ToPlain, which leaves encryption
 * to its caller. Both directions walk the columns with TableAccess::Visit and take the stored
 * members from RowSchema, so the two must agree on the visiting order.
 */
#pragma once

// The definitions of TableCollection's members. Included only where the collections are instantiated
// (TableInstances.cpp), so game code that reads tables does not compile the file format.

#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tables/PathUtil.h"
#include "tables/TableCollection.h"
#include "tables/TableCrypto.h"
#include "tables/TableFileFormat.h"
#include "tables/nrbf/NrbfReader.h"

namespace tavrine {

namespace tablefile {

// The stored member names and types of a row class, in file order, and per column the index of its
// first member.
template <class Row> struct RowSchema {
    std::vector<std::string> names;
    std::vector<nrbf::MemberType> types;
    std::vector<uint32_t> firstMember;

    // Built on the first call and shared from then on. The visitor uses the member pointer only to
    // deduce the column type, and the null pointer passed to MemberTypes likewise carries nothing
    // but a type.
    static const RowSchema& Get() {
        static const RowSchema schema = [] {
            RowSchema s;
            auto visit = [&s]<class T>(const char* name, T Row::*) {
                // Taken before the column's names are added, so it is the index of the first of
                // them; a column that follows a three-member one starts three further on.
                s.firstMember.push_back(static_cast<uint32_t>(s.names.size()));
                for (auto& n : StoredNames<T>(name))
                    s.names.push_back(std::move(n));
                for (auto& t : MemberTypes(static_cast<const T*>(nullptr)))
                    s.types.push_back(t);
            };
            TableAccess::Visit<Row>(visit);
            return s;
        }();
        return schema;
    }
};

// Joins the schema's two parallel lists into the form the writer expects, keeping their order.
template <class Row> std::vector<nrbf::NrbfWriter::Member> WriterMembers() {
    const auto& s = RowSchema<Row>::Get();
    std::vector<nrbf::NrbfWriter::Member> members;
    for (size_t i = 0; i < s.names.size(); ++i)
        members.push_back({s.names[i], s.types[i]});
    return members;
}

} // namespace tablefile

// Never returns null: without a loaded table, callers get a shared empty collection. A failed load
// is remembered, so later calls neither read the file nor log the error again until an explicit
// Load succeeds.
template <class Row> const TableCollection<Row>& TableCollection<Row>::Instance() {
    if (!_ins && !sFailed) sFailed = !LoadFromResources();
    if (_ins) return *_ins;
    static const TableCollection sEmpty;
    return sEmpty;
}

template <class Row> bool TableCollection<Row>::LoadFromResources() {
    std::string path = PathUtil::Table(std::string(Row::kTableName));
    auto bytes = Resources::LoadBytes(path);
    if (!bytes) {
        Log::Error(std::string(Row::kTableName) + ": table file \"" + path + "\" is missing");
        return false;
    }
    return Load(*bytes);
}

// The current collection is replaced only after decryption and parsing have both succeeded, so a
// failed reload keeps the old data. A successful one destroys the old collection, and references
// to its rows must not be used after that.
template <class Row> bool TableCollection<Row>::Load(std::span<const uint8_t> bytes) {
    std::string name(Row::kTableName);
    auto plain = TableCrypto::AesDecrypt(bytes, TableCrypto::BuiltInPassPhrase(), name);
    if (!plain) {
        Log::Error(name + ": decryption failed (wrong key or corrupt file)");
        return false;
    }
    std::string error;
    auto collection = FromPlain(*plain, error);
    if (!collection) {
        Log::Error(name + ": " + error);
        return false;
    }
    _ins = std::move(collection);
    sFailed = false;
    return true;
}

// Builds a collection from decrypted bytes, or returns null with the reason in error. Format
// errors raised at any depth are caught here, and the half-filled collection is dropped with them.
template <class Row>
std::unique_ptr<TableCollection<Row>> TableCollection<Row>::FromPlain(std::span<const uint8_t> plain,
                                                                      std::string& error) {
    using namespace tablefile;
    // The record graph is scratch: its storage is kept for the next table, which saves most of the
    // allocations of a load.
    thread_local nrbf::Graph g;
    if (!nrbf::NrbfReader::Read(plain, g, error)) return nullptr;
    const auto& schema = RowSchema<Row>::Get();
    size_t rowIndex = 0;
    // Names the column being read so that the handler can report it; it is null outside the column
    // walk.
    const char* column = nullptr;
    try {
        auto entries = Entries(g, Row::kTableName);
        auto c = std::make_unique<TableCollection>();
        c->mRows.resize(entries.size());
        c->mDict.reserve(entries.size());
        // Rows of one table normally share one class record; map its members to columns once.
        uint32_t cachedMeta = UINT32_MAX;
        // Holds the record position of each schema member, found by name; a negative entry means
        // the record has no such member.
        std::vector<int> slots(schema.names.size(), -1);
        for (; rowIndex < entries.size(); ++rowIndex) {
            const nrbf::Object& record = *entries[rowIndex].row;
            // The start value UINT32_MAX makes the first row fill the slots; later rows do so only
            // when their class record differs from the previous row's.
            if (record.meta != cachedMeta) {
                const nrbf::ClassMeta& meta = g.metas[record.meta];
                for (size_t m = 0; m < schema.names.size(); ++m)
                    slots[m] = meta.MemberIndex(schema.names[m]);
                cachedMeta = record.meta;
            }
            Row& row = c->mRows[rowIndex];
            size_t col = 0;
            auto visit = [&]<class T>(const char* name, T Row::*field) {
                column = name;
                uint32_t first = schema.firstMember[col++];
                // Finds the column's k-th stored member, or null when the record lacks it.
                auto member = [&](uint32_t k) -> const nrbf::Value* {
                    int s = slots[first + k];
                    return s < 0 ? nullptr : &g.Member(record, static_cast<uint32_t>(s));
                };
                if constexpr (std::is_same_v<T, DictColumn>) {
                    ReadColumn(g, member(0), (row.*field).keys);
                    ReadColumn(g, member(1), (row.*field).values);
                    ReadStoredDict(g, member(2), (row.*field).stored);
                } else {
                    ReadColumn(g, member(0), row.*field);
                }
            };
            TableAccess::Visit<Row>(visit);
            // Cleared before the key checks so that their errors are not blamed on the last
            // column.
            column = nullptr;
            const nrbf::Value& keyValue = *entries[rowIndex].key;
            Key key;
            if constexpr (std::is_same_v<Key, std::string>)
                key = TextKey(g, keyValue);
            else
                key = IntKey(g, keyValue);
            // The key and the id column must agree, or Get(id) and row.id() would disagree.
            if (!(key == Key(row.id()))) {
                // The branch must be settled at compile time, since std::to_string does not take a
                // string and an int cannot be appended as text.
                if constexpr (std::is_same_v<Key, std::string>)
                    throw FormatError{"row " + std::to_string(rowIndex) + " is stored under key \"" + key +
                                      "\" but its id is \"" + row.id() + "\""};
                else
                    throw FormatError{"row " + std::to_string(rowIndex) + " is stored under key " +
                                      std::to_string(key) + " but its id is " + std::to_string(row.id())};
            }
            // The dictionary maps a key to a row index; emplace reports false for a key it already
            // holds.
            if (!c->mDict.emplace(std::move(key), static_cast<uint32_t>(rowIndex)).second)
                throw FormatError{"the key of row " + std::to_string(rowIndex) + " repeats an earlier key"};
        }
        return c;
    } catch (const FormatError& e) {
        // A failure in the third row's power column reads "row 2, column power: ...", as rows
        // count from 0. Errors outside a column pass through with their own text.
        error = column ? "row " + std::to_string(rowIndex) + ", column " + column + ": " + e.what : e.what;
    }
    return nullptr;
}

// Builds a collection from rows in memory, taking the keys from their ids. The first repeated id
// ends it with null and a message, because a key can lead to only one row.
template <class Row>
std::unique_ptr<TableCollection<Row>> TableCollection<Row>::FromRows(std::vector<Row> rows,
                                                                     std::string& error) {
    auto c = std::make_unique<TableCollection>();
    c->mRows = std::move(rows);
    for (size_t i = 0; i < c->mRows.size(); ++i) {
        Key key(c->mRows[i].id());
        if (!c->mDict.emplace(key, static_cast<uint32_t>(i)).second) {
            if constexpr (std::is_same_v<Key, std::string>)
                error = "row " + std::to_string(i) + ": id \"" + key + "\" repeats";
            else
                error = "row " + std::to_string(i) + ": id " + std::to_string(key) + " repeats";
            return nullptr;
        }
    }
    return c;
}

// Writes rows in the unencrypted form that FromPlain reads. The writer needs all keys before the
// first row, hence the separate pass; after that, each row's columns must be written between
// BeginRow and EndRow in the order of WriterMembers. Repeated ids are not checked here but make a
// later load fail.
template <class Row> std::vector<uint8_t> TableCollection<Row>::ToPlain(const std::vector<Row>& rows) {
    using namespace tablefile;
    std::vector<FileWriter::Key> keys;
    keys.reserve(rows.size());
    for (const Row& row : rows) {
        if constexpr (std::is_same_v<Key, std::string>)
            keys.emplace_back(std::string(row.id()));
        else
            keys.emplace_back(static_cast<int>(row.id()));
    }
    FileWriter writer(Row::kTableName, std::is_same_v<Key, std::string>, keys, WriterMembers<Row>());
    for (const Row& row : rows) {
        writer.BeginRow();
        auto visit = [&]<class T>(const char*, T Row::*field) { writer.Write(row.*field); };
        TableAccess::Visit<Row>(visit);
        writer.EndRow();
    }
    return writer.Finish();
}

} // namespace tavrine
