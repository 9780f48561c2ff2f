// The readable source form, the table tool and the cross-check with the platform's own serializer.
#include <cstdlib>
#include <sstream>

#include "TablesTestSupport.h"

namespace tavrine::test {
namespace {

namespace fs = std::filesystem;

// Each name is both a table in the registry and a JSON file in the fixture folder, so a new entry
// needs both. The round trip and the cross-check run over this list.
const std::vector<std::string> kFixtures = {"TableConst", "TableGameWave", "TableBuffAutoGen",
                                            "TableLanguage"};

// Every column present, as decoding prints them.
Json Complete(const std::string& table) {
    // A fixture may leave columns out. Encoding fills them with defaults and decoding prints them,
    // so the result can be compared directly with what the decoder gives.
    return Decoded(table, Plain(table, Fixture(table)));
}

// Numbers compare as the floats the tables hold, since each side prints reals its own way.
::testing::AssertionResult SameTable(const nlohmann::json& a, const nlohmann::json& b,
                                     const std::string& at = "") {
    // Both sides are narrowed to float first, so 0.1 and 0.10000000149 count as equal, and so do 2
    // and 2.0 although their JSON types differ. Unequal numbers skip the other branches and reach
    // the failure at the end.
    if (a.is_number() && b.is_number()) {
        if (static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>()))
            return ::testing::AssertionSuccess();
    } else if (a.type() == b.type() && (a.is_array() || a.is_object()) && a.size() == b.size()) {
        if (a.is_array()) {
            // The path grows with each level, for example /rows/0/virusHp, and the first
            // difference found is returned with its full path.
            for (size_t i = 0; i < a.size(); ++i)
                if (auto r = SameTable(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
        } else {
            // The sizes are already known to be equal, so finding each key of a in b proves that
            // both have the same keys. The order of the keys does not matter.
            for (auto it = a.begin(); it != a.end(); ++it) {
                if (!b.contains(it.key()))
                    return ::testing::AssertionFailure() << at << "/" << it.key() << " missing";
                if (auto r = SameTable(*it, b[it.key()], at + "/" + it.key()); !r) return r;
            }
        }
        return ::testing::AssertionSuccess();
    } else if (a == b) {
        // Strings, booleans and nulls are left for this plain comparison.
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
}

TEST(tables_Source, DecodingAnEncodedSourceGivesItBack) {
    for (const auto& table : kFixtures) {
        Json full = Complete(table);
        // A completed document must come through another round trip unchanged, including the order
        // of its columns.
        EXPECT_EQ(Decoded(table, Plain(table, full)), full) << table;
        // A missing column reads as its type's default.
        EXPECT_EQ(full["rows"][1].size(), full["rows"][0].size()) << table;
    }
    // The second row shows the defaults: an array column reads as an empty array and a real one as
    // 0.0, while the constants column below reads as null. Null and empty are kept apart.
    Json wave = Complete("TableGameWave")["rows"][1];
    EXPECT_EQ(wave["virusSize"], Json::array());
    EXPECT_EQ(wave["spawnInterval"], 0.0);
    EXPECT_EQ(Complete("TableConst")["rows"][0]["formulaArgsCoinExchange"], nullptr);
    EXPECT_EQ(Complete("TableConst")["rows"][1]["formulaArgsCoinExchange"], nullptr);
}

TEST(tables_Source, BadSourcesNameRowAndColumn) {
    struct Case {
        Json rows;
        std::string error;
    };
    // Rows and elements are counted from zero, so the second object is row 1. A misspelt column or
    // range field is refused instead of being ignored, since the value would otherwise silently
    // become a default. 3000000000 is above 2147483647, the largest 32-bit integer. The messages
    // are compared whole, so changing their wording means changing these cases.
    for (const Case& c : std::vector<Case>{
             {Json::parse(R"([{"id": 1}, {"id": 2, "spawnCount": "many"}])"),
              "row 1, column 'spawnCount': expected an integer, found a string"},
             {Json::parse(R"([{"id": 1, "spawnCont": 3}])"), "row 0: unknown column 'spawnCont'"},
             {Json::parse(R"([{"id": 1, "virus": [1, 2.5]}])"),
              "row 0, column 'virus': element 1: expected an integer, found 2.5"},
             {Json::parse(R"([{"id": 1, "needClear": 1}])"),
              "row 0, column 'needClear': expected true or false, found a number"},
             {Json::parse(R"([{"id": 1, "virusHp": [{"min": 1, "mx": 2}]}])"),
              "row 0, column 'virusHp': element 0: unknown range field 'mx'"},
             {Json::parse(R"([{"id": 1, "wave": 3000000000}])"),
              "row 0, column 'wave': integer out of range"},
             {Json::parse(R"([{"id": 1}, {"id": 1}])"), "row 1: id 1 repeats"},
         }) {
        std::vector<uint8_t> plain;
        std::string error;
        EXPECT_FALSE(TableRegistry::Find("TableGameWave")
                         ->encode({{"table", "TableGameWave"}, {"rows", c.rows}}, plain, error));
        EXPECT_EQ(error, c.error);
    }
    std::vector<uint8_t> plain;
    std::string error;
    // JSON keys are always text, so a dictionary column with integer keys has to convert them, and
    // "one" cannot be converted.
    EXPECT_FALSE(TableRegistry::Find("TableBuffAutoGen")
                     ->encode(Json::parse(R"({"rows": [{"buffTypePriority": {"one": 1}}]})"), plain, error));
    EXPECT_EQ(error, "row 0, column 'buffTypePriority': key 'one' is not an integer");
}

struct ShellRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the command and waits for it. Both output streams go to files in dir, which must already
// exist because the shell opens them before it starts the command. The next call with the same dir
// overwrites them, so their text is copied into the result.
ShellRun Shell(const std::string& command, const fs::path& dir) {
    std::string line = command + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    int status = std::system(line.c_str());
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // std::system returns a wait status and not the exit code itself: a program that exits with 1
    // typically gives 256, from which WEXITSTATUS takes the 1.
    return {WEXITSTATUS(status), slurp(dir / "out.txt"), slurp(dir / "err.txt")};
}

// Leftovers of a run that stopped early are removed first. The folder's name is fixed, so each
// test needs a name of its own.
fs::path Scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

const std::string kTool = std::string(TAVRINE_BINARY_DIR) + "/tavrine-tables";

TEST(tables_Tool, EncodesDecodesAndFailsWithStatusOne) {
    fs::path dir = Scratch("tables_tool");
    fs::path src = FixtureDir() / "TableLanguage.json";
    // The Tables folder does not exist yet, so the tool has to create it for its output.
    ASSERT_EQ(Shell(kTool + " encode --table TableLanguage " + src.string() + " " +
                        (dir / "Tables/TableLanguage").string(),
                    dir)
                  .status,
              0);
    // Without --table the tool takes the table's name from the file's name.
    ShellRun decoded = Shell(kTool + " decode " + (dir / "Tables/TableLanguage").string(), dir);
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(Json::parse(decoded.out), Complete("TableLanguage"));

    // The file's name is the IV: decoding it as another table fails.
    ShellRun wrong =
        Shell(kTool + " decode --table TableList " + (dir / "Tables/TableLanguage").string(), dir);
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("TableList: "), std::string::npos) << wrong.err;

    std::ofstream(dir / "TableVirus.json")
        << R"({"table": "TableVirus", "rows": [{"id": 1, "skillCD": "x"}]})";
    ShellRun bad = Shell(
        kTool + " encode " + (dir / "TableVirus.json").string() + " " + (dir / "TableVirus").string(), dir);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("TableVirus: row 0, column 'skillCD': expected a number, found a string"),
              std::string::npos)
        << bad.err;
    // A source that fails must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(dir / "TableVirus"));

    // The assignment in front of the command sets the variable for this one run only, so the other
    // runs keep the built-in pass phrase.
    ShellRun rekeyed =
        Shell("TAVRINE_TABLE_KEY=other " + kTool + " decode " + (dir / "Tables/TableLanguage").string(), dir);
    EXPECT_EQ(rekeyed.status, 1);
    EXPECT_NE(rekeyed.err.find("decryption failed"), std::string::npos);
    fs::remove_all(dir);
}

// The platform's serializer reads our files into real classes, and writes files we must read: with
// strings shared by reference, value records by id, the dictionary columns filled in, its own
// encryption, and its own layout of records.
TEST(tables_Peer, PlatformSerializerReadsOursAndWeReadItsFiles) {
    // The build passes the peer's path, which is empty when the peer was not built.
    std::string peer = TAVRINE_TABLES_PEER;
    if (peer.empty() || !fs::exists(peer))
        GTEST_SKIP() << "mcs/mono are not installed; the cross-check peer was not built";
    // The peer may be present without the runtime that starts it, so that is checked separately.
    if (std::system("mono --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "mono is not installed";
    fs::path dir = Scratch("tables_peer");
    std::string pass(TableCrypto::BuiltInPassPhrase());
    std::vector<std::pair<std::string, Json>> sources;
    for (const auto& table : kFixtures)
        sources.emplace_back(table, Fixture(table));
    // Null arrays: the platform writes a null reference for them, which must decode as null again.
    Json nulls = Fixture("TableGameWave");
    for (const char* column : {"virus", "virusProb", "virusSize", "virusHp"})
        nulls["rows"][0][column] = nullptr;
    // The same table is listed a second time, now with null arrays; its files simply replace those
    // of the earlier pass.
    sources.emplace_back("TableGameWave", nulls);
    for (const auto& [table, source] : sources) {
        auto ours = Encrypted(table, source);
        fs::path file = dir / table;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(ours.data()), static_cast<std::streamsize>(ours.size()));
        // The peer decrypts our file, loads it into its own classes and writes what it sees to
        // peer.json.
        ShellRun read = Shell("mono " + peer + " read " + pass + " " + table + " " + file.string() + " " +
                                  (dir / "peer.json").string(),
                              dir);
        ASSERT_EQ(read.status, 0) << table << ": " << read.err;
        std::ifstream peerJson(dir / "peer.json");
        const Json complete = Decoded(table, Plain(table, source));
        // Printing and parsing again turns the ordered document into the plain JSON type that
        // SameTable takes. The comparison goes by float because the peer prints reals in its own
        // way.
        EXPECT_TRUE(SameTable(nlohmann::json::parse(peerJson), nlohmann::json::parse(complete.dump())))
            << table;

        // Now the other direction: the peer loads our file and saves it again with its own
        // serializer and encryption.
        ShellRun rewrite = Shell("mono " + peer + " rewrite " + pass + " " + table + " " + file.string() +
                                     " " + (dir / "theirs").string(),
                                 dir);
        ASSERT_EQ(rewrite.status, 0) << table << ": " << rewrite.err;
        std::ifstream in(dir / "theirs", std::ios::binary);
        std::vector<uint8_t> theirs((std::istreambuf_iterator<char>(in)), {});
        // If the bytes were the same, reading them back would only test our own layout again.
        EXPECT_NE(theirs, ours);
        auto plain = TableCrypto::AesDecrypt(theirs, pass, table);
        ASSERT_TRUE(plain) << table;
        // Both documents were printed by our decoder, so they must match exactly, with no float
        // comparison.
        EXPECT_EQ(Decoded(table, *plain), complete) << table;
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace tavrine::test
