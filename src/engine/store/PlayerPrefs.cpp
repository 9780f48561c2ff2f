#include "engine/store/PlayerPrefs.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace tavrine {

namespace {

constexpr int kBusyTimeoutMs = 1000;

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// An empty view may carry no pointer at all, which SQLite would bind as NULL rather than "".
const char* KeyText(std::string_view s) {
    return s.data() ? s.data() : "";
}

bool IsLock(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string TimestampSuffix() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

} // namespace

struct PlayerPrefs::Value {
    Kind kind = Kind::Text;
    std::string text;
    int64_t integer = 0;
    double real = 0;
};

PlayerPrefs::PlayerPrefs() {
    OpenMemory();
}

PlayerPrefs::~PlayerPrefs() {
    Finalize();
    if (mDb) sqlite3_close(mDb);
}

PlayerPrefs& PlayerPrefs::Default() {
    static PlayerPrefs sDefault;
    return sDefault;
}

bool PlayerPrefs::OpenDefault(const std::filesystem::path& path) {
    return Default().Open(path);
}

bool PlayerPrefs::Open(const std::filesystem::path& path) {
    std::lock_guard lock(mMutex);
    mQuarantined.clear();
    ++mGeneration;
    return OpenFile(path, true);
}

void PlayerPrefs::Close() {
    std::lock_guard lock(mMutex);
    ++mGeneration;
    OpenMemory();
}

bool PlayerPrefs::isOpen() const {
    return !mPath.empty();
}

void PlayerPrefs::Finalize() {
    sqlite3_finalize(mSelect);
    sqlite3_finalize(mUpsert);
    sqlite3_finalize(mDelete);
    mSelect = mUpsert = mDelete = nullptr;
}

void PlayerPrefs::LogSqlError(std::string_view what, int rc) {
    std::string msg = "PlayerPrefs: " + std::string(what) + " failed: " + sqlite3_errstr(rc);
    if (mDb && sqlite3_errmsg(mDb)) msg += std::string(" (") + sqlite3_errmsg(mDb) + ")";
    if (!mPath.empty()) msg += " [" + mPath.string() + "]";
    Log::Error(msg);
}

bool PlayerPrefs::Exec(const char* sql) {
    return sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PlayerPrefs::OpenMemory() {
    Finalize();
    if (mDb) sqlite3_close(mDb);
    mDb = nullptr;
    mPath.clear();
    if (sqlite3_open(":memory:", &mDb) != SQLITE_OK) {
        Log::Error("PlayerPrefs: cannot open an in-memory store");
        return false;
    }
    return Prepare();
}

bool PlayerPrefs::Prepare() {
    // No declared type on value: SQLite then keeps a REAL as the 8-byte double it was given.
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "value) WITHOUT ROWID"))
        return false;
    return sqlite3_prepare_v2(mDb, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &mSelect, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(mDb, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                              &mUpsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(mDb, "DELETE FROM prefs WHERE key = ?1", -1, &mDelete, nullptr) == SQLITE_OK;
}

bool PlayerPrefs::OpenFile(const std::filesystem::path& path, bool allowQuarantine) {
    Finalize();
    if (mDb) sqlite3_close(mDb);
    mDb = nullptr;
    mPath = path;

    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    int rc =
        sqlite3_open_v2(path.string().c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string step = "open";
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(mDb, kBusyTimeoutMs);
        sqlite3_extended_result_codes(mDb, 1);
        // Reading the schema is the first real access to the file: a non-database fails here.
        sqlite3_stmt* stmt = nullptr;
        step = "journal setup";
        rc = sqlite3_prepare_v2(mDb, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                const unsigned char* mode = sqlite3_column_text(stmt, 0);
                rc = (mode && std::strcmp(reinterpret_cast<const char*>(mode), "wal") == 0) ? SQLITE_OK
                                                                                            : SQLITE_BUSY;
            }
        }
        sqlite3_finalize(stmt);
        if (rc == SQLITE_OK) {
            step = "synchronous setup";
            rc = sqlite3_exec(mDb, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK) {
            step = "integrity check";
            stmt = nullptr;
            rc = sqlite3_prepare_v2(mDb, "PRAGMA quick_check", -1, &stmt, nullptr);
            if (rc == SQLITE_OK) {
                rc = sqlite3_step(stmt);
                if (rc == SQLITE_ROW) {
                    const unsigned char* verdict = sqlite3_column_text(stmt, 0);
                    rc = (verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0)
                             ? SQLITE_OK
                             : SQLITE_CORRUPT;
                }
            }
            sqlite3_finalize(stmt);
        }
        if (rc == SQLITE_OK) {
            step = "schema";
            rc = Prepare() ? SQLITE_OK : sqlite3_extended_errcode(mDb);
        }
    }
    if (rc == SQLITE_OK) return true;

    LogSqlError(step, rc);
    Finalize();
    sqlite3_close(mDb);
    mDb = nullptr;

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
    if (IsLock(rc)) {
        Log::Error("PlayerPrefs: " + path.string() +
                   " is locked by another process; this run keeps its values in memory and saves nothing");
    } else {
        Log::Error("PlayerPrefs: cannot use " + path.string() + "; this run keeps its values in memory");
    }
    OpenMemory();
    return false;
}

std::filesystem::path PlayerPrefs::Quarantine(const std::filesystem::path& path) {
    std::string base = path.string() + ".corrupt-" + TimestampSuffix();
    std::string target = base;
    std::error_code ec;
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
        if (std::filesystem::exists(sidePath, ec)) std::filesystem::rename(sidePath, target + side, ec);
    }
    return target;
}

bool PlayerPrefs::Recover(int rc, std::string_view during) {
    if (mPath.empty() || mRecovering || !IsCorruption(rc)) return false;
    mRecovering = true;
    std::filesystem::path path = mPath;
    Log::Error("PlayerPrefs: the store became unreadable during " + std::string(during) + "; starting fresh");
    Finalize();
    sqlite3_close(mDb);
    mDb = nullptr;
    std::filesystem::path aside = Quarantine(path);
    if (!aside.empty()) {
        mQuarantined = aside;
        OpenFile(path, false);
    } else {
        OpenMemory();
    }
    mRecovering = false;
    return true;
}

std::optional<PlayerPrefs::Value> PlayerPrefs::Read(std::string_view key) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_reset(mSelect);
        sqlite3_bind_text(mSelect, 1, KeyText(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(mSelect);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(mSelect);
            return std::nullopt;
        }
        if (rc == SQLITE_ROW) {
            Value v;
            v.kind = static_cast<Kind>(sqlite3_column_int(mSelect, 0));
            int type = sqlite3_column_type(mSelect, 1);
            if (v.kind == Kind::Text) {
                const unsigned char* t = sqlite3_column_text(mSelect, 1);
                v.text.assign(t ? reinterpret_cast<const char*>(t) : "", sqlite3_column_bytes(mSelect, 1));
            } else if (v.kind == Kind::Integer) {
                v.integer = sqlite3_column_int64(mSelect, 1);
            } else if (type == SQLITE_BLOB && sqlite3_column_bytes(mSelect, 1) == sizeof(double)) {
                std::memcpy(&v.real, sqlite3_column_blob(mSelect, 1), sizeof(double));
            } else {
                v.real = sqlite3_column_double(mSelect, 1);
            }
            sqlite3_reset(mSelect);
            return v;
        }
        sqlite3_reset(mSelect);
        LogSqlError("read of \"" + std::string(key) + "\"", rc);
        if (!Recover(rc, "a read")) return std::nullopt;
    }
    return std::nullopt;
}

