/*
 * Encrypts and decrypts whole table files in memory with OpenSSL's EVP interface. Both directions
 * go through Run, which folds the pass phrase into the key and the table name into the IV, so a
 * file opens only with the same pair it was written with. No state is kept between calls.
 */
#include "tables/TableCrypto.h"

#include <cstdlib>
#include <memory>

#include <openssl/evp.h>

namespace tavrine {

namespace {
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Returns none on the first OpenSSL call that fails; the smart pointer frees the context on every
// way out.
std::optional<std::vector<uint8_t>> Run(bool encrypt, std::span<const uint8_t> input,
                                        std::string_view passPhrase, std::string_view tableName) {
    auto key = TableCrypto::AesKey(passPhrase);
    auto iv = TableCrypto::AesKey(tableName);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes when encrypting: 16 bytes of input give 32 of output, which the
    // extra block has room for.
    std::vector<uint8_t> out(input.size() + 16);
    int written = 0;
    int total = 0;
    // EVP takes int lengths; table files are far below that, but never hand it a wrapped size.
    if (input.size() > static_cast<size_t>(INT32_MAX - 32)) return std::nullopt;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    total = written;
    // Final writes the last block behind what Update produced. When decrypting, this is where the
    // padding is checked, so a wrong key usually shows up here and not earlier.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) return std::nullopt;
    total += written;
    // Cuts the buffer to the bytes really produced, which drops the padding after a decryption.
    out.resize(static_cast<size_t>(total));
    return out;
}
} // namespace

// Text longer than 16 bytes wraps around: byte 16 is XORed onto byte 0. Shorter text leaves the
// remaining positions at zero.
std::array<uint8_t, 16> TableCrypto::AesKey(std::string_view text) {
    std::array<uint8_t, 16> key{};
    for (size_t i = 0; i < text.size(); ++i)
        key[i % 16] ^= static_cast<uint8_t>(text[i]);
    return key;
}

std::string_view TableCrypto::BuiltInPassPhrase() {
    return TAVRINE_TABLE_KEY;
}

// A variable that is set but empty counts as not set.
std::string TableCrypto::ToolPassPhrase() {
    const char* env = std::getenv("TAVRINE_TABLE_KEY");
    if (env && *env) return env;
    return std::string(BuiltInPassPhrase());
}

// Padded output is at least one full block long, so empty input is refused before OpenSSL is
// called.
std::optional<std::vector<uint8_t>> TableCrypto::AesDecrypt(std::span<const uint8_t> bytes,
                                                            std::string_view passPhrase,
                                                            std::string_view tableName) {
    if (bytes.empty() || bytes.size() % 16 != 0) return std::nullopt;
    return Run(false, bytes, passPhrase, tableName);
}

// Failure is reported as an empty vector. That is unambiguous, since even empty input encrypts to
// one block of padding.
std::vector<uint8_t> TableCrypto::AesEncrypt(std::span<const uint8_t> plain, std::string_view passPhrase,
                                             std::string_view tableName) {
    auto out = Run(true, plain, passPhrase, tableName);
    return out ? std::move(*out) : std::vector<uint8_t>{};
}

} // namespace tavrine
