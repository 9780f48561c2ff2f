/*
 * Keeps typed key-value settings in memory and copies changes to an SQLite file. Getters read
 * mValues alone. A setter builds a Change, which Apply puts into mValues at once and, when a file
 * is in use, onto mQueue; WriteQueue then writes the queue as one transaction. mMode steers this:
 * Writable writes, ReadOnly holds the queue and reopens the file from time to time, Memory queues
 * nothing. Pump has to run once a frame, since it retries what could not be written. Methods call
 * one another while holding mMutex (Open calls Close, Save calls Flush), so it must be a recursive
 * mutex.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"
#include "engine/platform/StorageSync.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace tavrine {

namespace {

// Opening at start may wait a little for a writer to finish; a frame may not.
constexpr int kOpenBusyTimeoutMs = 100;
// Leaving (Close, exit) may wait for a writer to let go so the queue reaches the file.
constexpr int kCloseBusyTimeoutMs = 1000;
// A file that cannot be written is tried again every this many frames.
constexpr uint64_t kRetryEveryPumps = 60;
// A queue held up by another writer for this many frames (about two seconds) counts as blocked.
constexpr int kBusyFlushesBlocked = 120;

// Connections here report extended codes, which keep the primary code in the low byte:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The same masking applies: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool IsLock(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// An empty view may carry no pointer at all, which SQLite would bind as NULL rather than "".
const char* KeyText(std::string_view s) {
    return s.data() ? s.data() : "";
}

// Local time to the second, so two files set aside within one second get the same suffix;
// Quarantine tells them apart with a counter.
std::string TimestampSuffix() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// The file as an SQLite URI, so that it can be opened with query parameters.
std::string FileUri(const std::filesystem::path& path, const char* query) {
    std::string uri = "file:";
    // Bytes outside the plain set are percent-encoded, so a '?' in a file name becomes %3F and
    // cannot start the query early. Going through unsigned char keeps isalnum defined and limits
    // the escape to two digits for bytes above 127.
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        }
    }
    return uri + "?" + query;
}

// Runs a one-row pragma and compares its text answer.
int PragmaIs(sqlite3* db, const char* sql, const char* expected, int mismatch) {
    // Gives SQLITE_OK on a match, `mismatch` for another answer, and SQLite's own code if the
    // statement fails. No row at all gives SQLITE_DONE, which callers also see as not OK. Only the
    // first row is read, which is enough for quick_check because a sound file answers with the
    // single row "ok".
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* answer = sqlite3_column_text(stmt, 0);
            rc = answer && std::strcmp(reinterpret_cast<const char*>(answer), expected) == 0 ? SQLITE_OK
                                                                                             : mismatch;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string StorageName(int storage) {
    switch (storage) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real";
    case SQLITE_BLOB:
        return "a blob";
    case SQLITE_NULL:
        return "nothing (NULL)";
    default:
        return "a text";
    }
}

std::string ShortestDouble(double d) {
    char buf[64];
    auto [end, ec] = CharConv::ToChars(buf, buf + sizeof buf, d);
    // A failed conversion gives an empty text.
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

} // namespace

PlayerPrefs::PlayerPrefs() = default;

// Destruction goes through Close, so waiting changes get one last try at the file.
PlayerPrefs::~PlayerPrefs() {
    Close();
}

PlayerPrefs& PlayerPrefs::Default() {
    // Built on first use and destroyed at program exit, which closes the shared store if nobody
    // did so earlier.
    static PlayerPrefs sDefault;
    return sDefault;
}

bool PlayerPrefs::OpenDefault(const std::filesystem::path& path) {
    return Default().Open(path);
}

bool PlayerPrefs::Open(const std::filesystem::path& path) {
    std::lock_guard lock(mMutex);
    // Closing comes first so that changes still queued for the previous file go to that file,
    // before mPath is replaced.
    Close();
    mQuarantined.clear();
    return OpenFile(path, true);
}

void PlayerPrefs::Close() {
    std::lock_guard lock(mMutex);
    if (!mQueue.empty() && !mPath.empty()) {
        // A successful reopen usually writes the queue itself; the WriteQueue below then finds
        // nothing to do. If the reopen fails, the mode stays ReadOnly and the write is skipped.
        if (mMode == Mode::ReadOnly) TryReopen(kCloseBusyTimeoutMs);
        if (mMode == Mode::Writable) {
            sqlite3_busy_timeout(mDb, kCloseBusyTimeoutMs);
            WriteQueue();
        }
        // Whatever is left is dropped a few lines further down, so this is the last chance to
        // report it.
        if (!mQueue.empty())
            Log::Error("PlayerPrefs: " + std::to_string(mQueue.size()) + " changes could not be written to " +
                       mPath.string() + " before it closed");
    }
    CloseDb();
    mValues.clear();
    mQueue.clear();
    mPath.clear();
    mMode = Mode::Memory;
    mBusyFlushes = 0;
    mBlocked = mUnread = false;
    // The counter moves when the set of values is swapped as a whole, here and when TryReopen
    // loads a file that could not be read before.
    ++mGeneration;
}

bool PlayerPrefs::isOpen() const {
    return !mPath.empty();
}

void PlayerPrefs::CloseDb() {
    if (mDb) sqlite3_close(mDb);
    mDb = nullptr;
}

void PlayerPrefs::LogSqlError(std::string_view what, int rc) {
    // sqlite3_errstr explains the code in general, while sqlite3_errmsg describes the latest call
    // on mDb, so this has to run before other SQLite calls on that connection. OpenWritable closes
    // its own connection on failure and therefore puts its message into `step` instead.
    std::string msg = "PlayerPrefs: " + std::string(what) + " failed: " + sqlite3_errstr(rc);
    if (mDb && sqlite3_errmsg(mDb)) msg += std::string(" (") + sqlite3_errmsg(mDb) + ")";
    if (!mPath.empty()) msg += " [" + mPath.string() + "]";
    Log::Error(msg);
}

int PlayerPrefs::OpenWritable(const std::filesystem::path& path, int busyMs, std::string& step) {
    // All the setup is done on a local connection that replaces mDb only after the last step
    // succeeds; a failure leaves mDb alone. `step` is updated ahead of each stage so that it names
    // the one that failed. Setting mMode is left to the caller.
    sqlite3* db = nullptr;
    step = "open";
    int rc = sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, busyMs);
        sqlite3_extended_result_codes(db, 1);
        // Reading the schema is the first real access to the file: a non-database fails here.
        step = "journal setup";
        rc = PragmaIs(db, "PRAGMA journal_mode=WAL", "wal", SQLITE_BUSY);
        if (rc == SQLITE_OK) {
            step = "synchronous setup";
            // In WAL mode FULL syncs the log at each commit, so WriteQueue may forget its changes
            // once COMMIT has succeeded.
            rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK) {
            step = "integrity check";
            // A failed check is reported as SQLITE_CORRUPT, the code that lets callers quarantine
            // the file.
            rc = PragmaIs(db, "PRAGMA quick_check", "ok", SQLITE_CORRUPT);
        }
        if (rc == SQLITE_OK) {
            // No declared type on value: SQLite then keeps a REAL as the 8-byte double it was given.
            step = "schema";
            rc = sqlite3_exec(db,
                              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                              "NOT NULL, value) WITHOUT ROWID",
                              nullptr, nullptr, nullptr);
        }
    }
    if (rc != SQLITE_OK) {
        if (db && sqlite3_errmsg(db)) step += std::string(" (") + sqlite3_errmsg(db) + ")";
        // sqlite3_open_v2 can hand back a connection even when it fails, and that one must be
        // closed too. Closing a null pointer does nothing.
        sqlite3_close(db);
        return rc;
    }
    // The caller's waiting time covered the setup only; from here on the connection uses the
    // ordinary one.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    CloseDb();
    mDb = db;
    return SQLITE_OK;
}

bool PlayerPrefs::LoadAll(sqlite3* db) {
    std::map<std::string, Value, std::less<>> values;
    sqlite3_stmt* stmt = nullptr;
    // A count of "0" does not match "1", so SQLITE_EMPTY serves as the mark for a missing table.
    // This matters to the read-only open, since OpenWritable creates the table itself. A genuine
    // error returns another code and goes on to the prepare below.
    if (PragmaIs(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", "1",
                 SQLITE_EMPTY) == SQLITE_EMPTY) {
        mValues.clear();
        return true; // a file with no store in it yet
    }
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    // The body sets rc back to SQLITE_OK to allow another step, so the loop ends with SQLITE_DONE
    // after the last row or with the error that stopped it.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string name(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        Value v;
        v.kindCode = sqlite3_column_int(stmt, 1);
        // The type is asked for before any value is read, as SQLite leaves it undefined once a
        // column has been converted.
        v.storage = sqlite3_column_type(stmt, 2);
        if (v.storage == SQLITE_TEXT || v.storage == SQLITE_BLOB) {
            const void* data =
                v.storage == SQLITE_BLOB ? sqlite3_column_blob(stmt, 2) : sqlite3_column_text(stmt, 2);
            v.bytes.assign(data ? static_cast<const char*>(data) : "",
                           static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
        }
        // Both numbers are read whatever the storage, with SQLite converting. GetDouble depends on
        // this: a row of the real kind whose cell holds the integer 3 still reads as 3.0.
        v.integer = sqlite3_column_int64(stmt, 2);
        v.real = sqlite3_column_double(stmt, 2);
        values[std::move(name)] = std::move(v);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    // Rows were gathered in a local map, so a read that breaks off halfway leaves mValues
    // untouched.
    if (rc != SQLITE_DONE) return false;
    mValues = std::move(values);
    return true;
}

bool PlayerPrefs::OpenReadOnly(const std::filesystem::path& path) {
    // The plain read-only open sees what a writer has committed; the immutable one takes no lock at
    // all, so it reads even a file another process holds exclusively, but only what is in the main
    // file (not changes still in that writer's journal).
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
            rc = PragmaIs(db, "PRAGMA quick_check", "ok", SQLITE_CORRUPT);
        }
        bool read = rc == SQLITE_OK && LoadAll(db);
        // The connection serves for this one read. mValues keeps the result and mDb is not set,
        // because writing has to go through OpenWritable.
        sqlite3_close(db);
        if (read) {
            if (std::strstr(query, "immutable"))
                Log::Warning(
                    "PlayerPrefs: read " + path.string() +
                    " without its journal; a change another process has not yet folded in is missed");
            return true;
        }
    }
    return false;
}

// True means the file is open for writing and its values are loaded. A corrupt file is moved aside
// and a fresh one opened by a second call, which may not quarantine again, so the recursion goes
// one level deep; the result is false even if that call succeeds. Otherwise the store ends in
// ReadOnly mode, with the values that could be read or with none, and still accepts changes into
// its queue.
bool PlayerPrefs::OpenFile(const std::filesystem::path& path, bool allowQuarantine) {
    CloseDb();
    mValues.clear();
    mQueue.clear();
    mPath = path;
    mMode = Mode::Memory;
    mUnread = false;

    std::error_code ec;
    // An error here is not examined; if the folder is missing, the open below fails and reports
    // it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    std::string step;
    int rc = OpenWritable(path, kOpenBusyTimeoutMs, step);
    if (rc == SQLITE_OK && !LoadAll(mDb)) {
        step = "first read";
        // The code belongs to the connection, so it has to be fetched before CloseDb.
        rc = sqlite3_extended_errcode(mDb);
        CloseDb();
    }
    if (rc == SQLITE_OK) {
        mMode = Mode::Writable;
        return true;
    }
    LogSqlError(step, rc);

    if (IsCorruption(rc) && allowQuarantine) {
        std::filesystem::path aside = Quarantine(path);
        if (!aside.empty()) {
            Log::Error("PlayerPrefs: " + path.string() + " is not a readable database; kept it as " +
                       aside.string() + " and started a fresh store");
            mQuarantined = aside;
            OpenFile(path, false);
            return false;
        }
    }
    mMode = Mode::ReadOnly;
    const std::string why = IsLock(rc) ? "it is locked by another process" : sqlite3_errstr(rc);
    if (!std::filesystem::exists(path, ec)) {
        Log::Error("PlayerPrefs: cannot create " + path.string() + " (" + why +
                   "); this run starts fresh and keeps trying to save");
    } else if (OpenReadOnly(path)) {
        Log::Error("PlayerPrefs: " + path.string() + " can only be read for now (" + why +
                   "); the saved progress is shown and saving is tried again");
    } else {
        // Tells TryReopen to load the file's values when it opens, not to write over them what
        // this run queued on top of defaults.
        mUnread = true;
        Log::Error("PlayerPrefs: cannot read " + path.string() + " (" + why +
                   "); this run starts with defaults until the file opens, and then its values win");
    }
    NoteBlocked(true, why);
    return false;
}

// Returns the new path, or an empty one if the file could not be moved. Each caller has closed its
// connection to the file by this point.
std::filesystem::path PlayerPrefs::Quarantine(const std::filesystem::path& path) {
    std::string base = path.string() + ".corrupt-" + TimestampSuffix();
    std::string target = base;
    std::error_code ec;
    // If the stamped name is taken, "-1" is added, then "-2" and so on, since a rename may replace
    // an existing file and lose an earlier copy.
    for (int n = 1; std::filesystem::exists(target, ec); ++n)
        target = base + "-" + std::to_string(n);
    std::filesystem::rename(path, target, ec);
    if (ec) {
        Log::Error("PlayerPrefs: cannot move " + path.string() + " aside: " + ec.message());
        return {};
    }
    // The journal belongs with the file it journals; keep both for whoever looks at it.
    for (const char* side : {"-wal", "-shm"}) {
        std::filesystem::path sidePath = path.string() + side;
        // Left behind, an old -wal would sit beside the fresh database created under the same
        // name. The new names keep the suffix at the very end, so the copy still pairs up with its
        // journal.
        if (std::filesystem::exists(sidePath, ec)) std::filesystem::rename(sidePath, target + side, ec);
    }
    return target;
}

// Rebuilds the file from memory, which is complete because Apply updates mValues before it queues
// anything. True means that a fresh file is open, not that the values have reached it, so Flush
// checks the queue afterwards.
bool PlayerPrefs::Recover(int rc) {
    if (mPath.empty() || !IsCorruption(rc)) return false;
    Log::Error(
        "PlayerPrefs: the store became unreadable while writing; starting a fresh file with every value "
        "this run holds");
    CloseDb();
    std::filesystem::path aside = Quarantine(mPath);
    if (aside.empty()) {
        mMode = Mode::ReadOnly;
        return false;
    }
    mQuarantined = aside;
    std::string step;
    if (OpenWritable(mPath, kBusyTimeoutMs, step) != SQLITE_OK) {
        mMode = Mode::ReadOnly;
        return false;
    }
    mMode = Mode::Writable;
    WriteEverything();
    return true;
}

void PlayerPrefs::WriteEverything() {
    // The waiting changes can go because mValues already contains their effect. The leading
    // DeleteAll makes the file end up with exactly these values. If the write fails, the new queue
    // stays and a later Pump tries it again.
    mQueue.clear();
    mQueue.push_back({Change::DeleteAll, {}, {}});
    for (const auto& [key, value] : mValues)
        mQueue.push_back({Change::Set, key, value});
    WriteQueue();
}

int PlayerPrefs::WriteChange(const Change& c) {
    sqlite3_stmt* stmt = nullptr;
    const char* sql = c.op == Change::Set
                          ? "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                      : c.op == Change::Delete ? "DELETE FROM prefs WHERE key = ?1"
                                               : "DELETE FROM prefs";
    int rc = sqlite3_prepare_v2(mDb, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    if (c.op != Change::DeleteAll)
        sqlite3_bind_text(stmt, 1, KeyText(c.key), static_cast<int>(c.key.size()), SQLITE_TRANSIENT);
    if (c.op == Change::Set) {
        const Value& v = c.value;
        sqlite3_bind_int(stmt, 2, v.kindCode);
        // The cell is written in the storage class it was read or set with, not one derived from
        // its kind. Rows whose kind and storage disagree thus come through WriteEverything
        // unaltered.
        switch (v.storage) {
        case SQLITE_TEXT:
            sqlite3_bind_text(stmt, 3, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(stmt, 3, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
            break;
        case SQLITE_INTEGER:
            sqlite3_bind_int64(stmt, 3, v.integer);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(stmt, 3, v.real);
            break;
        default:
            sqlite3_bind_null(stmt, 3);
        }
    }
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // A finished statement steps to SQLITE_DONE, which is turned into SQLITE_OK so that callers
    // have one success code to test.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PlayerPrefs::WriteQueue() {
    if (mQueue.empty()) return SQLITE_OK;
    // IMMEDIATE takes the write lock at the start, so another writer shows up here as a lock error
    // before any row has been touched.
    int rc = sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // Order matters: setting a key and then deleting it must leave it absent, and a set queued
    // after DeleteAll must survive.
    for (const Change& c : mQueue) {
        rc = WriteChange(c);
        if (rc != SQLITE_OK) break;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A COMMIT refused with SQLITE_BUSY leaves the transaction open, and the next BEGIN would
        // then fail. The queue is kept, so the whole batch is repeated later.
        sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
    mQueue.clear();
    StorageSync::Changed(); // on the file now: where the file lives in memory, it is persisted
    return SQLITE_OK;
}

// Logs only when the state changes, so repeated retries of a blocked file do not fill the log.
// `why` is used on becoming blocked and may be empty otherwise.
void PlayerPrefs::NoteBlocked(bool blocked, std::string_view why) {
    if (blocked && !mBlocked)
        Log::Error("PlayerPrefs: changes cannot be saved to " + mPath.string() + " for now (" +
                   std::string(why) + "); they wait and are written as soon as it takes them");
    if (!blocked && mBlocked) Log::Info("PlayerPrefs: saving to " + mPath.string() + " again");
    mBlocked = blocked;
}

// True means the store is writable again; the queue may still hold changes if the write met a
// lock. False leaves the mode at ReadOnly for a later try.
bool PlayerPrefs::TryReopen(int busyMs) {
    std::string step;
    int rc = OpenWritable(mPath, busyMs, step);
    if (IsCorruption(rc)) {
        std::filesystem::path aside = Quarantine(mPath);
        if (aside.empty()) return false;
        Log::Error("PlayerPrefs: " + mPath.string() +
                   " turned out not to be a readable database; kept it as " + aside.string() +
                   " and started a fresh store");
        mQuarantined = aside;
        mUnread = false;
        if (OpenWritable(mPath, busyMs, step) != SQLITE_OK) return false;
        mMode = Mode::Writable;
        // The fresh file is empty, so it gets all of mValues and not just the waiting changes.
        WriteEverything();
        return true;
    }
    if (rc != SQLITE_OK) return false;
    mMode = Mode::Writable;
    if (mUnread) {
        // Nothing of this file was seen when the run started: what it holds is the player's.
        mUnread = false;
        // These changes were made on top of defaults. LoadAll replaces mValues as well, so neither
        // memory nor the file keeps them.
        mQueue.clear();
        if (!LoadAll(mDb)) {
            CloseDb();
            mMode = Mode::ReadOnly;
            return false;
        }
        ++mGeneration;
        Log::Error("PlayerPrefs: " + mPath.string() + " can be read now; its values replace the defaults");
        NoteBlocked(false, {});
        return true;
    }
    // OpenWritable has put the ordinary timeout back, so the caller's waiting time is set again
    // for this write; for Close that is 1000 ms.
    sqlite3_busy_timeout(mDb, busyMs);
    // Counted now because a successful write empties the queue.
    size_t waiting = mQueue.size();
    rc = WriteQueue();
    sqlite3_busy_timeout(mDb, kBusyTimeoutMs);
    if (rc == SQLITE_OK) {
        Log::Info("PlayerPrefs: " + mPath.string() + " can be written again; wrote " +
                  std::to_string(waiting) + " waiting changes");
        mBusyFlushes = 0;
        NoteBlocked(false, {});
    }
    return true;
}

// The pointer leads into mValues and lasts until that key is erased or the map is cleared or
// replaced, so callers use it while they hold the mutex.
const PlayerPrefs::Value* PlayerPrefs::Find(std::string_view key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : &it->second;
}

// Memory changes first, so a getter sees the new value whatever the file does. True means that the
// change is on file or that no file is in use; false means it waits in the queue, not that it is
// lost.
bool PlayerPrefs::Apply(Change change) {
    switch (change.op) {
    case Change::Set:
        mValues[change.key] = change.value;
        break;
    case Change::Delete: {
        auto it = mValues.find(change.key);
        if (it != mValues.end()) mValues.erase(it);
        break;
    }
    case Change::DeleteAll:
        mValues.clear();
        break;
    }
    if (mMode == Mode::Memory) return true;
    // Behind changes already waiting for another writer: the next frame's Pump tries them all,
    // so a frame of many saves waits at most once.
    const bool waiting = !mQueue.empty();
    mQueue.push_back(std::move(change));
    if (mMode != Mode::Writable || waiting) return false;
    return Flush();
}

// True when nothing is left to write. In ReadOnly mode the file has to be reopened first, and
// TryReopen may already have written the queue, in which case WriteQueue has nothing to do and
// returns SQLITE_OK.
bool PlayerPrefs::Flush() {
    std::lock_guard lock(mMutex);
    if (mMode == Mode::Memory) return true;
    if (mMode == Mode::ReadOnly && !TryReopen(kBusyTimeoutMs)) return false;
    int rc = WriteQueue();
    if (rc == SQLITE_OK) {
        mBusyFlushes = 0;
        NoteBlocked(false, {});
        return true;
    }
    if (IsLock(rc)) {
        // Comparing with == reports the block once, at the 120th locked attempt in a row. From
        // then on Pump slows down to one try in 60 frames.
        if (++mBusyFlushes == kBusyFlushesBlocked) NoteBlocked(true, "another process holds it");
        return false;
    }
    if (!mBlocked) LogSqlError("write of " + std::to_string(mQueue.size()) + " changes", rc);
    // Recover may open a fresh file and still fail to fill it, so the answer comes from the queue.
    if (IsCorruption(rc) && Recover(rc)) return mQueue.empty();
    // The disk is full, or the file became read-only: keep the queue and try again later.
    mBusyFlushes = kBusyFlushesBlocked;
    NoteBlocked(true, sqlite3_errstr(rc));
    return false;
}

void PlayerPrefs::Pump() {
    std::lock_guard lock(mMutex);
    ++mPumps;
    if (mMode == Mode::Memory) return;
    if (mMode == Mode::ReadOnly) {
        // Tried on pumps 60, 120, 180 and so on, even with an empty queue, so that the store
        // becomes writable before the next change arrives.
        if (mPumps % kRetryEveryPumps == 0) TryReopen(kBusyTimeoutMs);
        return;
    }
    if (mQueue.empty()) return;
    // A failing disk is not hammered every frame; a writer's moment is.
    if (mBusyFlushes >= kBusyFlushesBlocked && mPumps % kRetryEveryPumps != 0) return;
    Flush();
}

size_t PlayerPrefs::pendingWrites() const {
    std::lock_guard lock(mMutex);
    return mQueue.size();
}

bool PlayerPrefs::savingBlocked() const {
    std::lock_guard lock(mMutex);
    // ReadOnly counts as blocked from the start, whereas a writable file has to reach the limit of
    // failed writes first. A store without a path is not blocked, as it has nothing to save to.
    return !mPath.empty() && (mMode == Mode::ReadOnly || mBusyFlushes >= kBusyFlushesBlocked);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(mMutex);
    const Value* v = Find(key);
    // Only the kind decides. A text key whose cell holds the integer 7 is not refused but read as
    // "7" through GetAsText.
    if (!v || v->kindCode != static_cast<int>(Kind::Text)) return std::string(defaultValue);
    std::string storedAs;
    // Dereferencing is sound because GetAsText returns nothing only for a missing key, and the
    // lock has been held since the key was found.
    return *GetAsText(key, storedAs);
}

// Reads a value of whatever kind as text. `storedAs` stays empty for a text stored as text;
// otherwise it describes the mismatch, so kind code 1 with a REAL cell gives "an integer holding a
// real". A NULL cell gives an empty text, which differs from the empty optional of an absent key.
std::optional<std::string> PlayerPrefs::GetAsText(std::string_view key, std::string& storedAs) {
    std::lock_guard lock(mMutex);
    storedAs.clear();
    const Value* v = Find(key);
    if (!v) return std::nullopt;
    if (v->kindCode != static_cast<int>(Kind::Text) || v->storage != SQLITE_TEXT) {
        static const char* const kKinds[] = {"a text", "an integer", "a real"};
        storedAs = v->kindCode >= 0 && v->kindCode <= 2 ? kKinds[v->kindCode]
                                                        : "kind " + std::to_string(v->kindCode);
        storedAs += " holding " + StorageName(v->storage);
    }
    switch (v->storage) {
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return v->bytes;
    case SQLITE_INTEGER:
        return std::to_string(v->integer);
    case SQLITE_FLOAT:
        return ShortestDouble(v->real);
    default:
        return std::string();
    }
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    std::lock_guard lock(mMutex);
    const Value* v = Find(key);
    if (!v || v->kindCode != static_cast<int>(Kind::Integer)) return defaultValue;
    // SetLong stores under the same kind, so a larger number can turn up here. 3000000000 exceeds
    // 2147483647 and gives the default with a warning, not a wrapped negative.
    if (v->integer < std::numeric_limits<int32_t>::min() ||
        v->integer > std::numeric_limits<int32_t>::max()) {
        Log::Warning("PlayerPrefs: \"" + std::string(key) + "\" holds " + std::to_string(v->integer) +
                     ", beyond a 32-bit integer; reading the default");
        return defaultValue;
    }
    return static_cast<int32_t>(v->integer);
}

int64_t PlayerPrefs::GetLong(std::string_view key, int64_t defaultValue) {
    std::lock_guard lock(mMutex);
    const Value* v = Find(key);
    if (!v || v->kindCode != static_cast<int>(Kind::Integer)) return defaultValue;
    return v->integer;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(mMutex);
    const Value* v = Find(key);
    if (!v || v->kindCode != static_cast<int>(Kind::Real)) return defaultValue;
    return static_cast<float>(GetDouble(key, defaultValue));
}

double PlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    std::lock_guard lock(mMutex);
    const Value* v = Find(key);
    if (!v || v->kindCode != static_cast<int>(Kind::Real)) return defaultValue;
    // The counterpart of SetDouble's NaN case: eight blob bytes are copied back bit for bit. A
    // blob of another size falls through to the number SQLite converted it to.
    if (v->storage == SQLITE_BLOB && v->bytes.size() == sizeof(double)) {
        double d;
        std::memcpy(&d, v->bytes.data(), sizeof d);
        return d;
    }
    return v->real;
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mMutex);
    Value v;
    v.kindCode = static_cast<int>(Kind::Text);
    v.storage = SQLITE_TEXT;
    // The data pointer of an empty view may be null, so an empty literal stands in for it.
    v.bytes.assign(value.data() ? value.data() : "", value.size());
    return Apply({Change::Set, std::string(key), std::move(v)});
}

// Stored like a long, so GetInt and GetLong can both read it.
bool PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    return SetLong(key, value);
}

bool PlayerPrefs::SetLong(std::string_view key, int64_t value) {
    std::lock_guard lock(mMutex);
    Value v;
    v.kindCode = static_cast<int>(Kind::Integer);
    v.storage = SQLITE_INTEGER;
    v.integer = value;
    return Apply({Change::Set, std::string(key), std::move(v)});
}

// A float widens to double exactly, so its bits come back from GetFloat.
bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return SetDouble(key, value);
}

bool PlayerPrefs::SetDouble(std::string_view key, double value) {
    std::lock_guard lock(mMutex);
    Value v;
    v.kindCode = static_cast<int>(Kind::Real);
    if (std::isnan(value)) {
        // SQLite turns a NaN REAL into NULL; keep its bits as a blob instead.
        v.storage = SQLITE_BLOB;
        v.bytes.assign(reinterpret_cast<const char*>(&value), sizeof value);
    } else {
        v.storage = SQLITE_FLOAT;
        v.real = value;
    }
    return Apply({Change::Set, std::string(key), std::move(v)});
}

// True for a key of any kind, so a getter for another kind may still return its default.
bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(mMutex);
    return Find(key) != nullptr;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(mMutex);
    // The deletion is queued even if the key is not in memory.
    return Apply({Change::Delete, std::string(key), {}});
}

bool PlayerPrefs::DeleteAll() {
    std::lock_guard lock(mMutex);
    return Apply({Change::DeleteAll, {}, {}});
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(mMutex);
    // Does not try to reopen a file, leaving that to Pump. Unlike Flush, it returns false in
    // Memory mode, because nothing was saved to a file.
    if (mMode != Mode::Writable) return false;
    return mQueue.empty() || Flush();
}

} // namespace tavrine
