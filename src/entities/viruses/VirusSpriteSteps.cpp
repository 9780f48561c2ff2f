/*
 * Resolves the step through operator[], so an out-of-range one still yields a name.
 */
#include "entities/viruses/VirusSpriteSteps.h"

#include "engine/render/Image.h"

namespace tavrine {

void VirusSpriteSteps::Apply(Image* image, int step) const {
    if (image) image->SetSprite((*this)[step]);
}

} // namespace tavrine
