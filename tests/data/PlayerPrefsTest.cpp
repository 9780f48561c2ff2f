#include "DataTestSupport.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace tavrine::test {
namespace {

std::string Key(const char* prefix, size_t i) {
    std::string k(prefix);
    k.append(std::to_string(i));
    return k;
}

TEST(PlayerPrefs, ValuesOfEveryKindSurviveReopenWithExactBits) {
    TempDir dir;
    auto path = dir.path / "prefs.db";
    const double doubles[] = {0.0,
                              -0.0,
                              0.1,
                              1.0 / 3.0,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::infinity(),
                              std::bit_cast<double>(0x7ff8'0000'dead'beefULL)};
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            16777217.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::bit_cast<float>(0x7fc0'1234u)};
    {
        PlayerPrefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        for (size_t i = 0; i < std::size(doubles); ++i)
            prefs.SetDouble(Key("d", i), doubles[i]);
        for (size_t i = 0; i < std::size(floats); ++i)
            prefs.SetFloat(Key("f", i), floats[i]);
        prefs.SetString("text", "héllo \"world\"\n");
        prefs.SetInt("int", std::numeric_limits<int32_t>::min());
        prefs.SetLong("long", std::numeric_limits<int64_t>::max());
        EXPECT_TRUE(prefs.Save());
    }
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    for (size_t i = 0; i < std::size(doubles); ++i)
        EXPECT_EQ(std::bit_cast<uint64_t>(prefs.GetDouble(Key("d", i), 7)),
                  std::bit_cast<uint64_t>(doubles[i]))
            << i;
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(prefs.GetFloat(Key("f", i), 7)), std::bit_cast<uint32_t>(floats[i]))
            << i;
    EXPECT_EQ(prefs.GetString("text"), "héllo \"world\"\n");
    EXPECT_EQ(prefs.GetInt("int"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(prefs.GetLong("long"), std::numeric_limits<int64_t>::max());
}

TEST(PlayerPrefs, DefaultsForAbsentKeysWrongKindsAndOutOfRangeIntegers) {
    PlayerPrefs prefs; // in memory
    EXPECT_EQ(prefs.GetString("none", "dflt"), "dflt");
    EXPECT_EQ(prefs.GetInt("none", 42), 42);
    prefs.SetString("s", "12");
    EXPECT_EQ(prefs.GetInt("s", 5), 5);
    EXPECT_EQ(prefs.GetFloat("s", 1.5f), 1.5f);
    prefs.SetLong("big", int64_t{1} << 40);
    EXPECT_EQ(prefs.GetInt("big", -1), -1);
    EXPECT_EQ(prefs.GetLong("big"), int64_t{1} << 40);
    prefs.SetInt("i", 3);
    EXPECT_EQ(prefs.GetString("i", "x"), "x");
    EXPECT_TRUE(prefs.SetString(std::string_view{}, std::string_view{}))
        << "an empty key and text are values too";
    EXPECT_TRUE(prefs.HasKey(""));
    EXPECT_EQ(prefs.GetString("", "d"), "");
    EXPECT_FALSE(prefs.Save()) << "an in-memory store reaches no file";
}

TEST(PlayerPrefs, HasKeyDeleteKeyAndDeleteAll) {
    TempDir dir;
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(dir.path / "p.db"));
    prefs.SetInt("a", 1);
    prefs.SetString("b", "");
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b")) << "an empty text is still a value";
    EXPECT_TRUE(prefs.DeleteKey("a"));
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.DeleteKey("a")) << "deleting an absent key is not an error";
    prefs.SetFloat("c", 2);
    EXPECT_TRUE(prefs.DeleteAll());
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("c"));
}

TEST(PlayerPrefs, CorruptFileIsKeptAsideAndAFreshStoreStarts) {
    TempDir dir;
    auto path = dir.path / "prefs.db";
    {
        std::ofstream out(path, std::ios::binary);
        out << "this is not a database, just some text the player's disk ended up holding";
    }
    LogCapture log;
    PlayerPrefs prefs;
    EXPECT_FALSE(prefs.Open(path));
    EXPECT_TRUE(log.Has(LogLevel::Error, "not a readable database"));
    ASSERT_FALSE(prefs.lastQuarantined().empty());
    EXPECT_NE(prefs.lastQuarantined().string().find("prefs.db.corrupt-"), std::string::npos);
    std::ifstream kept(prefs.lastQuarantined(), std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content.rfind("this is not a database", 0), 0u) << "the old file is kept, not deleted";

    EXPECT_TRUE(prefs.isOpen());
    EXPECT_TRUE(prefs.SetInt("x", 9));
    prefs.Close();
    PlayerPrefs again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt("x"), 9);
}

TEST(PlayerPrefs, DamagedPagesInARealDatabaseAreCaught) {
    TempDir dir;
    auto path = dir.path / "prefs.db";
    {
        PlayerPrefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        for (int i = 0; i < 200; ++i)
            prefs.SetString(Key("k", i), std::string(200, 'a' + i % 26));
        prefs.Close();
    }
    // Fold the journal in, then scribble over the middle of the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    auto size = std::filesystem::file_size(path);
    ASSERT_GT(size, 8192u);
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 + 100);
        std::string junk(3000, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    LogCapture log;
    PlayerPrefs prefs;
    EXPECT_FALSE(prefs.Open(path));
    EXPECT_FALSE(prefs.lastQuarantined().empty());
    EXPECT_TRUE(std::filesystem::exists(prefs.lastQuarantined()));
    EXPECT_TRUE(prefs.SetInt("after", 1));
    EXPECT_EQ(prefs.GetInt("after"), 1);
}

TEST(PlayerPrefs, LockedFileIsLeftAloneAndTheRunContinuesInMemory) {
    TempDir dir;
    auto path = dir.path / "prefs.db";
    {
        PlayerPrefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        prefs.SetInt("owned", 5);
    }
    // Another process holding the file exclusively.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        LogCapture log;
        PlayerPrefs prefs;
        EXPECT_FALSE(prefs.Open(path));
        EXPECT_TRUE(log.Has(LogLevel::Error, "locked"));
        EXPECT_FALSE(prefs.isOpen());
        EXPECT_TRUE(prefs.lastQuarantined().empty()) << "a locked file is not corrupt";
        EXPECT_TRUE(prefs.SetInt("memory", 1));
        EXPECT_EQ(prefs.GetInt("memory"), 1);
    }
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.GetInt("owned"), 5);
}

} // namespace
} // namespace tavrine::test
