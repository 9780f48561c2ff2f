/*
 * Makes the component classes known to the class registry by asking each for its type. The request
 * itself does the work: in classes such as TextPro the type is a function-local static, registered
 * when StaticType() first runs. A component left out of the list would stay unregistered until
 * something else asked for its type.
 */
#include "ui/UIFrameworkTypes.h"

#include "ui/BackgroundMask.h"
#include "ui/ButtonEventReceiver.h"
#include "ui/ButtonEventSender.h"
#include "ui/ButtonPro.h"
#include "ui/ContentGroup.h"
#include "ui/DataBindManager.h"
#include "ui/DataBinder.h"
#include "ui/Fade.h"
#include "ui/FadeGroup.h"
#include "ui/FitBetweenBands.h"
#include "ui/GridLayoutGroupAdapter.h"
#include "ui/RadioGroup.h"
#include "ui/RadioObject.h"
#include "ui/RadioRectTransform.h"
#include "ui/ReservedBand.h"
#include "ui/SpriteAnimation.h"
#include "ui/TextPro.h"

namespace tavrine {

// Calling this again registers nothing twice for types held in such statics, as each is built
// once.
void RegisterUIFrameworkTypes() {
    // Bases need not come first in the list: a class such as RadioRectTransform asks for its
    // base's type while it registers.
    for (const TypeInfo* t : {&DataBindManager::StaticType(),
                              &DataBinder::StaticType(),
                              &BackgroundMask::StaticType(),
                              &ButtonPro::StaticType(),
                              &ButtonEventSender::StaticType(),
                              &ButtonEventReceiver::StaticType(),
                              &RadioBase::StaticType(),
                              &RadioItem::StaticType(),
                              &RadioObject::StaticType(),
                              &RadioRectTransform::StaticType(),
                              &RadioGroup::StaticType(),
                              &ContentGroup::StaticType(),
                              &GridLayoutGroupAdapter::StaticType(),
                              &SpriteAnimation::StaticType(),
                              &Fade::StaticType(),
                              &FadeAlpha::StaticType(),
                              &FadeColor::StaticType(),
                              &FadePosition::StaticType(),
                              &FadeScale::StaticType(),
                              &FadeSize::StaticType(),
                              &FadeGroup::StaticType(),
                              &TextPro::StaticType(),
                              &ReservedBand::StaticType(),
                              &FitBetweenBands::StaticType()})
        (void)t;
}

} // namespace tavrine
