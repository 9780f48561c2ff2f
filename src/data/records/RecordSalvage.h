#pragma once

#include "data/records/RecordJson.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

// Reads a damaged record text member by member. A strict JSON parse stops at the first fault (a
// number beyond range, a bare NaN, a lone surrogate escape, a cut-off end), which would cost the
// player every member; this keeps each member that reads on its own and names the ones that do not.
class RecordSalvage {
public:
    // The members that could be read, or none when the text is not an object at all. Each member
    // left out, and the point where a broken text stops making sense, goes into problems.
    static std::optional<RecordJson> Parse(std::string_view text, std::vector<std::string>& problems);

private:
    RecordSalvage(std::string_view text, std::vector<std::string>& problems)
        : mText(text), mProblems(problems) {}

    RecordJson Object(const std::string& path);
    std::optional<RecordJson> Value(const std::string& path);
    std::optional<RecordJson> Array(const std::string& path);
    // The raw token of a string or a scalar, or empty when the text ends inside it.
    std::string_view StringToken();
    std::string_view ScalarToken();
    void SkipSpace();
    bool At(char c);
    void Break(const std::string& path);

    std::string_view mText;
    size_t mPos = 0;
    bool mBroken = false; // the structure itself is damaged: nothing after this point is trusted
    std::vector<std::string>& mProblems;
};

} // namespace tavrine
