/*
 * Shows one upgrade line and passes taps on its button to a callback. SetData writes values the
 * caller has already worked out and keeps none of them: the level label's own text serves as the
 * memory of the last level shown. A tap changes nothing here, so the owner has to call SetData
 * again after an upgrade.
 */
#include "mining/PlantUpgradeElement.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "mining/MiningText.h"
#include "tables/StringFormat.h"
#include "ui/GameExtension.h"
#include "ui/UIUtil.h"

namespace tavrine {

const TypeInfo& PlantUpgradeElement::StaticType() {
    static TypeInfo& t =
        RegisterClass<PlantUpgradeElement, Component>("Tavrine.PlantUpgradeElement", &Component::StaticType())
            .Reference("name", &PlantUpgradeElement::name)
            .Reference("lv", &PlantUpgradeElement::lv)
            .Reference("value", &PlantUpgradeElement::value)
            .Reference("upgrade", &PlantUpgradeElement::upgrade)
            .Reference("cost", &PlantUpgradeElement::cost);
    return t;
}

void PlantUpgradeElement::Awake() {
    UIUtil::OnClick(upgrade, [self = WeakRef<PlantUpgradeElement>(this)] {
        PlantUpgradeElement* e = self.get();
        // Calling an empty std::function throws, so a tap before the panel has set onUpgrade is
        // dropped here.
        if (!e || !e->onUpgrade) return;
        e->onUpgrade();
    });
}

void PlantUpgradeElement::SetData(const std::string& title, int level, float current, const std::string& unit,
                                  float price, bool affordable) {
    if (name) name->SetText(title);
    const std::string lvText = StringFormat("Lv.{0}", level);
    // The level badge pops when it goes up.
    if (lv && lv->text != lvText) {
        // An empty label is filled without a pop, so a first fill stays still; going from "Lv.3"
        // to "Lv.4" pops.
        if (!lv->text.empty()) Tween::PunchScale(lv->rectTransform(), {0.3f, 0.3f, 0}, 0.35f, 6, 0.5f);
        lv->SetText(lvText);
    }
    // The current value is formatted to text first, then joined with the unit: the unit is text
    // from the caller and is shown as given.
    if (value) value->SetText(StringFormat("{0} / {1}", MiningText::Fixed2(current), unit));
    if (cost) cost->SetText(MiningText::Price(price));
    if (upgrade) {
        // The sprite belongs to an Image on the button's own object; a button without one keeps
        // its look.
        if (auto* img = upgrade->gameObject()->GetComponent<Image>())
            GameExtension::SetSprite(img, affordable ? "btn_green" : "btn_grey");
    }
}

} // namespace tavrine
