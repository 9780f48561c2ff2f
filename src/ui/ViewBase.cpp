/*
 * Registers the view base type with Component as its parent, and passes closing on to UIManager by
 * type.
 */
#include "ui/ViewBase.h"

#include "engine/core/ClassRegistration.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& ViewBase::StaticType() {
    static TypeInfo& t = RegisterClass<ViewBase, Component>("Tavrine.ViewBase", &Component::StaticType());
    return t;
}

void ViewBase::Close() {
    UIManager::Close(GetType());
}

} // namespace tavrine
