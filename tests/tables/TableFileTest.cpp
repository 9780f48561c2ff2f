// Encryption, the file format and loading failures.
#include <algorithm>
#include <optional>

#include "TablesTestSupport.h"
#include "engine/resources/Resources.h"
#include "tables/TableBuffAutoGen.h"
#include "tables/TableConst.h"
#include "tables/TableGameLevel.h"
#include "tables/TableGameWave.h"
#include "tables/TableLanguage.h"
#include "tables/nrbf/NrbfReader.h"

namespace tavrine::test {
namespace {

TEST(tables_Crypto, KeyFoldsUtf8BytesIntoSixteenPositions) {
    struct Case {
        std::string text;
        std::array<uint8_t, 16> key;
    };
    std::array<uint8_t, 16> exact{};
    std::string sixteen = "ABCDEFGHIJKLMNOP";
    std::copy(sixteen.begin(), sixteen.end(), exact.begin());
    // "TableWeaponSpeedLevel" is 21 bytes: "Level" folds back onto positions 0 to 4.
    std::string name = "TableWeaponSpeedLevel";
    std::array<uint8_t, 16> folded{};
    for (size_t i = 0; i < 16; ++i)
        folded[i] = static_cast<uint8_t>(name[i]);
    for (size_t i = 16; i < 21; ++i)
        folded[i - 16] ^= static_cast<uint8_t>(name[i]);
    std::array<uint8_t, 16> shortKey{'a', 'b'};
    for (const Case& c : {Case{sixteen, exact}, Case{name, folded}, Case{"ab", shortKey}, Case{"", {}}})
        EXPECT_EQ(TableCrypto::AesKey(c.text), c.key) << c.text;
    EXPECT_EQ(TableCrypto::AesKey("TableWeaponSpeedLevel")[0], 'T' ^ 'L');
}

TEST(tables_Crypto, IvComesFromTheTableNameSoEqualContentsDiffer) {
    std::vector<uint8_t> plain(100, 7);
    auto a = TableCrypto::AesEncrypt(plain, "pass", "TableFirePower");
    auto b = TableCrypto::AesEncrypt(plain, "pass", "TableFireSpeed");
    ASSERT_EQ(a.size(), 112u); // PKCS#7 pads to the next block
    EXPECT_NE(a, b);
    EXPECT_EQ(TableCrypto::AesDecrypt(a, "pass", "TableFirePower"), plain);
    EXPECT_NE(TableCrypto::AesDecrypt(a, "pass", "TableFireSpeed"), std::optional(plain));
    EXPECT_FALSE(TableCrypto::AesDecrypt(std::vector<uint8_t>(15), "pass", "TableFirePower"));
}

class tables_Loading : public TablesTest {};

TEST_F(tables_Loading, BadFilesAreLoggedByTableAndLeaveItUnloaded) {
    Json doc = Fixture("TableGameWave");
    auto good = Encrypted("TableGameWave", doc);
    auto plain = Plain("TableGameWave", doc);
    auto flippedLast = good;
    flippedLast.back() ^= 0x5a;
    auto truncatedPlain = plain;
    truncatedPlain.resize(plain.size() / 2);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    std::vector<Case> cases = {
        {"wrong key", TableCrypto::AesEncrypt(plain, "NOT_THE_KEY", "TableGameWave"),
         "TableGameWave: decryption failed (wrong key or corrupt file)"},
        // CBC with another IV only garbles the first block, so the stream's header is what fails.
        {"another table's IV",
         TableCrypto::AesEncrypt(plain, TableCrypto::BuiltInPassPhrase(), "TableGameLevel"),
         "TableGameWave: "},
        {"flipped byte", flippedLast, "TableGameWave: decryption failed (wrong key or corrupt file)"},
        {"cut ciphertext", std::vector<uint8_t>(good.begin(), good.end() - 5),
         "TableGameWave: decryption failed (wrong key or corrupt file)"},
        {"truncated stream",
         TableCrypto::AesEncrypt(truncatedPlain, TableCrypto::BuiltInPassPhrase(), "TableGameWave"),
         "TableGameWave: truncated record at byte"},
        {"another table's rows", Encrypted("TableGameWave", doc), ""},
    };
    // The last case is valid for TableGameWave but not for TableGameLevel.
    cases.back().bytes = TableCrypto::AesEncrypt(plain, TableCrypto::BuiltInPassPhrase(), "TableGameLevel");
    for (const Case& c : cases) {
        LogCapture log;
        bool asLevel = c.message.empty();
        bool ok = asLevel ? TableGameLevelCollection::Load(c.bytes) : TableGameWaveCollection::Load(c.bytes);
        EXPECT_FALSE(ok) << c.what;
        ASSERT_EQ(log.errors.size(), 1u) << c.what;
        if (asLevel)
            EXPECT_EQ(log.errors[0],
                      "TableGameLevel: the root is a Tavrine.TableGameWaveCollection, expected "
                      "Tavrine.TableGameLevelCollection");
        else
            EXPECT_EQ(log.errors[0].rfind(c.message, 0), 0u) << c.what << ": " << log.errors[0];
        EXPECT_FALSE(TableGameWaveCollection::loaded());
        EXPECT_FALSE(TableGameLevelCollection::loaded());
    }
    EXPECT_TRUE(TableGameWaveCollection::Load(good));
    EXPECT_EQ(TableGameWave::GetAll().size(), 2u);
}

// A table that cannot be loaded is read by every frame of the game: it must be decrypted and
// reported once, not on every access, and stay empty rather than flicker in when the file changes.
TEST_F(tables_Loading, FailedTableIsReportedOnceAndStaysEmpty) {
    auto dir = std::filesystem::temp_directory_path() / "tables_loading_once";
    auto good = Encrypted("TableGameWave", Fixture("TableGameWave"));
    auto damaged = good;
    damaged.resize(damaged.size() - 5);
    auto write = [&](const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / "Tables/TableGameWave", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    struct Case {
        const char* what;
        std::optional<std::vector<uint8_t>> file;
        std::string error;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "TableGameWave: table file \"Tables/TableGameWave\" is missing"},
        {"damaged", damaged, "TableGameWave: decryption failed (wrong key or corrupt file)"},
    };
    auto oldRoot = Resources::root();
    for (const Case& c : cases) {
        ResetAll();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Tables");
        if (c.file) write(*c.file);
        Resources::SetRoot(dir);
        LogCapture log;
        for (int frame = 0; frame < 50; ++frame) {
            EXPECT_EQ(TableGameWave::Get(12), nullptr) << c.what;
            EXPECT_TRUE(TableGameWave::GetAll().empty()) << c.what;
        }
        write(good);
        EXPECT_EQ(TableGameWave::Get(12), nullptr) << c.what;
        EXPECT_EQ(log.errors, std::vector<std::string>{c.error}) << c.what;
        // Only a fresh start (or an explicit load) reads the file again.
        ResetAll();
        ASSERT_NE(TableGameWave::Get(12), nullptr) << c.what;
        EXPECT_EQ(TableGameWave::Get(12)->spawnCount(), -7);
    }
    Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

// Every prefix and every single-byte change of a real table must read cleanly or fail with a
// message; the sanitizer builds and the fuzz target take this further.
TEST(tables_Reader, DamagedStreamsNeverCrash) {
    auto plain = Plain("TableConst", Fixture("TableConst"));
    const TableEntry* table = TableRegistry::Find("TableConst");
    Json doc;
    std::string error;
    for (size_t n = 0; n < plain.size(); ++n) {
        std::vector<uint8_t> prefix(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(table->decode(prefix, doc, error)) << n;
        EXPECT_FALSE(error.empty());
    }
    for (size_t i = 0; i < plain.size(); ++i) {
        for (uint8_t x : {0x01, 0x80, 0xff}) {
            auto damaged = plain;
            damaged[i] ^= x;
            error.clear();
            if (!table->decode(damaged, doc, error)) {
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

TEST(tables_Reader, HugeDeclaredLengthsAreRefusedWithoutAllocating) {
    // Header, then an object array claiming two billion elements in a few bytes.
    std::vector<uint8_t> s = {0, 1,  0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1,    0,  0,    0,    0,    0,    0,
                              0, 16, 1, 0, 0, 0,    0xff, 0xff, 0xff, 0x7f, 14, 0xfe, 0xff, 0xff, 0x7f, 11};
    nrbf::Graph g;
    std::string error;
    EXPECT_FALSE(nrbf::NrbfReader::Read(s, g, error));
    EXPECT_NE(error.find("at byte 17"), std::string::npos) << error;
}

} // namespace
} // namespace tavrine::test