bool PlayerPrefs::Write(std::string_view key, Kind kind, const void* text, int64_t integer, double real) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_reset(mUpsert);
        sqlite3_bind_text(mUpsert, 1, KeyText(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(mUpsert, 2, static_cast<int>(kind));
        if (kind == Kind::Text) {
            auto* s = static_cast<const std::string_view*>(text);
            sqlite3_bind_text(mUpsert, 3, KeyText(*s), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        } else if (kind == Kind::Integer) {
            sqlite3_bind_int64(mUpsert, 3, integer);
        } else if (std::isnan(real)) {
            // SQLite turns a NaN REAL into NULL; keep its bits as a blob instead.
            sqlite3_bind_blob(mUpsert, 3, &real, sizeof real, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_double(mUpsert, 3, real);
        }
        int rc = sqlite3_step(mUpsert);
        sqlite3_reset(mUpsert);
        if (rc == SQLITE_DONE) return true;
        LogSqlError("write of \"" + std::string(key) + "\"", rc);
        if (!Recover(rc, "a write")) return false;
    }
    return false;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(mMutex);
    auto v = Read(key);
    if (!v || v->kind != Kind::Text) return std::string(defaultValue);
    return v->text;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    std::lock_guard lock(mMutex);
    auto v = Read(key);
    if (!v || v->kind != Kind::Integer) return defaultValue;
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
    auto v = Read(key);
    if (!v || v->kind != Kind::Integer) return defaultValue;
    return v->integer;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(mMutex);
    auto v = Read(key);
    if (!v || v->kind != Kind::Real) return defaultValue;
    return static_cast<float>(v->real);
}

double PlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    std::lock_guard lock(mMutex);
    auto v = Read(key);
    if (!v || v->kind != Kind::Real) return defaultValue;
    return v->real;
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mMutex);
    return Write(key, Kind::Text, &value, 0, 0);
}

bool PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    return SetLong(key, value);
}

bool PlayerPrefs::SetLong(std::string_view key, int64_t value) {
    std::lock_guard lock(mMutex);
    return Write(key, Kind::Integer, nullptr, value, 0);
}

// A float widens to double exactly, so its bits come back from GetFloat.
bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return SetDouble(key, value);
}

bool PlayerPrefs::SetDouble(std::string_view key, double value) {
    std::lock_guard lock(mMutex);
    return Write(key, Kind::Real, nullptr, 0, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(mMutex);
    return Read(key).has_value();
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(mMutex);
    sqlite3_reset(mDelete);
    sqlite3_bind_text(mDelete, 1, KeyText(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(mDelete);
    sqlite3_reset(mDelete);
    if (rc == SQLITE_DONE) return true;
    LogSqlError("delete of \"" + std::string(key) + "\"", rc);
    return false;
}

bool PlayerPrefs::DeleteAll() {
    std::lock_guard lock(mMutex);
    int rc = sqlite3_exec(mDb, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    LogSqlError("delete of every key", rc);
    return false;
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(mMutex);
    return isOpen();
}

} // namespace tavrine
