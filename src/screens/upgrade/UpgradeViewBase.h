#pragma once

#include "ui/ViewBase.h"

#include <string>

namespace tavrine {

class ButtonPro;
class FadeGroup;
class RectTransform;

// What the three upgrade screens share: they slide in with their fade group, redraw from DataProxy
// whenever saved data changes while they are shown, and slide out before closing.
class UpgradeViewBase : public ViewBase {
    TAVRINE_TYPE(UpgradeViewBase)

public:
    FadeGroup* fadeGroup = nullptr;

    // Fades out, then closes; a second tap while fading does nothing more.
    void OnClickClose();
    bool isClosing() const { return mClosing; }

    // A refused action, shown by the top bar like every refusal from DataProxy.
    static void ShowRefusal(const std::string& text);
    // Too few coins: the refusal and the coin exchange.
    static void LackOfCoin();
    // An upgrade button: its price (grey and red while too dear) or the top-level text; the coin
    // beside the price (a child named "Coin") goes away at the top level.
    static void DrawUpgradeButton(ButtonPro* button, float cost, bool isMax);

protected:
    void OnOpen() override;
    void OnClose() override;
    virtual void Redraw() = 0;
    // On screens taller than the reference the sheet grows by whole rows of the list panel's grid
    // (two rows at most), so a tall phone shows more of the list instead of an empty band. The
    // list panel's siblings above it (the preview) move up with it. Safe to call on every opening.
    void FitListToScreen(RectTransform* listPanel);
    // The aircraft and weapon screens also redraw when the skin changes (the levels are per skin).
    virtual bool redrawsOnSkinChange() const { return true; }

private:
    bool mClosing = false;
    struct BaseLayout {
        bool taken = false;
        float sheetHeight = 0, listHeight = 0, listY = 0, previewY = 0, fadeFromY = 0;
    } mBase;
};

} // namespace tavrine
