/*
 * Turns JSON fixtures into table bytes and back, and keeps table tests apart from one another. A
 * document passes through the registry's encoder and then the cipher, which gives the bytes that a
 * table's Load takes; decoding starts from the unencrypted bytes. The log sink and the loaded
 * tables are shared by the whole program, so a capture and a test base put them back afterwards.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tables/TableCrypto.h"
#include "tables/TableRegistry.h"

namespace tavrine::test {

using Json = nlohmann::ordered_json;

inline std::filesystem::path FixtureDir() {
    return std::filesystem::path(TAVRINE_SOURCE_DIR) / "tests/tables/fixtures";
}

inline Json Fixture(const std::string& table) {
    std::ifstream in(FixtureDir() / (table + ".json"));
    return Json::parse(in);
}

inline std::vector<uint8_t> Plain(const std::string& table, const Json& doc) {
    std::vector<uint8_t> plain;
    std::string error;
    EXPECT_TRUE(TableRegistry::Find(table)->encode(doc, plain, error)) << error;
    return plain;
}

inline std::vector<uint8_t> Encrypted(const std::string& table, const Json& doc) {
    return TableCrypto::AesEncrypt(Plain(table, doc), TableCrypto::BuiltInPassPhrase(), table);
}

inline Json Decoded(const std::string& table, const std::vector<uint8_t>& plain) {
    Json doc;
    std::string error;
    EXPECT_TRUE(TableRegistry::Find(table)->decode(plain, doc, error)) << error;
    return doc;
}

// Records what is logged while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink points to this object, so it must not outlive it.
        mOld = Log::SetSink([this](LogLevel level, std::string_view m) {
            (level == LogLevel::Error ? errors : others).emplace_back(m);
        });
    }
    // Captures may be nested, but must end in reverse order, since each one restores the sink it
    // found.
    ~LogCapture() { Log::SetSink(std::move(mOld)); }
    std::vector<std::string> errors;
    std::vector<std::string> others;

private:
    Log::Sink mOld;
};

// Resets every table before and after a test, so tests never see each other's rows.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        for (const auto& e : TableRegistry::All())
            e.resetForTests();
    }
};

} // namespace tavrine::test
