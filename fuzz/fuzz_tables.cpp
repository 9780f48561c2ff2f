// Fuzz target for everything that reads table data: the first byte picks what the rest is fed to.
//   0..23   the decrypted stream of table n (reader, file layout and column mapping)
//   24      a whole encrypted file through the collection's Load (decryption included)
//   25      a composite format text with three arguments
//   26      a range text
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "tables/StringFormat.h"
#include "tables/TRange.h"
#include "tables/TableGameWave.h"
#include "tables/TableRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        tavrine::Log::SetSink([](tavrine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    uint8_t mode = data[0];
    std::span<const uint8_t> rest(data + 1, size - 1);
    std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    const auto& tables = tavrine::TableRegistry::All();
    if (mode < tables.size()) {
        nlohmann::ordered_json doc;
        std::string error;
        if (tables[mode].decode(rest, doc, error)) {
            // What decodes must encode again and read back the same.
            std::vector<uint8_t> plain;
            if (!tables[mode].encode(doc, plain, error)) {
                std::fprintf(stderr, "decoded rows do not encode: %s\n", error.c_str());
                __builtin_trap();
            }
            nlohmann::ordered_json again;
            if (!tables[mode].decode(plain, again, error) || again != doc) {
                std::fprintf(stderr, "round trip differs:\n%s\n%s\n", doc.dump().c_str(),
                             again.dump().c_str());
                __builtin_trap();
            }
        }
    } else if (mode == 24) {
        if (tavrine::TableGameWaveCollection::Load(rest)) {
            for (const auto& row : tavrine::TableGameWave::GetAll())
                (void)row.virusHp().size();
            tavrine::TableGameWaveCollection::ResetForTests();
        }
    } else if (mode == 25) {
        (void)tavrine::StringFormat(text, 1, "two", 3.5f);
    } else if (mode == 26) {
        (void)tavrine::TRange::TryParse(text);
        (void)tavrine::TRangeInt::TryParse(text);
    }
    return 0;
}
