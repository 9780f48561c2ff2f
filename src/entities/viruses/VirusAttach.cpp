/*
 * Keeps the images under shapesRoot in the same colour step as the body. Awake gathers them once
 * into shapes, and each colour change the base detects is passed on to every gathered image
 * through one step table shared by all copies.
 */
#include "entities/viruses/VirusAttach.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/Image.h"
#include "entities/viruses/VirusShapes.h"
#include "entities/viruses/VirusSpriteSteps.h"

namespace tavrine {

namespace {
const VirusSpriteSteps& Steps() {
    static const VirusSpriteSteps sSteps("virus_shape_attach");
    return sSteps;
}
} // namespace

const TypeInfo& VirusAttach::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusAttach, Component>("Tavrine.VirusAttach", &VirusBase::StaticType())
            .Reference("shapesRoot", &VirusAttach::shapesRoot);
    return t;
}

void VirusAttach::Awake() {
    VirusBase::Awake();
    CollectShapeImages(shapesRoot, shapes);
}

void VirusAttach::OnColorChanged(int index) {
    VirusBase::OnColorChanged(index);
    for (Image* image : shapes)
        Steps().Apply(image, index);
}

} // namespace tavrine
