/*
 * Restarts a panel's slide from the bottom, first ending any running tween that would fight over
 * its position.
 */
#include "mining/MiningSheet.h"

#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"

namespace tavrine {

void MiningSheet::SlideIn(RectTransform* sheet) {
    if (!sheet) return;
    Tween::Kill(*sheet);
    sheet->anchoredPosition = {0, 0};
    Tween::AnchorPos(*sheet, {0, kTopY}, kSlideTime).SetEase(Ease::OutBack, 1.0f);
}

} // namespace tavrine
