/*
 * Walks a record text with a single cursor, mPos, and rebuilds the JSON that is still readable.
 * Parse enters the outer object; Object and Array call Value for each member or element, and Value
 * calls back into them or hands one token to the strict parser. A token that fails there is noted
 * and passed over, since its end is known and the walk can go on behind it. A fault in the
 * structure sets mBroken, on which each open level stops and returns.
 */
#include "data/records/RecordSalvage.h"

namespace tavrine {

namespace {

std::string Join(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "." + name;
}

std::string Excerpt(std::string_view token) {
    constexpr size_t kMax = 40;
    std::string s(token.substr(0, kMax));
    if (token.size() > kMax) s += "...";
    return s;
}

// A single token read by the strict parser: a string, a number in double range, true, false, null.
std::optional<RecordJson> ParseToken(std::string_view token) {
    // Exceptions are off, so a fault comes back as a discarded value, which is distinct from a
    // stored null, a valid result.
    RecordJson j = RecordJson::parse(token, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

} // namespace

std::optional<RecordJson> RecordSalvage::Parse(std::string_view text, std::vector<std::string>& problems) {
    RecordSalvage s(text, problems);
    s.SkipSpace();
    if (s.mPos >= text.size() || text[s.mPos] != '{') return std::nullopt;
    RecordJson j = s.Object("");
    if (!s.mBroken) {
        s.SkipSpace();
        if (s.mPos < text.size()) problems.push_back("text follows the record's end");
    }
    return j;
}

void RecordSalvage::SkipSpace() {
    while (mPos < mText.size() &&
           (mText[mPos] == ' ' || mText[mPos] == '\t' || mText[mPos] == '\n' || mText[mPos] == '\r'))
        ++mPos;
}

bool RecordSalvage::At(char c) {
    SkipSpace();
    if (mPos < mText.size() && mText[mPos] == c) {
        ++mPos;
        return true;
    }
    return false;
}

// Only the first break is noted, with the path of the level that met it.
void RecordSalvage::Break(const std::string& path) {
    if (mBroken) return;
    mBroken = true;
    std::string where = path.empty() ? "the record" : "\"" + path + "\"";
    mProblems.push_back("the text breaks off in " + where + " at byte " + std::to_string(mPos) +
                        "; nothing after it is read");
}

std::string_view RecordSalvage::StringToken() {
    size_t start = mPos;
    for (size_t i = mPos + 1; i < mText.size(); ++i) {
        // Steps over the escaped character, so an escaped quote does not end the string.
        if (mText[i] == '\\') {
            ++i;
        } else if (mText[i] == '"') {
            mPos = i + 1;
            return mText.substr(start, mPos - start);
        }
    }
    mPos = mText.size();
    return {};
}

// Stops before the delimiter, which the caller still has to read. A delimiter right at the start
// gives an empty token, so Value reports [1,] as a break.
std::string_view RecordSalvage::ScalarToken() {
    size_t start = mPos;
    while (mPos < mText.size()) {
        char c = mText[mPos];
        if (c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r')
            return mText.substr(start, mPos - start);
        ++mPos;
    }
    // Cut off inside the token: "4" may have been "42".
    return {};
}

RecordJson RecordSalvage::Object(const std::string& path) {
    RecordJson object = RecordJson::object();
    ++mPos; // the '{'
    if (At('}')) return object;
    while (!mBroken) {
        SkipSpace();
        if (mPos >= mText.size() || mText[mPos] != '"') {
            Break(path);
            break;
        }
        std::string_view rawName = StringToken();
        if (rawName.empty() || !At(':')) {
            Break(path);
            break;
        }
        std::optional<RecordJson> name = ParseToken(rawName);
        std::string shown = name ? name->get<std::string>() : Excerpt(rawName);
        std::string memberPath = Join(path, shown);
        // The value is read even when its name is unreadable, because the cursor has to get past
        // it to reach the next member.
        std::optional<RecordJson> value = Value(memberPath);
        if (!name) {
            mProblems.push_back("the member name " + shown + " cannot be read");
        } else if (value) {
            // A name stored twice keeps its last readable value.
            object[name->get<std::string>()] = std::move(*value);
        }
        if (mBroken) break;
        if (At(',')) continue;
        if (!At('}')) Break(path);
        break;
    }
    return object;
}

std::optional<RecordJson> RecordSalvage::Array(const std::string& path) {
    RecordJson array = RecordJson::array();
    // A bad element does not stop the loop: the rest is still walked, so that later faults are
    // noted and the cursor ends behind the array.
    bool whole = true;
    ++mPos; // the '['
    if (At(']')) return array;
    while (!mBroken) {
        std::optional<RecordJson> e = Value(path + "[" + std::to_string(array.size()) + "]");
        if (e)
            array.push_back(std::move(*e));
        else
            whole = false;
        if (mBroken) break;
        if (At(',')) continue;
        if (!At(']')) Break(path);
        break;
    }
    // An array with a hole would shift every later element onto the wrong id.
    if (!whole || mBroken) return std::nullopt;
    return array;
}

std::optional<RecordJson> RecordSalvage::Value(const std::string& path) {
    SkipSpace();
    if (mPos >= mText.size()) {
        Break(path);
        return std::nullopt;
    }
    char c = mText[mPos];
    if (c == '{') {
        RecordJson nested = Object(path);
        // A cut-off object keeps what it had: its members were each read whole.
        return nested;
    }
    if (c == '[') return Array(path);
    // Both tokenizers return an empty view when the text is cut off; a stored empty string still
    // yields its two quotes, so it is not mistaken for that.
    std::string_view token = c == '"' ? StringToken() : ScalarToken();
    if (token.empty()) {
        Break(path);
        return std::nullopt;
    }
    std::optional<RecordJson> value = ParseToken(token);
    if (!value) mProblems.push_back("\"" + path + "\" cannot be read (" + Excerpt(token) + ")");
    return value;
}

} // namespace tavrine
