/*
 * Keeps the side shapes in step with the body's colour: the base handles the change first, then
 * the subclass's shapeSteps() supplies the sprites.
 */
#include "entities/viruses/VirusTwinShapes.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/Image.h"
#include "entities/viruses/VirusSpriteSteps.h"

namespace tavrine {

const TypeInfo& VirusTwinShapes::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusTwinShapes, Component>("Tavrine.VirusTwinShapes", &VirusBase::StaticType())
            .Reference("triangleImage1", &VirusTwinShapes::triangleImage1)
            .Reference("triangleImage2", &VirusTwinShapes::triangleImage2);
    return t;
}

void VirusTwinShapes::OnColorChanged(int index) {
    VirusBase::OnColorChanged(index);
    // An index beyond the steps is clamped, so 7 shows "_5"; an empty image slot is skipped.
    shapeSteps().Apply(triangleImage1, index);
    shapeSteps().Apply(triangleImage2, index);
}

} // namespace tavrine
