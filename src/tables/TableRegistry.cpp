/*
 * Builds one TableEntry per row class, so code that knows a table only by name can decode, encode,
 * load or describe it. EntryOf<Row> fills an entry with lambdas that carry no state of their own
 * and call TableCollection<Row>; the row class is fixed at compile time and hidden behind
 * std::function. The entries live in one list, made on the first call of All and shared by Find,
 * PreloadAll and CSharpDeclarations. Decode and encode work on a passed buffer and JSON document,
 * while loadBytes, load and resetForTests act on the loaded collection.
 */
#include "tables/TableRegistry.h"

#include "tables/TableJson.h"

#include "tables/TableAds.h"
#include "tables/TableAircraft.h"
#include "tables/TableBuff.h"
#include "tables/TableBuffAutoGen.h"
#include "tables/TableBuffKillGen.h"
#include "tables/TableCoinIncome.h"
#include "tables/TableCoinValue.h"
#include "tables/TableConst.h"
#include "tables/TableDailySign.h"
#include "tables/TableDailyTask.h"
#include "tables/TableFirePower.h"
#include "tables/TableFireSpeed.h"
#include "tables/TableGameLevel.h"
#include "tables/TableGameWave.h"
#include "tables/TableLanguage.h"
#include "tables/TableList.h"
#include "tables/TablePlant.h"
#include "tables/TablePlantSource.h"
#include "tables/TableShop.h"
#include "tables/TableSkin.h"
#include "tables/TableVirus.h"
#include "tables/TableWeapon.h"
#include "tables/TableWeaponPowerLevel.h"
#include "tables/TableWeaponSpeedLevel.h"

