// tavrine-tables: turns a readable designer table into the encrypted table file the game loads, and
// prints any table file back as the same readable form.
//
//   tavrine-tables encode [--table NAME] [--plain] IN.json OUT
//   tavrine-tables decode FILE [--table NAME]
//   tavrine-tables decrypt FILE OUT [--table NAME]   (the serialized stream alone, for fuzzing and
//   benchmarks) tavrine-tables csharp [OUT.cs]   (the row classes as serializable C# declarations)
//
// The pass phrase is the build's, or TAVRINE_TABLE_KEY from the environment.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tables/TableCrypto.h"
#include "tables/TableRegistry.h"

namespace fs = std::filesystem;
using tavrine::TableCrypto;
using tavrine::TableEntry;
using tavrine::TableRegistry;

namespace {

// Returns the exit code so that a command can report and leave in one statement. Messages go to
// stderr, which keeps them out of tables or C# text printed to stdout.
int Fail(const std::string& message) {
    std::cerr << "tavrine-tables: " << message << "\n";
    return 1;
}

int Usage() {
    return Fail("usage: tavrine-tables encode [--table NAME] [--plain] IN OUT | decode FILE [--table NAME] | "
                "decrypt FILE OUT [--table NAME] | csharp [OUT.cs]");
}

// An empty file gives an empty vector, which is distinct from the nullopt of a file that cannot be
// opened.
std::optional<std::vector<uint8_t>> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    // A bare file name has no parent and needs no directory. The result in `ec` is not tested
    // here: if the directory is still absent, opening the temporary file fails instead.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // Written beside the target and renamed, so a failed run never leaves half a table behind.
    fs::path tmp = path;
    // Appends to the whole name rather than replacing the extension, so Items.bytes is written as
    // Items.bytes.tmp in the same directory.
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

// Returns null and fills `error` for a name the registry does not know; on success `error` is left
// alone.
const TableEntry* Table(const std::string& name, std::string& error) {
    const TableEntry* e = TableRegistry::Find(name);
    if (!e) error = "unknown table '" + name + "'";
    return e;
}

int Encode(const std::string& tableName, bool plainOnly, const fs::path& in, const fs::path& out) {
    std::string error;
    // Without --table the input's stem is the name: data/Items.json gives Items. The name selects
    // the row layout and is also passed to the cipher. If OUT has another stem, decoding that file
    // needs --table Items, because Decode derives its default from the encrypted file.
    std::string name = tableName.empty() ? in.stem().string() : tableName;
    const TableEntry* table = Table(name, error);
    if (!table) return Fail(error);
    auto text = ReadFile(in);
    if (!text) return Fail("cannot read " + in.string());
    // The ordered variant keeps object members in the order of the text instead of sorting them by
    // key.
    nlohmann::ordered_json doc;
    try {
        doc = nlohmann::ordered_json::parse(text->begin(), text->end());
    } catch (const nlohmann::json::exception& e) {
        return Fail(in.string() + ": not valid JSON: " + e.what());
    }
    std::vector<uint8_t> plain;
    if (!table->encode(doc, plain, error)) return Fail(name + ": " + error);
    // With --plain the serialized stream is written as it is, without the cipher step.
    auto bytes = plainOnly ? plain : TableCrypto::AesEncrypt(plain, TableCrypto::ToolPassPhrase(), name);
    if (bytes.empty()) return Fail(name + ": encryption failed");
    if (!WriteFile(out, bytes)) return Fail("cannot write " + out.string());
    return 0;
}

// Reverses Encode: decrypts with the same pass phrase and name, then lets the table entry turn the
// stream into JSON. The name is looked up before the file is read, so an unknown one fails early
// with a hint to use --table.
int Decode(const fs::path& file, const std::string& tableName) {
    std::string error;
    std::string name = tableName.empty() ? file.stem().string() : tableName;
    const TableEntry* table = Table(name, error);
    if (!table) return Fail(error + " (name it with --table)");
    auto bytes = ReadFile(file);
    if (!bytes) return Fail("cannot read " + file.string());
    auto plain = TableCrypto::AesDecrypt(*bytes, TableCrypto::ToolPassPhrase(), name);
    if (!plain) return Fail(name + ": decryption failed (wrong key or corrupt file)");
    nlohmann::ordered_json doc;
    if (!table->decode(*plain, doc, error)) return Fail(name + ": " + error);
    std::cout << doc.dump(2) << "\n";
    return 0;
}

// Stops after decryption and writes the raw stream. There is no registry lookup, so the name
// matters here only as an argument to the cipher.
int Decrypt(const fs::path& file, const std::string& tableName, const fs::path& out) {
    std::string name = tableName.empty() ? file.stem().string() : tableName;
    auto bytes = ReadFile(file);
    if (!bytes) return Fail("cannot read " + file.string());
    auto plain = TableCrypto::AesDecrypt(*bytes, TableCrypto::ToolPassPhrase(), name);
    if (!plain) return Fail(name + ": decryption failed (wrong key or corrupt file)");
    if (!WriteFile(out, *plain)) return Fail("cannot write " + out.string());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    std::string command = args[0];
    std::string table;
    bool plainOnly = false;
    std::vector<std::string> positional;
    // Options may stand before, between or after the positional arguments. An unrecognised option
    // counts as positional, so it usually ends in the usage message through a wrong count.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--table") {
            if (i + 1 >= args.size()) return Usage();
            // Stepping over the value keeps the table name out of the positional list.
            table = args[++i];
        } else if (args[i] == "--plain") {
            plainOnly = true;
        } else {
            positional.push_back(args[i]);
        }
    }
    // The positional count must match exactly; a known command with the wrong count falls through
    // to Usage at the end.
    if (command == "encode" && positional.size() == 2)
        return Encode(table, plainOnly, positional[0], positional[1]);
    if (command == "decrypt" && positional.size() == 2) return Decrypt(positional[0], table, positional[1]);
    if (command == "decode" && positional.size() == 1) return Decode(positional[0], table);
    if (command == "csharp" && positional.size() <= 1) {
        std::string text = TableRegistry::CSharpDeclarations();
        if (positional.empty()) {
            std::cout << text;
            return 0;
        }
        if (!WriteFile(positional[0], std::vector<uint8_t>(text.begin(), text.end())))
            return Fail("cannot write " + positional[0]);
        return 0;
    }
    return Usage();
}
