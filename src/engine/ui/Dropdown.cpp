/*
 * Keeps a chosen index into options and builds the open list from scratch on Show, as child
 * objects of the widget. A click on the widget toggles the list; a click on an item runs SetValue
 * and then Hide. Value changes pass through SetValueWithoutNotify, which limits the index and
 * updates the caption. mList doubles as the open flag and is set and cleared together with
 * mBlocker.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/input/UIEventListener.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/UIJson.h"
#include "engine/ui/Button.h"

namespace tavrine {

namespace {
// Above every view: an open list covers the whole UI.
constexpr int kListOrder = 30000;
} // namespace

const TypeInfo& Dropdown::StaticType() {
    static TypeInfo& t = RegisterClass<Dropdown, Component>("Tavrine.Dropdown", &Selectable::StaticType())
                             .Field("options", &Dropdown::options)
                             .Reference("captionText", &Dropdown::captionText)
                             .Field("itemHeight", &Dropdown::itemHeight)
                             .Field("fontSize", &Dropdown::fontSize)
                             .Field("listSprite", &Dropdown::listSprite)
                             .Field("checkSprite", &Dropdown::checkSprite)
                             .Field("itemTextColor", &Dropdown::itemTextColor)
                             .Field("value", &Dropdown::mValue);
    return t;
}

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int v) {
    // The empty case comes first because std::clamp needs a lower bound no higher than the upper
    // one, which would be -1 here. With 3 options, 7 becomes 2 and -4 becomes 0.
    if (options.empty())
        v = 0;
    else
        v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    mValue = v;
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    int old = mValue;
    SetValueWithoutNotify(v);
    // Compared after clamping: with 3 options and value 2, SetValue(9) lands on 2 again and raises
    // nothing.
    if (mValue != old) onValueChanged.Invoke(mValue);
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    // options is public and may shrink after the value was set, so the index is checked again; out
    // of range gives an empty caption.
    captionText->text =
        mValue >= 0 && mValue < static_cast<int>(options.size()) ? options[mValue] : std::string();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (mList || options.empty()) return;
    GameObject* self = gameObject();
    // A clear full-screen blocker under the list: a click anywhere else closes it.
    mBlocker = GameObject::Create("Dropdown Blocker", self);
    auto& br = mBlocker->rectTransform();
    br.sizeDelta = {20000, 20000};
    auto* bc = mBlocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    // One below the list, so the blocker covers the rest of the UI but not the items.
    bc->sortingOrder = kListOrder - 1;
    mBlocker->AddComponent<Image>()->color = {0, 0, 0, 0.25f};
    UIEventListener::Get(mBlocker)->onClick = [this](Vector2) { Hide(); };

    const float pad = 12;
    const int n = static_cast<int>(options.size());
    mList = GameObject::Create("Dropdown List", self);
    auto& lr = mList->rectTransform();
    // Anchored along the widget's bottom edge with the pivot at the list's top, so the list hangs
    // down from there. Three items of 96 with padding 12 give a height of 312.
    lr.anchorMin = {0, 0};
    lr.anchorMax = {1, 0};
    lr.pivot = {0.5f, 1};
    lr.anchoredPosition = {0, -8};
    lr.sizeDelta = {0, n * itemHeight + pad * 2};
    auto* lc = mList->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = kListOrder;
    auto* bg = mList->AddComponent<Image>();
    bg->SetSprite(listSprite);
    bg->type = Image::Type::Sliced;
    if (!bg->sprite()) bg->color = {0.1f, 0.12f, 0.3f, 0.95f};
    for (int i = 0; i < n; ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i), mList);
        auto& ir = item->rectTransform();
        ir.anchorMin = {0, 1};
        ir.anchorMax = {1, 1};
        ir.pivot = {0.5f, 1};
        ir.sizeDelta = {-pad * 2, itemHeight};
        ir.anchoredPosition = {0, -pad - i * itemHeight};
        auto* ib = item->AddComponent<Image>();
        // The row colour goes into color and the button's state into tint, so neither overwrites
        // the other.
        ib->color = i == mValue ? Color{0.35f, 0.55f, 1, 0.45f} : Color{1, 1, 1, i % 2 ? 0.06f : 0.0f};
        auto* button = item->AddComponent<Button>();
        button->targetGraphic = ib;
        // i is captured by value because the listener runs after the loop has ended.
        button->onClick.AddListener([this, i] {
            SetValue(i);
            Hide();
        });
        GameObject* label = GameObject::Create("Label", item);
        auto& tr = label->rectTransform();
        tr.anchorMin = {0, 0};
        tr.anchorMax = {1, 1};
        tr.sizeDelta = {-120, 0};
        tr.anchoredPosition = {-20, 0};
        auto* t = label->AddComponent<Text>();
        t->text = options[i];
        t->fontSize = fontSize;
        t->color = itemTextColor;
        t->alignment = Text::Anchor::MiddleLeft;
        // The label and the check mark take no raycasts, so a press on them reaches the item's
        // Image.
        t->raycastTarget = false;
        if (i == mValue) {
            GameObject* check = GameObject::Create("Check", item);
            auto& cr = check->rectTransform();
            cr.anchorMin = cr.anchorMax = {1, 0.5f};
            cr.anchoredPosition = {-50, 0};
            cr.sizeDelta = {itemHeight * 0.6f, itemHeight * 0.6f};
            auto* ci = check->AddComponent<Image>();
            ci->SetSprite(checkSprite);
            ci->raycastTarget = false;
        }
    }
}

void Dropdown::Hide() {
    if (mList) GameObject::Destroy(mList);
    if (mBlocker) GameObject::Destroy(mBlocker);
    // Nulling both makes isExpanded false at once and lets a repeated Hide, such as the one from
    // OnDisable, do nothing.
    mList = mBlocker = nullptr;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

} // namespace tavrine
