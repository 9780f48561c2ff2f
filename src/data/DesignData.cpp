/*
 * Looks up a row in the constants table or the language table and gives callers something to work
 * with when it is missing: a null pointer from ConstRow, or the bracketed key from Localised.
 */
#include "data/DesignData.h"

#include "data/records/GameLocalData.h"
#include "engine/core/Log.h"
#include "tables/TableConst.h"
#include "tables/TableLanguage.h"

#include <vector>

namespace tavrine {

const TableConst* ConstRow() {
    const std::string& group = GameLocalData::Instance().lastConstGroup;
    const TableConst* row = TableConst::Get(group);
    // One flag serves every group and is not reset, so after the first missing row a different
    // missing group passes without a log line.
    static bool sReported = false;
    if (!row && !sReported) {
        sReported = true;
        Log::Error("The constants table has no row \"" + group + "\"; rules that need constants are skipped");
    }
    return row;
}

std::string Localised(std::string_view key, std::initializer_list<std::string_view> args) {
    const TableLanguage* row = TableLanguage::Get(std::string(key));
    if (!row) {
        std::string missing(1, '[');
        missing.append(key);
        missing += ']';
        return missing;
    }
    const std::string& text = row->en();
    // Without arguments the text goes out unscanned, so its braces stay as written.
    if (args.size() == 0) return text;
    std::vector<std::string_view> list(args);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            // "{}" and an unclosed "{" are ordinary text and are copied as they stand.
            if (close != std::string::npos && close > i + 1) {
                bool digits = true;
                size_t n = 0;
                for (size_t j = i + 1; j < close; ++j) {
                    if (text[j] < '0' || text[j] > '9')
                        digits = false;
                    else
                        n = n * 10 + static_cast<size_t>(text[j] - '0');
                }
                // With the arguments "a" and "b", "{1}-{0}" becomes "b-a", while "{2}" has no
                // argument and stays. Inserted text is not scanned again.
                if (digits && n < list.size()) {
                    out.append(list[n]);
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace tavrine
