/*
 * Shows or hides a tip button according to its text and toggles the bubble that explains it.
 * SetData decides whether the object is active, and OnEnable closes the bubble without a fade.
 */
#include "screens/upgrade/ButtonTips.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/render/Text.h"
#include "ui/FadeGroup.h"

namespace tavrine {

const TypeInfo& ButtonTips::StaticType() {
    static TypeInfo& t = RegisterClass<ButtonTips, Component>("Tavrine.ButtonTips", &ViewBase::StaticType())
                             .Reference("tipsText", &ButtonTips::tipsText)
                             .Reference("msgFade", &ButtonTips::msgFade)
                             .Method("OnClickTips", &ButtonTips::OnClickTips)
                             .Method("OnClickTipsClose", &ButtonTips::OnClickTipsClose);
    return t;
}

void ButtonTips::OnEnable() {
    HideMsg();
}

void ButtonTips::HideMsg() {
    if (msgFade) msgFade->FadeOutImmediately();
}

// SetActive is called just on a change, so new text for a tip already showing does not enable it
// again and leaves an open bubble open. Empty text returns early and keeps the old string in
// tipsText.
void ButtonTips::SetData(const std::string& text) {
    if (text.empty()) {
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
        return;
    }
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (tipsText) tipsText->SetText(text);
}

void ButtonTips::OnClickTips() {
    if (!msgFade) return;
    // The tip button opens the bubble and a second press closes it again.
    if (msgFade->hasIn())
        msgFade->FadeOut();
    else
        msgFade->FadeIn();
}

void ButtonTips::OnClickTipsClose() {
    if (msgFade) msgFade->FadeOut();
}

} // namespace tavrine
