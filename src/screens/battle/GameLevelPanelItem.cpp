/*
 * Turns a level's distance from the current one into a position, size, shade and opacity, then
 * applies that look at once or as tweens. LookOf is the single source for both ways, so a slide
 * ends exactly where a direct placement would put the item. Separately, each frame resizes a
 * visible boss tag to keep it readable.
 */
#include "screens/battle/GameLevelPanelItem.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "screens/battle/WidgetTweens.h"
#include "tables/TableGameLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tavrine {

namespace {
int CurrentLevel() {
    DataProxy* d = D::I();
    return d ? d->gameLevel() : 1;
}
} // namespace

const TypeInfo& GameLevelPanelItem::StaticType() {
    static TypeInfo& t =
        RegisterClass<GameLevelPanelItem, Component>("Tavrine.GameLevelPanelItem", &Component::StaticType())
            .Reference("levelText", &GameLevelPanelItem::levelText)
            .Reference("bossTag", &GameLevelPanelItem::bossTag)
            .Reference("bgImage", &GameLevelPanelItem::bgImage)
            .Reference("canvasGroup", &GameLevelPanelItem::canvasGroup)
            .Field("space", &GameLevelPanelItem::space);
    return t;
}

// With a spacing of 100 and current level 7, level 6 sits at x -100, scale 0.8, shade 0.5 and
// visible, while level 5 goes to -200 with alpha 0.
GameLevelPanelItem::Look GameLevelPanelItem::LookOf(int level) const {
    const int d = level - CurrentLevel();
    return {static_cast<float>(d * space), d == 0 ? 1.0f : 0.8f, d == 0 ? 1.0f : 0.5f,
            std::abs(d) < 2 ? 1.0f : 0.0f};
}

void GameLevelPanelItem::SetLevel(int level) {
    // No table row means no such level: the text becomes a dash and the boss tag is hidden.
    const TableGameLevel* row = TableGameLevel::Get(level);
    if (levelText) levelText->text = row ? std::to_string(level) : "-";
    if (bossTag) bossTag->SetActive(row && row->isBoss());
    const Look look = LookOf(level);
    RectTransform& rt = rectTransform();
    rt.anchoredPosition = {look.x, 0};
    rt.localScale = {look.scale, look.scale, 1};
    const Color shade{look.shade, look.shade, look.shade, 1};
    if (bgImage) bgImage->color = shade;
    if (levelText) levelText->color = shade;
    if (canvasGroup) canvasGroup->alpha = look.alpha;
}

// Runs each frame because the strip's scale is itself animated, which changes the size the tag is
// drawn at.
void GameLevelPanelItem::LateUpdate() {
    if (bossTag && bossTag->activeSelf()) FitBossTag();
}

void GameLevelPanelItem::FitBossTag() {
    // Grows the tag just enough to stay readable at the strip's drawn size, hanging below the
    // number rather than over it.
    RectTransform& tag = bossTag->rectTransform();
    // The position is overwritten below, so reading it again later would make the tag creep
    // downwards.
    if (!mTagBaseKnown) {
        mTagBasePos = tag.anchoredPosition;
        mTagBaseKnown = true;
    }
    // Uses the item's scale, not the tag's, so the factor does not feed on itself. A tag 100 wide
    // at scale 0.5 is drawn 50 wide and grows by 96 / 50 = 1.92; a zero width leaves it at 1.
    const float drawn = std::fabs(rectTransform().lossyScale().x) * tag.rect().width;
    const float k = drawn > 0 ? std::max(1.0f, kBossTagMinWidth / drawn) : 1.0f;
    tag.localScale = {k, k, 1};
    // Holds the top edge still: with height 40, base y 0 and k 1.5, the top is 20 and the new y is
    // 20 - 30 = -10.
    const float top = mTagBasePos.y + tag.rect().height * 0.5f;
    tag.anchoredPosition = {mTagBasePos.x, top - tag.rect().height * 0.5f * k};
}

void GameLevelPanelItem::FadeToLevelPos(int level) {
    const Look look = LookOf(level);
    RectTransform& rt = rectTransform();
    Tween::AnchorPosX(rt, look.x, 0.5f);
    Tween::Scale(rt, Vector3{look.scale, look.scale, 1}, 0.5f);
    const Color shade{look.shade, look.shade, look.shade, 1};
    if (bgImage) widget_tweens::Colour(bgImage, shade, 0.5f);
    if (levelText) widget_tweens::Colour(levelText, shade, 0.5f);
    // Opacity takes half the time of the slide, so an item on its way out has vanished before it
    // stops.
    if (canvasGroup) widget_tweens::Alpha(canvasGroup, look.alpha, 0.25f);
}

} // namespace tavrine
