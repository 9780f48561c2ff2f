/*
 * Passes one index on to every item in its list, skipping empty slots.
 */
#include "ui/RadioGroup.h"

#include "engine/core/ClassRegistration.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& RadioGroup::StaticType() {
    static TypeInfo& t =
        RegisterClass<RadioGroup, Component>("Tavrine.RadioGroup", &RadioBase::StaticType())
            .AddMember(RefListMember("radios", &RadioGroup::radios, &RadioGroup::mRadioRefs));
    return t;
}

void RadioGroup::Awake() {
    // The references must be resolved first, because the base Awake applies radioIndex to the
    // items.
    mRadioRefs.Resolve(gameObject(), radios, "RadioGroup " + name());
    RadioBase::Awake();
}

void RadioGroup::Radio(int index) {
    radioIndex = index;
    for (RadioItem* r : radios)
        if (r) r->Radio(index);
}

int RadioGroup::GetOptionCount() const {
    // -1 means no item seen yet; counts of 3 and 2 give 2.
    int n = -1;
    for (const RadioItem* r : radios)
        if (r) n = n < 0 ? r->GetOptionCount() : std::min(n, r->GetOptionCount());
    return n < 0 ? 0 : n;
}

} // namespace tavrine