namespace tavrine {

namespace {

using tablejson::Json;

// The overloads choose the C# name from the pointer's type alone; callers pass null and nothing is
// dereferenced. A column type that matches no overload fails to compile instead of yielding a
// wrong declaration.
const char* CSharpType(const int*) {
    return "int";
}
const char* CSharpType(const float*) {
    return "float";
}
const char* CSharpType(const bool*) {
    return "bool";
}
const char* CSharpType(const TableText*) {
    return "string";
}
const char* CSharpType(const IntArray*) {
    return "int[]";
}
const char* CSharpType(const FloatArray*) {
    return "float[]";
}
[[maybe_unused]] const char* CSharpType(const BoolArray*) {
    return "bool[]";
}
[[maybe_unused]] const char* CSharpType(const TextArray*) {
    return "string[]";
}
const char* CSharpType(const TRange*) {
    return "TRange";
}
const char* CSharpType(const TRangeInt*) {
    return "TRangeInt";
}
const char* CSharpType(const RangeArray*) {
    return "TRange[]";
}
const char* CSharpType(const RangeIntArray*) {
    return "TRangeInt[]";
}
template <class T> const char* CSharpType(const TableArray<T>*) {
    return CSharpType(static_cast<const std::vector<T>*>(nullptr));
}

template <class Row> std::string CSharpOf() {
    std::string name(Row::kTableName);
    std::string s = "    [Serializable] public class " + name + " {\n";
    // The member pointer is unnamed because only its type matters: it lets T be deduced for each
    // column. TablePlant's `unlockPrice` deduces int and adds `private int _unlockPrice;`.
    auto visit = [&]<class T>(const char* column, T Row::*) {
        std::string c(column);
        // A dictionary column needs three fields, the key and value arrays and the dictionary
        // itself, so it cannot go through CSharpType, which yields one type name.
        if constexpr (std::is_same_v<T, DictColumn>) {
            s += "        private int[] _" + c + "_dc_key;\n";
            s += "        private float[] _" + c + "_dc_value;\n";
            s += "        private Dictionary<int, float> _" + c + ";\n";
        } else {
            s += "        private " + std::string(CSharpType(static_cast<const T*>(nullptr))) + " _" + c +
                 ";\n";
        }
    };
    TableAccess::Visit<Row>(visit);
    s += "    }\n";
    const char* key = std::is_same_v<typename Row::Key, std::string> ? "string" : "int";
    s += "    [Serializable] public class " + name + "Collection {\n        private Dictionary<" + key +
         ", " + name + "> mDict = new Dictionary<" + key + ", " + name + ">();\n    }\n";
    return s;
}

template <class Row> TableEntry EntryOf(bool preloaded) {
    using Collection = TableCollection<Row>;
    TableEntry e;
    e.name = Row::kTableName;
    e.preloaded = preloaded;
    e.textKey = std::is_same_v<typename Row::Key, std::string>;
    e.decode = [](std::span<const uint8_t> plain, Json& doc, std::string& error) {
        auto c = Collection::FromPlain(plain, error);
        if (!c) return false;
        // ordered_json keeps insertion order, so "table" comes out ahead of "rows"; on a failed
        // read `doc` has not been touched.
        doc = Json::object();
        doc["table"] = std::string(Row::kTableName);
        doc["rows"] = tablejson::RowsToJson(c->GetAll());
        return true;
    };
    e.encode = [](const Json& doc, std::vector<uint8_t>& plain, std::string& error) {
        if (!doc.is_object()) {
            error = "the source must be a JSON object";
            return false;
        }
        // Every top-level key is checked before a row is read: "table" may be left out but must
        // match if present, and an unknown key such as "row" is an error, not silently skipped.
        for (const auto& [k, v] : doc.items()) {
            if (k == "table") {
                if (!v.is_string() || v.template get<std::string>() != Row::kTableName) {
                    error = "the source names table " + v.dump() + ", expected \"" +
                            std::string(Row::kTableName) + "\"";
                    return false;
                }
            } else if (k != "rows") {
                error = "unknown top-level key '" + k + "'";
                return false;
            }
        }
        auto rowsIt = doc.find("rows");
        if (rowsIt == doc.end()) {
            error = "the source has no \"rows\"";
            return false;
        }
        std::vector<Row> rows;
        if (!tablejson::RowsFromJson(*rowsIt, rows, error)) return false;
        auto c = Collection::FromRows(rows, error);
        if (!c) return false;
        // The bytes are written from the built collection, so rows that FromRows refuses end in an
        // error and `plain` stays as it was.
        plain = Collection::ToPlain(c->GetAll());
        return true;
    };
    e.loadBytes = [](std::span<const uint8_t> bytes) { return Collection::Load(bytes); };
    // A table that reads well but has no rows gives 0, which differs from nullopt for a failed
    // read; the error text is dropped.
    e.readPlain = [](std::span<const uint8_t> plain) -> std::optional<size_t> {
        std::string error;
        auto c = Collection::FromPlain(plain, error);
        if (!c) return std::nullopt;
        return c->GetAll().size();
    };
    e.load = [] { return Collection::Instance().GetAll().size(); };
    e.resetForTests = [] { Collection::ResetForTests(); };
    e.csharpDeclaration = [] { return CSharpOf<Row>(); };
    return e;
}

} // namespace

const std::vector<TableEntry>& TableRegistry::All() {
    static const std::vector<TableEntry> entries = [] {
        std::vector<TableEntry> v;
// Each entry of the list file expands to one push_back, so a table joins the registry by an entry
// there plus its header included above.
#define TAVRINE_TABLE_ENTRY(Row, preloaded) v.push_back(EntryOf<Row>(preloaded));
#include "tables/AllTables.inc"
#undef TAVRINE_TABLE_ENTRY
        return v;
    }();
    return entries;
}

const TableEntry* TableRegistry::Find(std::string_view name) {
    for (const auto& e : All())
        if (e.name == name) return &e;
    return nullptr;
}

int TableRegistry::PreloadAll() {
    int loaded = 0;
    for (const auto& e : All()) {
        if (!e.preloaded) continue;
        e.load();
        ++loaded;
    }
    return loaded;
}

std::string TableRegistry::CSharpDeclarations() {
    std::string s = "using System;\nusing System.Collections.Generic;\n\nnamespace Tavrine {\n"
                    "    [Serializable] public struct TRange { public float min; public float max; }\n"
                    "    [Serializable] public struct TRangeInt { public int min; public int max; }\n";
    for (const auto& e : All())
        s += e.csharpDeclaration();
    s += "    public static class AllTables {\n        public static readonly string[] Names = {";
    // Each name is followed by a comma, the last one too; C# accepts that in an array initializer.
    for (const auto& e : All())
        s += "\"" + std::string(e.name) + "\", ";
    s += "};\n    }\n}\n";
    return s;
}

} // namespace tavrine
