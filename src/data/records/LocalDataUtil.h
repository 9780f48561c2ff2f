#pragma once

#include "data/records/RecordJson.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavrine {

// Writes and reads one record's JSON text in the player's store.
//
// Reading never loses what the player had: a text that is not JSON (or not a JSON object), or
// members that cannot be read (wrong type, beyond range, damaged), give the record's defaults for
// what could not be read and keep every member that can be, an error in
// the log, and the stored text kept under "<key>.corrupt" (a later, different one under
// "<key>.corrupt.<ticks>") before the next save overwrites the key.
class LocalDataUtil {
public:
    // A record type T offers: a default constructor with its defaults, void Write(RecordJson&) const
    // and void Read(RecordReader&).
    template <typename T> static bool Save(std::string_view key, const T& data) {
        RecordJson j = RecordJson::object();
        data.Write(j);
        return SaveText(key, Dump(j));
    }

    // None when the key is absent, its text is empty or "null", or it could not be read at all.
    template <typename T> static std::optional<T> Load(std::string_view key) {
        std::vector<std::string> problems;
        std::optional<RecordJson> object = LoadObject(key, problems);
        if (!object) return std::nullopt;
        T data;
        RecordReader reader(*object);
        data.Read(reader);
        problems.insert(problems.end(), reader.errors().begin(), reader.errors().end());
        if (!problems.empty()) KeepUnreadable(key, problems);
        return data;
    }

    static std::string Dump(const RecordJson& j);
    // Writes the text; false while it waits for the file (or the store refused it): not yet saved.
    static bool SaveText(std::string_view key, const std::string& text);
    // The stored object, or none (logging and keeping the text when it is not an object at all).
    // A damaged object gives the members that can be read, and the others go into problems.
    static std::optional<RecordJson> LoadObject(std::string_view key, std::vector<std::string>& problems);
    // Keeps the text under the key aside and logs what could not be read.
    static void KeepUnreadable(std::string_view key, const std::vector<std::string>& problems);
    static std::string BackupKey(std::string_view key) { return std::string(key) + ".corrupt"; }
};

} // namespace tavrine
