/*
 * Fills the large picture and its three texts from values the caller has already worked out. It
 * looks up no player data, so a panel such as WeaponPanel has to call Show again whenever the
 * shown row or its state changes.
 */
#include "screens/upgrade/UpgradePreview.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "ui/GameExtension.h"

namespace tavrine {

const TypeInfo& UpgradePreview::StaticType() {
    static TypeInfo& t =
        RegisterClass<UpgradePreview, Component>("Tavrine.UpgradePreview", &Component::StaticType())
            .Reference("icon", &UpgradePreview::icon)
            .Reference("nameText", &UpgradePreview::nameText)
            .Reference("descText", &UpgradePreview::descText)
            .Reference("stateText", &UpgradePreview::stateText);
    return t;
}

void UpgradePreview::Show(const std::string& sprite, bool locked, const std::string& name,
                          const std::string& desc, const std::string& state, bool stateIsGood) {
    // Each part is drawn only if its reference is set, so a layout may leave out the picture or a
    // text.
    if (icon) {
        GameExtension::SetSprite(icon, sprite);
        GameExtension::SetGrey(icon, locked);
    }
    if (nameText) nameText->SetText(name);
    if (descText) descText->SetText(desc);
    // An empty state is written too, which clears the words left by the row shown before.
    if (stateText) {
        stateText->SetText(state);
        // Green for what the player has on, pale blue for how to get the rest.
        stateText->color = stateIsGood ? Color{0.62f, 1.0f, 0.48f, 1} : Color{0.6f, 0.86f, 1.0f, 1};
    }
}

} // namespace tavrine
