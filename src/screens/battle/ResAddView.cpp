/*
 * Plays one gain animation from two static inputs, resType and amountText, which must be set
 * before the view opens. Awake records the laid-out positions once; OnOpen stops the tweens of an
 * earlier run, puts the widgets back to their starting pose and starts afresh, so the view can be
 * opened again while it still plays. DoTwEff chains an icon's burst, flight and fade through
 * completion callbacks, while CloseLater runs beside them on its own timer.
 */
#include "screens/battle/ResAddView.h"

#include "aircraft/BattleSpace.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RectTransform.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "screens/battle/WidgetTweens.h"
#include "services/AudioManager.h"
#include "ui/GameExtension.h"
#include "ui/UIUtil.h"

namespace tavrine {

const TypeInfo& ResAddView::StaticType() {
    static TypeInfo& t =
        RegisterClass<ResAddView, Component>("Tavrine.ResAddView", &ViewBase::StaticType())
            .Reference("center", &ResAddView::center)
            .Reference("icon", &ResAddView::icon)
            .Reference("title", &ResAddView::title)
            .AddMember(RefListMember("iconEffs", &ResAddView::iconEffs, &ResAddView::mIconEffRefs));
    return t;
}

const char* ResAddView::SpriteOf(ResType type) {
    switch (type) {
    case ResType::Coin:
        return "icon_coin";
    case ResType::Energy:
        return "icon_energy";
    case ResType::Diamond:
        return "icon_diamond";
    default:
        return "";
    }
}

Vector2 ResAddView::TargetOf(ResType type) {
    switch (type) {
    case ResType::Coin:
        return UIUtil::COIN_POS();
    case ResType::Energy:
        return UIUtil::ENERGY_POS();
    case ResType::Diamond:
        return UIUtil::DIAMOND_POS();
    default:
        return {0, 0};
    }
}

void ResAddView::Awake() {
    // The references must be resolved first, because the loop below reads positions through
    // iconEffs.
    mIconEffRefs.Resolve(gameObject(), iconEffs, "ResAddView");
    // The template's layout is where every flight heads first.
    if (center) rawCenterPos = center->anchoredPosition;
    // rawPos runs parallel to iconEffs: a null icon still gets an entry, so OnOpen can use the
    // same index for both.
    rawPos.clear();
    for (Image* img : iconEffs)
        rawPos.push_back(img ? img->rectTransform().anchoredPosition : Vector2{});
}

void ResAddView::OnOpen() {
    ViewBase::OnOpen();
    AudioManager::PlaySound("coin");
    isOpening = true;
    if (title) title->text = amountText;
    const char* sprite = SpriteOf(resType);
    const Vector2 target = TargetOf(resType);

    if (center) {
        Tween::Kill(*center);
        center->localScale = {0.1f, 0.1f, 1};
        Tween::Scale(*center, 1.0f, 0.2f);
        center->anchoredPosition = rawCenterPos;
        Tween::AnchorPos(*center, rawCenterPos + Vector2{0, 80}, 0.25f);
    }
    if (icon) GameExtension::SetSprite(icon, sprite);
    for (size_t j = 0; j < iconEffs.size(); ++j) {
        Image* img = iconEffs[j];
        if (!img) continue;
        GameExtension::SetSprite(img, sprite);
        // Later icons fly longer (0.4 s for the first, 0.6 s for the third), which spreads out
        // their arrivals.
        DoTwEff(img, rawPos[j], target, 0.4f + 0.1f * static_cast<float>(j));
    }

    // The previous run left alpha fading towards 0, so it goes back to 1. The new fade runs from 2
    // s to 2.5 s, ending as CloseLater closes the view.
    if (auto* group = GetComponent<CanvasGroup>()) {
        Tween::Kill(static_cast<Component*>(group));
        group->alpha = 1;
        widget_tweens::Alpha(group, 0, 0.5f).SetDelay(2);
    }
    // Without this, the timer of an earlier opening would close the restarted animation too soon.
    StopAllCoroutines();
    StartCoroutine(CloseLater());
}

void ResAddView::OnClose() {
    ViewBase::OnClose();
    isOpening = false;
}

Task ResAddView::CloseLater() {
    co_await Seconds{2.5f};
    Close();
}

void ResAddView::DoTwEff(Image* image, Vector2 raw, Vector2 target, float dur) {
    RectTransform& rt = image->rectTransform();
    Tween::Kill(rt);
    // The fade is filed under the image as a Component, not under its RectTransform, so it needs
    // its own Kill.
    Tween::Kill(static_cast<Component*>(image));
    image->color.a = 1;
    // Icons start at the main icon's place, converted to their own anchored space. Without a main
    // icon they start at their layout position and the burst covers no distance.
    const Vector2 from = icon ? BattleSpace::UIToAnchored(rt, UIUtil::GetUIPos(icon->rectTransform())) : raw;
    rt.anchoredPosition = from;
    rt.localScale = {0, 0, 1};
    Tween::Scale(rt, Vector3{0.5f, 0.5f, 1}, 0.1f).SetDelay(0.9f);

    // The burst covers 65 to 100% of the way to the layout position, so icons scatter differently
    // on each run.
    const float share = GameRandom::Range(0.65f, 1.0f);
    const float moveTime = 0.1f + GameRandom::Range(0.0f, 0.2f);
    const float delay = GameRandom::Range(0.9f, 1.0f);
    // The callback outlives this call, so it captures a pointer by value; capturing rt by copy
    // would copy the transform itself.
    RectTransform* r = &rt;
    Tween::AnchorPos(rt, from + (raw - from) * share, moveTime)
        .SetDelay(delay)
        .OnComplete([r, image, target, dur] {
            Tween::AnchorPos(*r, BattleSpace::UIToAnchored(*r, target), dur)
                .SetDelay(0.5f)
                .OnComplete([image] {
                    widget_tweens::GraphicAlpha(image, 0, 0.15f);
                    AudioManager::PlaySound("button_normal");
                });
        });
}

} // namespace tavrine
