/*
 * Makes the mining classes known to the type registry and connects the data layer to the idle
 * summary screen, so it has to run before either is used.
 */
#include "mining/MiningTypes.h"

#include "data/proxy/DataServices.h"
#include "mining/Bee.h"
#include "mining/Plant.h"
#include "mining/PlantCargeView.h"
#include "mining/PlantDetailView.h"
#include "mining/PlantHutElement.h"
#include "mining/PlantIdleView.h"
#include "mining/PlantResourceElement.h"
#include "mining/PlantSourceTipElement.h"
#include "mining/PlantSynthesisElement.h"
#include "mining/PlantUpgradeElement.h"
#include "mining/PlantView.h"

namespace tavrine {

void RegisterMiningTypes() {
    // Building this list is what does the work: StaticType registers its class on the first call,
    // as Bee and Plant show. The loop body merely uses the pointer.
    for (const TypeInfo* t :
         {&Plant::StaticType(), &Bee::StaticType(), &PlantSourceTipElement::StaticType(),
          &PlantView::StaticType(), &PlantDetailView::StaticType(), &PlantResourceElement::StaticType(),
          &PlantUpgradeElement::StaticType(), &PlantCargeView::StaticType(), &PlantHutElement::StaticType(),
          &PlantSynthesisElement::StaticType(), &PlantIdleView::StaticType()})
        (void)t;
    // The yield-while-away rule hands its summary to the screen that shows it.
    DataServices::showIdleSummary = [](const std::map<std::string, int32_t>& gains) {
        PlantIdleView::Show(gains);
    };
}

} // namespace tavrine
