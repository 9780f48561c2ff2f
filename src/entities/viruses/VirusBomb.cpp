/*
 * Recolours two layers of pictures along with the body: the single shapeBase and the images that
 * Awake gathers from under shapesRoot. The base class decides when the step changes; each layer
 * then takes its picture from its own step table, built on first use and shared by all copies.
 */
#include "entities/viruses/VirusBomb.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/Image.h"
#include "entities/viruses/VirusShapes.h"
#include "entities/viruses/VirusSpriteSteps.h"

namespace tavrine {

namespace {
const VirusSpriteSteps& BaseSteps() {
    static const VirusSpriteSteps sSteps("virus_shape_circle");
    return sSteps;
}
const VirusSpriteSteps& BombSteps() {
    static const VirusSpriteSteps sSteps("virus_shape_bomb");
    return sSteps;
}
} // namespace

const TypeInfo& VirusBomb::StaticType() {
    static TypeInfo& t = RegisterClass<VirusBomb, Component>("Tavrine.VirusBomb", &VirusBase::StaticType())
                             .Reference("shapeBase", &VirusBomb::shapeBase)
                             .Reference("shapesRoot", &VirusBomb::shapesRoot);
    return t;
}

void VirusBomb::Awake() {
    VirusBase::Awake();
    CollectShapeImages(shapesRoot, shapes);
}

void VirusBomb::OnColorChanged(int index) {
    VirusBase::OnColorChanged(index);
    BaseSteps().Apply(shapeBase, index);
    for (Image* image : shapes)
        BombSteps().Apply(image, index);
}

} // namespace tavrine
