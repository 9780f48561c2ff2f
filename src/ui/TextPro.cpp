/*
 * Feeds a text widget from mLogic, which holds the key and arguments. Setting either, by SetKey()
 * or through the registered members, invalidates that logic. Update() then asks it for a text in
 * the current language and passes on what it gets; without a widget, found in Awake(), it does
 * nothing.
 */
#include "ui/TextPro.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/Text.h"
#include "tables/LT.h"

namespace tavrine {

const TypeInfo& TextPro::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info = RegisterClass<TextPro, Component>("Tavrine.TextPro", &Component::StaticType());
        // Both members are described by hand because their values lie inside mLogic and a change
        // must also invalidate it.
        MemberInfo key;
        key.name = "LTKey";
        key.get = [](const void* o) { return nlohmann::json(static_cast<const TextPro*>(o)->mLogic.LTKey); };
        key.set = [](void* o, const nlohmann::json& j) {
            if (!j.is_string()) return false;
            auto* p = static_cast<TextPro*>(o);
            p->mLogic.LTKey = j.get<std::string>();
            p->mLogic.Invalidate();
            return true;
        };
        info.AddMember(std::move(key));
        MemberInfo args;
        args.name = "args";
        args.get = [](const void* o) { return nlohmann::json(static_cast<const TextPro*>(o)->mLogic.args); };
        args.set = [](void* o, const nlohmann::json& j) {
            if (!j.is_array() && !j.is_null()) return false;
            auto* p = static_cast<TextPro*>(o);
            p->mLogic.args.clear();
            // Strings are taken without quotes and other values as their JSON text, so the number
            // 5 becomes the text 5; null leaves the list empty.
            if (j.is_array())
                for (const auto& a : j)
                    p->mLogic.args.push_back(a.is_string() ? a.get<std::string>() : a.dump());
            p->mLogic.Invalidate();
            return true;
        };
        info.AddMember(std::move(args));
        return info;
    }();
    return t;
}

void TextPro::SetKey(std::string key, std::vector<std::string> args) {
    mLogic.LTKey = std::move(key);
    mLogic.args = std::move(args);
    mLogic.Invalidate();
}

void TextPro::Awake() {
    targetText = GetComponent<Text>();
    if (!targetText) return;
    // Read once: the font size at this moment becomes the upper limit, and a later change to it
    // does not move the limit.
    mMaxSize = targetText->fontSize;
    targetText->bestFit = true;
    targetText->minSize = TextProLogic::kMinFontSize;
    targetText->maxSize = mMaxSize;
}

void TextPro::OnEnable() {
    Update();
}

void TextPro::Update() {
    if (!targetText) return;
    if (std::optional<std::string> text = mLogic.Update(LT::language()))
        targetText->SetText(std::move(*text));
}

} // namespace tavrine
