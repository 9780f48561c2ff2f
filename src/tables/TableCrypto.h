#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

// The table files are AES-128-CBC with PKCS#7 padding. The key is folded from one pass phrase shared by
// every table, the IV from the table's row class name, so equal contents under two names differ.
class TableCrypto {
public:
    // UTF-8 bytes of `text` XORed into 16 zero bytes, byte i at position i mod 16.
    static std::array<uint8_t, 16> AesKey(std::string_view text);

    // The pass phrase the game was built with.
    static std::string_view BuiltInPassPhrase();
    // For the tools: the environment's TAVRINE_TABLE_KEY when set, else the built-in one.
    static std::string ToolPassPhrase();

    // None when the padding check fails (wrong key or IV, or damaged bytes) or the length is no
    // multiple of the block size.
    static std::optional<std::vector<uint8_t>>
    AesDecrypt(std::span<const uint8_t> bytes, std::string_view passPhrase, std::string_view tableName);
    static std::vector<uint8_t> AesEncrypt(std::span<const uint8_t> plain, std::string_view passPhrase,
                                           std::string_view tableName);
};

} // namespace tavrine
