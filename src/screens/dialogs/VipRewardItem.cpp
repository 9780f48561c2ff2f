/*
 * Fills one benefit row with an icon and a label.
 */
#include "screens/dialogs/VipRewardItem.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "ui/GameExtension.h"

namespace tavrine {

const TypeInfo& VipRewardItem::StaticType() {
    static TypeInfo& t =
        RegisterClass<VipRewardItem, Component>("Tavrine.VipRewardItem", &Component::StaticType())
            .Reference("icon", &VipRewardItem::icon)
            .Reference("text", &VipRewardItem::text);
    return t;
}

void VipRewardItem::SetData(const std::string& sprite, const std::string& label) {
    GameExtension::SetSprite(icon, sprite);
    // VipView fills its rows again on every redraw, usually with the same labels, so the text is
    // set only when it differs.
    if (text && text->text != label) text->SetText(label);
}

} // namespace tavrine
