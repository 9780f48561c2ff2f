/*
 * Writes one resource's icon, name, yield and mining rate into its widgets, skipping labels that
 * are not set. The mined amount has its own setter, so it can be refreshed often without touching
 * the rest.
 */
#include "mining/PlantResourceElement.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "mining/MiningText.h"
#include "tables/LT.h"
#include "tables/StringFormat.h"
#include "tables/TablePlantSource.h"
#include "ui/GameExtension.h"

namespace tavrine {

const TypeInfo& PlantResourceElement::StaticType() {
    static TypeInfo& t = RegisterClass<PlantResourceElement, Component>("Tavrine.PlantResourceElement",
                                                                        &Component::StaticType())
                             .Reference("icon", &PlantResourceElement::icon)
                             .Reference("name", &PlantResourceElement::name)
                             .Reference("yield", &PlantResourceElement::yield)
                             .Reference("rate", &PlantResourceElement::rate)
                             .Reference("mined", &PlantResourceElement::mined);
    return t;
}

void PlantResourceElement::SetData(const TablePlantSource* row, float efficiency, float miningSpeed) {
    // Without a row the icon stays as it is and the name is emptied; yield and rate come from the
    // numbers alone and are still written.
    if (row) GameExtension::SetSprite(icon, row->icon());
    if (name) name->SetText(row ? LT::Get(row->name()) : std::string());
    // Efficiency is a fraction here: 0.25 is shown as 25 percent, and at mining speed 4 the rate
    // below is 0.25 * 4 = 1 per second.
    if (yield) yield->SetText(StringFormat("{0}%", MiningText::Fixed2(efficiency * 100)));
    if (rate) rate->SetText(StringFormat("{0}/sec", MiningText::Fixed2(efficiency * miningSpeed)));
}

void PlantResourceElement::SetMined(float units) {
    if (mined) mined->SetText(GameExtension::KMB(units));
}

} // namespace tavrine
