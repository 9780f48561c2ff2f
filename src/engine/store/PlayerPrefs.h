#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace tavrine {

// The player's key-value store: one SQLite file in the data folder holding texts, integers and
// reals by key. Every value is held in memory as well, so reading never waits on the file.
//
// Writing: each change is committed in a WAL journal with synchronous FULL, so a write reported
// done is on the device and a crash or power loss mid-write leaves either the old or the new value.
// A frame never waits on the file for more than a few milliseconds: while another writer holds
// the file, or it cannot be written at all (read-only folder, full disk), changes wait in a queue,
// in order, and go to the file together in one transaction as soon as it takes them. A change still
// in the queue is not reported as saved. Reals keep their exact bits (NaN payloads and -0 included).
//
// Opening: a file that cannot be opened as a database (corrupt, not a database) is moved aside
// under a timestamped name and a fresh file is started. A file that can be read but not written
// (read-only folder or file, locked by another process, no room to start the journal) is read
// as it stands, so the player sees their progress, and writing is tried again every so often.
class PlayerPrefs {
public:
    // How long a write may wait for another writer before it is queued instead.
    static constexpr int kBusyTimeoutMs = 2;

    PlayerPrefs();
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // The store the game uses; until OpenDefault is called it lives in memory only.
    static PlayerPrefs& Default();
    // Opens <dataDir>/prefs.db (or any path) as the default store. False when it fell back.
    static bool OpenDefault(const std::filesystem::path& path);

    // Opens a database file, closing the current one. False when the file could not be used as it
    // is: started fresh (corrupt), read only (cannot be written now), or not read at all.
    bool Open(const std::filesystem::path& path);
    // Closes the file (writing what is queued if it can); the store then lives in memory only.
    void Close();
    // A file backs the store (perhaps only for reading for now).
    bool isOpen() const;
    // The file in use; empty while in memory.
    const std::filesystem::path& path() const { return mPath; }
    // Counts Open and Close calls: whatever was read from an earlier store is stale once it moves.
    // Moving a corrupt file aside mid-run and a file becoming writable keep the count: the values
    // held in memory are the player's, and they are written to the file.
    uint64_t generation() const { return mGeneration; }
    // Where the last corrupt file was moved; empty when none was.
    const std::filesystem::path& lastQuarantined() const { return mQuarantined; }

    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0);
    double GetDouble(std::string_view key, double defaultValue = 0);
    // The value under key in text form whatever kind it was stored as; none when absent. storedAs
    // names the kind when it was not stored as a text ("an integer", "a blob", ...), else is empty.
    std::optional<std::string> GetAsText(std::string_view key, std::string& storedAs);

    // Each returns true when the change is on the file (or the store lives in memory); false when
    // it waits in the queue (or failed, logged). Readers see the new value at once either way.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int32_t value);
    bool SetLong(std::string_view key, int64_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetDouble(std::string_view key, double value);

    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // True when every change has reached the file: false while in memory or while changes wait.
    bool Save();

    // Once a frame: writes what is queued when the file takes it, and now and then tries to open
    // a file that could not be written for writing again.
    void Pump();
    // Tries at once: opens the file for writing if it is not, then writes the queue. True when
    // nothing is left waiting.
    bool Flush();
    // Changes not yet on the file.
    size_t pendingWrites() const;
    // A file backs the store but changes cannot reach it for now (not merely a writer's moment).
    bool savingBlocked() const;

private:
    enum class Kind : int { Text = 0, Integer = 1, Real = 2 };
    enum class Mode { Memory, Writable, ReadOnly };
    struct Value {
        int kindCode = 0;  // the kind column as stored
        int storage = 0;   // SQLite's storage class of the value column
        std::string bytes; // text or blob
        int64_t integer = 0;
        double real = 0;
    };
    struct Change {
        enum { Set, Delete, DeleteAll } op;
        std::string key;
        Value value;
    };

    bool OpenFile(const std::filesystem::path& path, bool allowQuarantine);
    int OpenWritable(const std::filesystem::path& path, int busyMs, std::string& step);
    bool OpenReadOnly(const std::filesystem::path& path);
    bool LoadAll(sqlite3* db);
    void CloseDb();
    const Value* Find(std::string_view key) const;
    bool Apply(Change change);
    // Writes the queue in one transaction; the SQLite result.
    int WriteQueue();
    int WriteChange(const Change& c);
    // Writes every value held in memory to a fresh file.
    void WriteEverything();
    bool TryReopen(int busyMs);
    // A corrupt file found while writing: move it aside, start a fresh file and write everything.
    bool Recover(int rc);
    std::filesystem::path Quarantine(const std::filesystem::path& path);
    void LogSqlError(std::string_view what, int rc);
    void NoteBlocked(bool blocked, std::string_view why);

    mutable std::recursive_mutex mMutex;
    sqlite3* mDb = nullptr;
    Mode mMode = Mode::Memory;
    std::map<std::string, Value, std::less<>> mValues;
    std::deque<Change> mQueue;
    std::filesystem::path mPath;
    std::filesystem::path mQuarantined;
    uint64_t mGeneration = 0;
    uint64_t mPumps = 0;
    // Flushes that found the file taken since the queue was last empty.
    int mBusyFlushes = 0;
    bool mBlocked = false; // logged once per spell
    // The file exists but nothing could be read from it: once it opens, its values win.
    bool mUnread = false;
};

} // namespace tavrine
