#include "data/records/LocalDataUtil.h"

#include "data/GameClock.h"
#include "data/records/RecordSalvage.h"
#include "engine/core/CharConv.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <charconv>
#include <cmath>

namespace tavrine {

namespace {

// prefix + "name" in quotes.
std::string Quoted(std::string_view prefix, std::string_view name) {
    std::string s(prefix);
    s += '"';
    s.append(name);
    s += '"';
    return s;
}

// Returns the key the text was kept under.
std::string KeepText(std::string_view key, const std::string& text) {
    PlayerPrefs& prefs = PlayerPrefs::Default();
    std::string backup = LocalDataUtil::BackupKey(key);
    if (prefs.HasKey(backup)) {
        // The same unreadable text is found again on every start until the record is saved.
        if (prefs.GetString(backup) == text) return backup;
        backup += '.';
        backup += std::to_string(GameClock::NowTicks());
    }
    if (!prefs.SetString(backup, text)) return "(nowhere: the store refused the backup)";
    return backup;
}

} // namespace

namespace {

// Reals always carry a decimal point and never an exponent ("0.0", "12345678.0", "0.000001"), in
// the shortest digits that read back as the same float.
void AppendReal(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[128];
    auto [end, ec] = CharConv::ToChars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string_view text(buf, ec == std::errc() ? static_cast<size_t>(end - buf) : 0);
    out += text.empty() ? "0" : text;
    if (text.find('.') == std::string_view::npos) out += ".0";
}

void AppendJson(std::string& out, const RecordJson& j) {
    switch (j.type()) {
    case RecordJson::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ',';
            first = false;
            AppendJson(out, RecordJson(it.key()));
            out += ':';
            AppendJson(out, it.value());
        }
        out += '}';
        break;
    }
    case RecordJson::value_t::array: {
        out += '[';
        for (size_t i = 0; i < j.size(); ++i) {
            if (i) out += ',';
            AppendJson(out, j[i]);
        }
        out += ']';
        break;
    }
    case RecordJson::value_t::number_float:
        AppendReal(out, j.get<float>());
        break;
    default:
        // Texts from an old file may hold broken UTF-8; write them rather than fail the save.
        out += j.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    }
}

} // namespace

std::string LocalDataUtil::Dump(const RecordJson& j) {
    std::string out;
    out.reserve(256);
    AppendJson(out, j);
    return out;
}

bool LocalDataUtil::SaveText(std::string_view key, const std::string& text) {
    PlayerPrefs& prefs = PlayerPrefs::Default();
    // False while the change waits for the file (the store logs why, once): not yet saved.
    return prefs.SetString(key, text);
}

std::optional<RecordJson> LocalDataUtil::LoadObject(std::string_view key,
                                                    std::vector<std::string>& problems) {
    PlayerPrefs& prefs = PlayerPrefs::Default();
    std::string storedAs;
    std::string text = prefs.GetAsText(key, storedAs).value_or("");
    if (!storedAs.empty()) {
        // Not how a record is saved, but the text may still be the record: read what can be read.
        std::string kept = KeepText(key, text);
        Log::Error(Quoted("The saved record ", key) + " is stored as " + storedAs +
                   ", not as a text; it is read as text where it can be. " +
                   Quoted("The stored value is kept under ", kept));
    }
    if (text.empty()) return std::nullopt;
    RecordJson j = RecordJson::parse(text, nullptr, false);
    if (j.is_null()) return std::nullopt;
    if (j.is_discarded()) {
        if (std::optional<RecordJson> salvaged = RecordSalvage::Parse(text, problems)) return salvaged;
    }
    if (j.is_discarded() || !j.is_object()) {
        std::string kept = KeepText(key, text);
        Log::Error(Quoted("The saved record ", key) + " is not a JSON object; it loads with defaults. " +
                   Quoted("The stored text is kept under ", kept));
        return std::nullopt;
    }
    return j;
}

void LocalDataUtil::KeepUnreadable(std::string_view key, const std::vector<std::string>& problems) {
    std::string storedAs;
    std::string text = PlayerPrefs::Default().GetAsText(key, storedAs).value_or("");
    std::string kept = KeepText(key, text);
    std::string what;
    for (const auto& p : problems) {
        if (!what.empty()) what += "; ";
        what += p;
    }
    Log::Error(Quoted("The saved record ", key) + " has members that cannot be read (" + what +
               "); they load with defaults. " + Quoted("The stored text is kept under ", kept));
}

} // namespace tavrine
