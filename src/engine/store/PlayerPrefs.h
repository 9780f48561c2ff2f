#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tavrine {

// The player's key-value store: one SQLite file in the data folder holding texts, integers and
// reals by key. Every Set is its own committed transaction in a WAL journal with synchronous FULL,
// so a value is on the device when Set returns and a crash or power loss mid-write leaves either
// the old or the new value. Reals keep their exact bits (NaN payloads and -0 included).
//
// A file that cannot be opened as a database (corrupt, not a database) is moved aside under a
// timestamped name and a fresh file is started; a file held locked by another process is left
// alone and this run keeps its values in memory. Either way the error is logged and the game runs.
class PlayerPrefs {
public:
    PlayerPrefs();
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // The store the game uses; until OpenDefault is called it lives in memory only.
    static PlayerPrefs& Default();
    // Opens <dataDir>/prefs.db (or any path) as the default store. False when it fell back.
    static bool OpenDefault(const std::filesystem::path& path);

    // Opens a database file, closing the current one. False when the file could not be used and
    // the store fell back to a fresh file (corrupt) or to memory (locked, unwritable).
    bool Open(const std::filesystem::path& path);
    // Closes the file; the store then holds its values in memory only.
    void Close();
    bool isOpen() const;
    // The file in use; empty while in memory.
    const std::filesystem::path& path() const { return mPath; }
    // Counts Open and Close calls: whatever was read from an earlier store is stale once it moves.
    // Moving a corrupt file aside mid-run keeps the count, so values held in memory get written
    // to the fresh file rather than being replaced by its emptiness.
    uint64_t generation() const { return mGeneration; }
    // Where the last corrupt file was moved; empty when none was.
    const std::filesystem::path& lastQuarantined() const { return mQuarantined; }

    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0);
    double GetDouble(std::string_view key, double defaultValue = 0);

    // Each returns false when the write failed (logged); the old value then stays.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int32_t value);
    bool SetLong(std::string_view key, int64_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetDouble(std::string_view key, double value);

    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Nothing is ever pending (every Set has committed when it returns), so this only reports
    // whether values reach a file: false while the store runs in memory.
    bool Save();

private:
    enum class Kind : int { Text = 0, Integer = 1, Real = 2 };
    struct Value;

    bool OpenFile(const std::filesystem::path& path, bool allowQuarantine);
    bool OpenMemory();
    bool Prepare();
    void Finalize();
    std::optional<Value> Read(std::string_view key);
    bool Write(std::string_view key, Kind kind, const void* data, int64_t integer, double real);
    bool Exec(const char* sql);
    // A corrupt file found after open: move it aside and start a fresh file. Records live in
    // memory and are written again by their next save.
    bool Recover(int rc, std::string_view during);
    std::filesystem::path Quarantine(const std::filesystem::path& path);
    void LogSqlError(std::string_view what, int rc);

    std::recursive_mutex mMutex;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mSelect = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    std::filesystem::path mPath;
    std::filesystem::path mQuarantined;
    bool mRecovering = false;
    uint64_t mGeneration = 0;
};

} // namespace tavrine
