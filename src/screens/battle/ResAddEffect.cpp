#include "screens/battle/ResAddEffect.h"

#include "screens/battle/ResAddView.h"
#include "ui/UIManager.h"

#include <string>

namespace tavrine {

void ResAddEffect::Play(ResType type, int amount) {
    ResAddView::resType = type;
    ResAddView::amountText = "+" + std::to_string(amount);
    // Opening again while open restarts the animation with the new type and amount.
    UIManager::Open<ResAddView>(UILayer::Top);
}

} // namespace tavrine
