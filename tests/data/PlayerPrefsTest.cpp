/*
 * Tests the key-value store against real SQLite files, including files that are damaged, locked or
 * not writable. A set value is visible to readers at once; it then reaches the file directly or
 * waits in a queue that Pump and Flush try again. The tests therefore check twice: through the
 * live store, and through a reopened store or a second connection that sees only the file. Faults
 * that alter the process itself are played out in a forked child.
 */
#include "DataTestSupport.h"

#include "engine/platform/StorageSync.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrine::test {
namespace {

// Builds the same name for the writing and the reading loop: "k" and 3 give "k3".
std::string Key(const char* prefix, size_t i) {
    std::string k(prefix);
    k.append(std::to_string(i));
    return k;
}

TEST(PlayerPrefs, ValuesOfEveryKindSurviveReopenWithExactBits) {
    TempDir dir;
    auto path = dir.path / "prefs.db";
    // Values that a trip through decimal text could easily change: a negative zero, the smallest
    // and largest magnitudes, an infinity, and a NaN with its own payload bits.
    const double doubles[] = {0.0,
                              -0.0,
                              0.1,
                              1.0 / 3.0,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::infinity(),
                              std::bit_cast<double>(0x7ff8'0000'dead'beefULL)};
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 before
    // it is stored.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            16777217.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::bit_cast<float>(0x7fc0'1234u)};
    {
        // The inner scope destroys this store, so the values below come from the file and not from
        // its memory.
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
    // Compared as bits because NaN is unequal to itself and -0.0 equals 0.0. The default 7 is none
    // of the stored values, so a missing key shows.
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
    // A text that looks like a number is not converted: the wrong kind gives the caller's default.
    prefs.SetString("s", "12");
    EXPECT_EQ(prefs.GetInt("s", 5), 5);
    EXPECT_EQ(prefs.GetFloat("s", 1.5f), 1.5f);
    // 2^40 does not fit 32 bits. Cutting it down would give 0, so the default -1 shows that the
    // range is checked.
    prefs.SetLong("big", int64_t{1} << 40);
    EXPECT_EQ(prefs.GetInt("big", -1), -1);
    EXPECT_EQ(prefs.GetLong("big"), int64_t{1} << 40);
    prefs.SetInt("i", 3);
    EXPECT_EQ(prefs.GetString("i", "x"), "x");
    // A default string_view has a null data pointer, which must be stored as empty text and not as
    // a missing value.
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
    // False here means that the old contents were not loaded, not that the store is unusable: a
    // fresh one is open, as the writes below show.
    EXPECT_FALSE(prefs.Open(path));
    EXPECT_TRUE(log.Has(LogLevel::Error, "not a readable database"));
    ASSERT_FALSE(prefs.lastQuarantined().empty());
    EXPECT_NE(prefs.lastQuarantined().string().find("prefs.db.corrupt-"), std::string::npos);
    std::ifstream kept(prefs.lastQuarantined(), std::ios::binary);
    // Reads the whole file set aside, to see the old bytes and not merely a file of that name.
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content.rfind("this is not a database", 0), 0u) << "the old file is kept, not deleted";

    EXPECT_TRUE(prefs.isOpen());
    EXPECT_TRUE(prefs.SetInt("x", 9));
    prefs.Close();
    // A second store proves that the fresh file under the original name is a sound database.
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
        // 200 texts of 200 characters, about 40 KB, spread the data over many pages.
        for (int i = 0; i < 200; ++i)
            prefs.SetString(Key("k", i), std::string(200, 'a' + i % 26));
        prefs.Close();
    }
    // Fold the journal in, then scribble over the middle of the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    // Recent writes may still sit in the journal file. They have to be in the main file first, or
    // the damage could miss them.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    auto size = std::filesystem::file_size(path);
    // The damage ends at 4196 + 3000 = 7196, so it must fall inside the file and not extend it.
    ASSERT_GT(size, 8192u);
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // Leaves the first 4096 bytes alone. The header still looks like a database, so opening
        // has to check deeper than that.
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

// The ways a store that holds real progress can refuse writing at start. Each runs in a child
// process, since it changes who the process is or how large its files may grow.
struct WriteFault {
    const char* name;
    // Plain function pointers take only lambdas without captures, so a fault that needs state
    // keeps it outside.
    void (*make)(const std::filesystem::path& dir);
    void (*clear)(const std::filesystem::path& dir);
};

// The connection that holds the lock, shared between the make and clear steps of the first fault.
sqlite3* sLocker = nullptr;

const WriteFault kWriteFaults[] = {
    {"locked by another process",
     [](const std::filesystem::path& dir) {
         sqlite3_open((dir / "prefs.db").string().c_str(), &sLocker);
         // The table is created inside an open transaction, so the lock stays held until the
         // rollback, which also removes the table.
         sqlite3_exec(sLocker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE held(x);",
                      nullptr, nullptr, nullptr);
     },
     [](const std::filesystem::path&) {
         sqlite3_exec(sLocker, "ROLLBACK;", nullptr, nullptr, nullptr);
         sqlite3_close(sLocker);
     }},
    {"read-only data folder",
     [](const std::filesystem::path& dir) {
         // Root writes anywhere: become a plain user who owns the folder but may not write in it.
         if (::geteuid() == 0) {
             ::chown(dir.c_str(), 65534, 65534);
             ::chown((dir / "prefs.db").c_str(), 65534, 65534);
             // The group goes first, because a plain user may no longer change it. Exit code 90
             // stays clear of the check numbers 1 to 8.
             if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
         }
         // Existing files can be found and read, but SQLite cannot create its journal files beside
         // the database.
         std::filesystem::permissions(dir, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
     },
     [](const std::filesystem::path& dir) {
         std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
     }},
    {"full disk",
     [](const std::filesystem::path&) {
         ::signal(SIGXFSZ, SIG_IGN);
         // Only the soft limit is 0, so the process can raise it again later. With the signal
         // ignored, a write past the limit returns an error instead of killing the child.
         rlimit none{0, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &none);
     },
     [](const std::filesystem::path&) {
         rlimit room{RLIM_INFINITY, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &room);
     }},
};

// The number of the first check that failed in the child, 0 when all held.
int ProgressSurvivesAStoreThatCannotBeWritten(const WriteFault& fault, const std::filesystem::path& dir) {
    // The fault must be in place before the store opens, since this covers a refusal met at start.
    fault.make(dir);
    LogCapture log;
    PlayerPrefs prefs;
    // Open has to report the refusal, yet leave a store that shows the saved values and accepts
    // changes in memory.
    if (prefs.Open(dir / "prefs.db")) return 1;
    if (prefs.GetInt("owned") != 5) return 2; // the saved progress, not a brand-new profile
    if (!prefs.isOpen() || !prefs.savingBlocked()) return 3;
    if (!log.Has(LogLevel::Error, "cannot be saved")) return 4;
    if (prefs.SetInt("played", 7) || prefs.pendingWrites() != 1) return 5; // not reported as saved
    if (prefs.GetInt("played") != 7) return 6;
    prefs.SetInt("owned", 6);
    // About 200 frames of retries must neither drop the two waiting changes nor count them as
    // written.
    for (int frame = 0; frame < 200; ++frame)
        prefs.Pump();
    if (prefs.pendingWrites() != 2) return 7;
    fault.clear(dir);
    // Once the fault is gone, a single Flush writes the queue and lifts the block.
    if (!prefs.Flush() || prefs.pendingWrites() != 0 || prefs.savingBlocked()) return 8;
    return 0;
}

TEST(PlayerPrefs, AStoreThatCannotBeWrittenShowsItsProgressAndTakesTheSessionOnceItCan) {
    for (const WriteFault& fault : kWriteFaults) {
        SCOPED_TRACE(fault.name);
        TempDir dir;
        {
            // The parent's store is closed before the fork, as an SQLite connection must not be
            // carried into a child.
            PlayerPrefs prefs;
            ASSERT_TRUE(prefs.Open(dir.path / "prefs.db"));
            prefs.SetInt("owned", 5);
        }
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // _exit skips destructors, so the child does not remove the folder the parent still needs,
        // nor run the rest of the tests.
        if (child == 0) ::_exit(ProgressSurvivesAStoreThatCannotBeWritten(fault, dir.path));
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed by a signal has no exit code, so this is checked before the code is read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the first check that failed";
        PlayerPrefs prefs;
        // Opened by the parent, whose own rights and limits were not touched by the child.
        ASSERT_TRUE(prefs.Open(dir.path / "prefs.db"));
        EXPECT_EQ(prefs.GetInt("owned"), 6) << "what was played while the store refused is on the file";
        EXPECT_EQ(prefs.GetInt("played"), 7);
    }
}

TEST(PlayerPrefs, AWriteWhileAnotherWriterHoldsTheFileIsQueuedAndWrittenInOrder) {
    TempDir dir;
    auto path = dir.path / "prefs.db";
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    const uint64_t before = StorageSync::changes();
    ASSERT_TRUE(prefs.SetInt("a", 0));
    // One completed write is one change, the measure used for the queue further down.
    EXPECT_EQ(StorageSync::changes(), before + 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &other), SQLITE_OK);
    // Takes the write lock but lets others read, so the store is held up only when it writes.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);

    // A frame waits no longer than the busy timeout for the other writer, then goes on.
    EXPECT_LE(PlayerPrefs::kBusyTimeoutMs, 5);
    // Four changes go into the queue: a = 1, a removed, b = 2, a = 3. Each keeps its own place,
    // even for the same key, because the result depends on the order.
    EXPECT_FALSE(prefs.SetInt("a", 1)) << "not reported as saved while it waits";
    EXPECT_FALSE(prefs.DeleteKey("a"));
    EXPECT_FALSE(prefs.SetInt("b", 2));
    EXPECT_FALSE(prefs.SetInt("a", 3));
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.pendingWrites(), 4u);
    EXPECT_EQ(prefs.GetInt("a"), 3) << "readers see the change at once";
    // Where files live in memory (the browser), each completed write has them persisted; a
    // waiting one is not complete.
    const uint64_t completed = StorageSync::changes();
    // The other writer still holds the file, so this attempt must leave the queue whole.
    prefs.Pump();
    EXPECT_EQ(prefs.pendingWrites(), 4u);
    EXPECT_FALSE(prefs.savingBlocked()) << "a writer's moment is not a blocked store";
    EXPECT_EQ(StorageSync::changes(), completed);

    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    // With the lock released, one Pump is enough to write all four.
    prefs.Pump();
    EXPECT_EQ(prefs.pendingWrites(), 0u);
    EXPECT_EQ(StorageSync::changes(), completed + 1) << "the queue lands in one write";
    EXPECT_TRUE(prefs.Save());
    // Read by another connection: on the file, in the order written.
    sqlite3_stmt* stmt = nullptr;
    // Reads through the other connection, which knows nothing of the first store's memory.
    sqlite3_prepare_v2(other, "SELECT key, value FROM prefs ORDER BY key", -1, &stmt, nullptr);
    std::vector<std::pair<std::string, int>> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                          sqlite3_column_int(stmt, 1));
    sqlite3_finalize(stmt);
    sqlite3_close(other);
    // Had the removal been applied last, a would be missing; had the first value won, it would be
    // 1.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{{"a", 3}, {"b", 2}}));
}

TEST(PlayerPrefs, AFreshFileStartedMidRunGetsEveryValueAtOnce) {
    TempDir dir;
    auto path = dir.path / "prefs.db";
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    for (int i = 0; i < 200; ++i)
        prefs.SetString(Key("k", i), std::string(200, 'a' + i % 26));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &other), SQLITE_OK);
    // Moves the journal's contents into the main file, so that the damage below hits the only copy
    // on disk.
    sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
    {
        // Damage every page but the first, then let another writer move the journal on, so this
        // connection reads the pages afresh at its next write.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // The first page stays whole, so the file still passes for a database until other pages
        // are read.
        f.seekp(4096);
        std::string junk(std::filesystem::file_size(path) - 4096, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    sqlite3_exec(other, "CREATE TABLE moved(x);", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    LogCapture log;
    // This write meets the damage. The store sets the file aside and starts a new one in the
    // middle of the run.
    prefs.SetInt("after", 1);
    ASSERT_FALSE(prefs.lastQuarantined().empty()) << "the damage was not met";
    // Nothing is left waiting: the new value went into the fresh file along with the old ones.
    EXPECT_EQ(prefs.pendingWrites(), 0u);
    prefs.Close();
    PlayerPrefs again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt("after"), 1);
    // The old pages were overwritten, so these 200 texts can only have come from what the running
    // store held in memory.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(again.GetString(Key("k", i)), std::string(200, 'a' + i % 26)) << i;
}

} // namespace
} // namespace tavrine::test
