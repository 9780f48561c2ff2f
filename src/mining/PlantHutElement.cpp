/*
 * Fills one row of a resource list with a table row and a stock amount, and reports taps on it.
 * SetData stores the row's id, and the click handler wired in Awake passes that id to onSelect, so
 * the row must be filled before a tap can name the right resource. SetSelected works apart from
 * this: a tap does not move the frame by itself, the receiver of onSelect has to do that.
 */
#include "mining/PlantHutElement.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "mining/MiningText.h"
#include "tables/LT.h"
#include "tables/TablePlantSource.h"
#include "ui/GameExtension.h"
#include "ui/UIUtil.h"

namespace tavrine {

const TypeInfo& PlantHutElement::StaticType() {
    static TypeInfo& t =
        RegisterClass<PlantHutElement, Component>("Tavrine.PlantHutElement", &Component::StaticType())
            .Reference("button", &PlantHutElement::button)
            .Reference("icon", &PlantHutElement::icon)
            .Reference("name", &PlantHutElement::name)
            .Reference("count", &PlantHutElement::count)
            .Reference("price", &PlantHutElement::price)
            .Reference("selected", &PlantHutElement::selected);
    return t;
}

void PlantHutElement::Awake() {
    // The weak reference lets a click that comes after this element is gone end quietly. onSelect
    // is read at the tap, so it may be set or replaced after Awake.
    UIUtil::OnClick(button, [self = WeakRef<PlantHutElement>(this)] {
        PlantHutElement* e = self.get();
        if (e && e->onSelect) e->onSelect(e->id);
    });
}

void PlantHutElement::SetData(const TablePlantSource& row, float stock) {
    id = row.id();
    GameExtension::SetSprite(icon, row.icon());
    if (name) name->SetText(LT::Get(row.name()));
    if (count) {
        // The formatted texts are compared, so a change too small to alter the KMB text gives no
        // bump, and neither does filling an empty label.
        const std::string text = GameExtension::KMB(stock);
        // A stock that grew while shown gets a little bump.
        if (!count->text.empty() && count->text != text && icon)
            Tween::PunchScale(icon->rectTransform(), {0.2f, 0.2f, 0}, 0.3f, 6, 0.5f);
        count->SetText(text);
    }
    if (price) {
        // A value of zero or less shows "--" with no number after it.
        std::string text = row.value() > 0 ? "$" : "--";
        if (row.value() > 0) text.append(MiningText::Fixed2(static_cast<float>(row.value())));
        price->SetText(std::move(text));
    }
}

void PlantHutElement::SetSelected(bool isSelected) {
    if (selected && selected->activeSelf() != isSelected) selected->SetActive(isSelected);
}

} // namespace tavrine
