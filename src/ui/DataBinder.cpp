/*
 * Pulls a value out of a named source and writes it as text to the label on the same object. The
 * validate type decides which one of Start, OnEnable, Update and LateUpdate calls Refresh. Refresh
 * looks up the source, walks the split path, turns the value into text and applies the format.
 * What was last shown is remembered, so an unchanged value costs a walk and a comparison but no
 * formatting.
 */
#include "ui/DataBinder.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Log.h"
#include "engine/render/Text.h"
#include "engine/render/UIJson.h"
#include "tables/StringFormat.h"
#include "ui/DataBindManager.h"

namespace tavrine {

namespace {

// Builds a registry member from a getter and a setter function. Loaded values thus pass through
// the setters, which matters for bindPath because its setter also fills mSegments. A value that is
// not a string is refused.
template <class Get, class Set> MemberInfo TextMember(std::string name, Get get, Set set) {
    MemberInfo m;
    m.name = std::move(name);
    m.get = [get](const void* o) { return nlohmann::json(get(static_cast<const DataBinder*>(o))); };
    m.set = [set](void* o, const nlohmann::json& j) {
        if (!j.is_string()) return false;
        set(static_cast<DataBinder*>(o), j.get<std::string>());
        return true;
    };
    return m;
}

// The default text form of a bound value: numbers as the shortest text that reads back the same
// (reals registered as float come back through JSON as double, so they print as float when exact).
bool ValueText(const nlohmann::json& v, std::string& out) {
    switch (v.type()) {
    case nlohmann::json::value_t::string:
        out = v.get_ref<const std::string&>();
        return true;
    case nlohmann::json::value_t::boolean:
        out = FormatArg(v.get<bool>());
        return true;
    case nlohmann::json::value_t::number_integer:
        out = FormatArg(v.get<int64_t>());
        return true;
    case nlohmann::json::value_t::number_unsigned:
        out = FormatArg(v.get<uint64_t>());
        return true;
    case nlohmann::json::value_t::number_float: {
        double d = v.get<double>();
        float f = static_cast<float>(d);
        // A float 0.1 arrives as 0.10000000149011612, survives the trip through float and prints
        // as a float. A double 0.1 changes when narrowed, so it prints as a double.
        out = static_cast<double>(f) == d ? FormatArg(f) : FormatArg(d);
        return true;
    }
    default:
        // Nulls, arrays and objects have no text form here, and out is left as it was.
        return false;
    }
}

} // namespace

const TypeInfo& DataBinder::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info = RegisterClass<DataBinder, Component>("Tavrine.DataBinder", &Component::StaticType());
        info.AddMember(TextMember(
            "bindName", [](const DataBinder* b) { return b->bindName(); },
            [](DataBinder* b, std::string v) { b->SetBindName(std::move(v)); }));
        info.AddMember(TextMember(
            "bindPath", [](const DataBinder* b) { return b->bindPath(); },
            [](DataBinder* b, std::string v) { b->SetBindPath(std::move(v)); }));
        info.AddMember(TextMember(
            "format", [](const DataBinder* b) { return b->format(); },
            [](DataBinder* b, std::string v) { b->SetFormat(std::move(v)); }));
        info.AddMember(EnumMember("validateType", &DataBinder::mValidateType,
                                  {"Once", "WhenEnabled", "EachFrame", "EachFrameLate"}));
        info.AddMember(EnumMember("bindType", &DataBinder::mBindType, {"Text", "Image"}));
        return info;
    }();
    return t;
}

// The path "a.b" gives the segments "a" and "b", and a path without a dot gives itself. An empty
// path gives one empty segment, so after this call mSegments has at least one entry, which Refresh
// relies on when it uses back().
void DataBinder::SetBindPath(std::string path) {
    mBindPath = std::move(path);
    mSegments.clear();
    size_t start = 0;
    while (true) {
        size_t dot = mBindPath.find('.', start);
        mSegments.push_back(
            mBindPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
}

void DataBinder::Start() {
    if (mValidateType == ValidateType::Once) Refresh();
}

void DataBinder::OnEnable() {
    if (mValidateType == ValidateType::WhenEnabled) Refresh();
}

void DataBinder::Update() {
    if (mValidateType == ValidateType::EachFrame) Refresh();
}

void DataBinder::LateUpdate() {
    if (mValidateType == ValidateType::EachFrameLate) Refresh();
}

void DataBinder::Refresh() {
    if (mBindName.empty() || mBindPath.empty()) return;
    // Looked up again at each refresh, so a source that was replaced or destroyed is noticed.
    Reflected source = DataBindManager::Instance()->Get(mBindName);
    if (!source) {
        Log::Error("绑定数据不存在！ " + mBindName);
        return;
    }
    // The first segment is a member of the source's class; deeper ones walk into the value it gives
    // (records and rows come back from the registry as JSON objects of their public members).
    nlohmann::json value;
    // For "aircraft.firePowerLevel" the first round reads the member aircraft from the source
    // object, and the second finds firePowerLevel inside the JSON object that came back.
    for (size_t i = 0; i < mSegments.size(); ++i) {
        const std::string& seg = mSegments[i];
        if (i == 0) {
            const MemberInfo* m = source.type->FindMember(seg);
            if (!m || !m->get) {
                Log::Error("绑定路径错误！ " + mBindPath + "(" + seg + ")");
                return;
            }
            value = m->get(source.object);
        } else {
            auto it = value.is_object() ? value.find(seg) : value.end();
            if (!value.is_object() || it == value.end()) {
                Log::Error("绑定路径错误！ " + mBindPath + "(" + seg + ")");
                return;
            }
            // The child lives inside value, so it is moved out before value is overwritten.
            nlohmann::json next = std::move(*it);
            value = std::move(next);
        }
        if (value.is_null()) {
            Log::Error("绑定数据为空！ " + mBindPath + "(" + seg + ")");
            return;
        }
    }
    // The path must end at a single value; stopping at a whole record or list is an error.
    if (!value.is_primitive()) {
        Log::Error("绑定数据类型错误！ " + mBindPath + "(" + mSegments.back() + ")");
        return;
    }
    if (mBindType != BindType::Text) return;
    Text* label = GetComponent<Text>();
    if (!label) return;
    // Someone else may have written the label since; then it is filled again.
    if (label == mShownOn && value == mShownValue && mFormat == mShownFormat && label->text == mShownText)
        return;
    std::string text;
    ValueText(value, text);
    // The value is already text here, so the format only places it: 7 in "Lv {0}" becomes "Lv 7".
    if (!mFormat.empty()) text = StringFormatArgs(mFormat, {text});
    // Copied before text is moved into the label. The next refresh compares it with the label to
    // detect a change made elsewhere.
    mShownText = text;
    label->SetText(std::move(text));
    mShownOn = label;
    mShownValue = std::move(value);
    mShownFormat = mFormat;
}

} // namespace tavrine
