/*
 * Shows one buff's current state on three optional widgets. SetData is meant to be called
 * repeatedly: it compares sprite names and text with what is already shown and writes only
 * differences, while the fill is written on every call.
 */
#include "screens/battle/UIBuffItem.h"

#include "battle/buffs/BuffData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "ui/GameExtension.h"

namespace tavrine {

const TypeInfo& UIBuffItem::StaticType() {
    static TypeInfo& t = RegisterClass<UIBuffItem, Component>("Tavrine.UIBuffItem", &Component::StaticType())
                             .Reference("bg", &UIBuffItem::bg)
                             .Reference("forward", &UIBuffItem::forward)
                             .Reference("nameText", &UIBuffItem::nameText);
    return t;
}

void UIBuffItem::SetData(const BuffData& buff) {
    if (bg && mBgSprite != buff.uiIcon()) {
        mBgSprite = buff.uiIcon();
        GameExtension::SetSprite(bg, mBgSprite);
    }
    if (forward) {
        // The fill sprite depends on the buff's type: type 3 gives "ui_buff_fill_3".
        std::string fill = "ui_buff_fill_" + std::to_string(buff.type());
        if (fill != mForwardSprite) {
            mForwardSprite = std::move(fill);
            GameExtension::SetSprite(forward, mForwardSprite);
        }
        // The fill shrinks as the buff runs: progress 0.25 leaves 0.75 filled.
        forward->fillAmount = 1 - buff.progress();
    }
    if (nameText && nameText->text != buff.name) nameText->text = buff.name;
}

} // namespace tavrine
