#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tavrine {

// Every designer table by name, for the table tool, the loading state and tests.
struct TableEntry {
    std::string_view name;
    bool preloaded; // read during the loading state rather than on first use
    bool textKey;

    // Decrypted file bytes -> {"table": name, "rows": [...]}; false with `error` set.
    std::function<bool(std::span<const uint8_t> plain, nlohmann::ordered_json& doc, std::string& error)>
        decode;
    // {"table": name, "rows": [...]} -> decrypted file bytes; false with `error` naming row and column.
    std::function<bool(const nlohmann::ordered_json& doc, std::vector<uint8_t>& plain, std::string& error)>
        encode;
    // Collection::Load: decrypts and reads a table file and makes it the loaded table.
    std::function<bool(std::span<const uint8_t> bytes)> loadBytes;
    // Reads decrypted bytes into a collection and drops it; gives the row count, or none.
    std::function<std::optional<size_t>(std::span<const uint8_t> plain)> readPlain;
    // Loads the table if needed and gives its row count.
    std::function<size_t()> load;
    std::function<void()> resetForTests;
    // The serializable class declarations of the row and collection, for a cross-check with the
    // platform's own serializer.
    std::function<std::string()> csharpDeclaration;
};

class TableRegistry {
public:
    static const std::vector<TableEntry>& All();
    static const TableEntry* Find(std::string_view name);
    // Loads every preloaded table; gives how many are loaded afterwards.
    static int PreloadAll();
    // C# declarations of all tables and the range cells.
    static std::string CSharpDeclarations();
};

} // namespace tavrine
