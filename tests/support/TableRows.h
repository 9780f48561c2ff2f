#pragma once

#include "tables/TableCollection.h"
#include "tables/TableCrypto.h"
#include "tables/TableRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tavrine::test {

using TableJson = nlohmann::ordered_json;

// Makes `rows` the loaded rows of table Row, through the same encrypted form the game reads.
template <class Row> void SetRows(const TableJson& rows) {
    TableJson doc = {{"table", std::string(Row::kTableName)}, {"rows", rows}};
    std::vector<uint8_t> plain;
    std::string error;
    const TableEntry* entry = TableRegistry::Find(Row::kTableName);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->encode(doc, plain, error)) << error;
    auto bytes = TableCrypto::AesEncrypt(plain, TableCrypto::BuiltInPassPhrase(), Row::kTableName);
    ASSERT_TRUE(TableCollection<Row>::Load(bytes));
}

} // namespace tavrine::test
