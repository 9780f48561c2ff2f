/*
 * Draws a synthesis recipe and runs its repeating countdown. SetData lays out the ingredients and
 * takes the cycle time from the table row; StartSynthesis registers the element with the update
 * manager, whose OnUpdate calls feed Tick. At zero Tick collects the product, then either begins
 * another cycle or switches off. isOn is the one state behind the timer, the buttons and the
 * registration, so every stop goes through SwitchOff, which keeps the three in step.
 */
#include "mining/PlantSynthesisElement.h"

#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "tables/LT.h"
#include "tables/StringFormat.h"
#include "tables/TablePlantSource.h"
#include "ui/GameExtension.h"
#include "ui/UIUtil.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
constexpr Color kEnough{1, 1, 1, 1};
constexpr Color kShort{1, 0.45f, 0.4f, 1};
// A lone icon gets the larger size; icons on the ring are smaller so that several fit around the
// centre.
constexpr float kOneIconSize = 104;
constexpr float kRingIconSize = 70;
} // namespace

const TypeInfo& PlantSynthesisElement::StaticType() {
    static TypeInfo& t = RegisterClass<PlantSynthesisElement, Component>("Tavrine.PlantSynthesisElement",
                                                                         &Component::StaticType())
                             .Field("id", &PlantSynthesisElement::id)
                             .Reference("ingredientSpot", &PlantSynthesisElement::ingredientSpot)
                             .Reference("countText", &PlantSynthesisElement::countText)
                             .Reference("nameText", &PlantSynthesisElement::nameText)
                             .Reference("productIcon", &PlantSynthesisElement::productIcon)
                             .Reference("productCount", &PlantSynthesisElement::productCount)
                             .Reference("timeText", &PlantSynthesisElement::timeText)
                             .Reference("bar", &PlantSynthesisElement::bar)
                             .Reference("startButton", &PlantSynthesisElement::startButton)
                             .Reference("cancelButton", &PlantSynthesisElement::cancelButton);
    return t;
}

void PlantSynthesisElement::Awake() {
    // Both handlers hold weak references, so a click after the element is destroyed does nothing.
    UIUtil::OnClick(startButton, [self = WeakRef<PlantSynthesisElement>(this)] {
        if (PlantSynthesisElement* e = self.get()) e->StartSynthesis();
    });
    UIUtil::OnClick(cancelButton, [self = WeakRef<PlantSynthesisElement>(this)] {
        if (PlantSynthesisElement* e = self.get()) e->Cancel();
    });
    ShowButtons();
}

void PlantSynthesisElement::OnDestroy() {
    // The update list holds a plain pointer.
    UpdateManager::Remove(this);
}

// Builds icons on demand up to index i and keeps them for later recipes. Icon and count label are
// pushed together, so one index fits both lists. Returns null when there is no ingredientSpot to
// build under and the icon doesn't exist yet.
Image* PlantSynthesisElement::IngredientIcon(size_t i) {
    while (mIngredients.size() <= i && ingredientSpot) {
        GameObject* go =
            GameObject::Create("Ingredient" + std::to_string(mIngredients.size()), ingredientSpot);
        auto* img = go->AddComponent<Image>();
        // Icon and label ignore raycasts, so they don't catch taps meant for what lies under them.
        img->raycastTarget = false;
        img->preserveAspect = true;
        GameObject* label = GameObject::Create("Count", go);
        RectTransform& lr = label->rectTransform();
        // Beside the icon, so the ring's labels never cover its other icons.
        lr.anchorMin = lr.anchorMax = {1, 0.5f};
        lr.pivot = {0, 0.5f};
        lr.anchoredPosition = {-6, -16};
        lr.sizeDelta = {80, 40};
        auto* text = label->AddComponent<Text>();
        text->font = "Fonts/NotoSansCJK-Bold";
        text->fontSize = 28;
        text->alignment = Text::Anchor::MiddleLeft;
        text->outline = true;
        text->outlineWidth = 3;
        text->raycastTarget = false;
        mIngredients.push_back(img);
        mIngredientCounts.push_back(text);
    }
    return i < mIngredients.size() ? mIngredients[i] : nullptr;
}

void PlantSynthesisElement::SetData(const TablePlantSource& row) {
    // A different recipe stops the running one. The same recipe passes through with isOn and time
    // untouched, which lets the panel refill a running element.
    if (id != row.id() && isOn) SwitchOff();
    id = row.id();
    originTime = static_cast<float>(row.composite());
    if (!isOn) time = originTime;
    const auto& targets = row.compositeTargets();
    const auto& counts = row.compositeCount();
    const size_t n = targets.size();
    // Runs over the longer of the two lists, so icons left from a bigger recipe get hidden: with 3
    // icons built and 2 ingredients, i = 2 is switched off.
    for (size_t i = 0; i < std::max(n, mIngredients.size()); ++i) {
        Image* img = IngredientIcon(i);
        if (!img) break;
        const bool shown = i < n;
        if (img->gameObject()->activeSelf() != shown) img->gameObject()->SetActive(shown);
        if (!shown) continue;
        const TablePlantSource* part = TablePlantSource::Get(targets[i]);
        GameExtension::SetSprite(img, part ? part->icon() : std::string());
        RectTransform& rt = img->rectTransform();
        if (n == 1) {
            rt.anchoredPosition = {0, 0};
            rt.sizeDelta = {kOneIconSize, kOneIconSize};
        } else {
            // Spreads the icons evenly, in radians, from the top: sine goes to x and cosine to y.
            // With 3 ingredients and radius 65, i = 0 lands at (0, 65) and i = 1, at 120 degrees,
            // at about (56, -32.5).
            const float a = 360.0f / static_cast<float>(n) * static_cast<float>(i) * 0.017453293f;
            rt.anchoredPosition = {kCircleRadius * std::sin(a), kCircleRadius * std::cos(a)};
            rt.sizeDelta = {kRingIconSize, kRingIconSize};
        }
        // With several ingredients each icon carries its own count; one ingredient uses the line below.
        Text* label = mIngredientCounts[i];
        label->gameObject()->SetActive(n > 1);
        // A count missing from the table is shown as 0, and ShowStock treats it as a need of 0 as
        // well.
        label->SetText(StringFormat("x{0}", i < counts.size() ? counts[i] : 0));
    }
    if (countText) {
        countText->gameObject()->SetActive(n == 1);
        countText->SetText(StringFormat("x {0}", counts.empty() ? 0 : counts[0]));
    }
    GameExtension::SetSprite(productIcon, row.icon());
    if (nameText) nameText->SetText(LT::Get(row.name()));
    if (productCount) productCount->SetText("x 1");
    // Comes after the loop and the new id: ShowStock looks the recipe up by id and colours the
    // labels the loop has built.
    ShowStock();
    ShowTimer();
    ShowButtons();
}

// Colours each count by whether the hut holds enough for one cycle; a stock equal to the need is
// enough. Stops early without a table row or player data, leaving the colours as they are.
void PlantSynthesisElement::ShowStock() {
    const TablePlantSource* row = TablePlantSource::Get(id);
    DataProxy* d = D::I();
    if (!row || !d) return;
    const auto& targets = row->compositeTargets();
    const auto& counts = row->compositeCount();
    for (size_t i = 0; i < targets.size() && i < mIngredientCounts.size(); ++i) {
        const int32_t need = i < counts.size() ? counts[i] : 0;
        const Color c = d->GetHutCount(targets[i]) >= static_cast<float>(need) ? kEnough : kShort;
        mIngredientCounts[i]->color = c;
        // The line below the icon stands for the first ingredient, so it takes that one's colour.
        if (i == 0 && countText) countText->color = c;
    }
}

// Checks the ingredients before starting and shows a toast if the check fails. A second call
// during a run returns at once, so the countdown isn't reset and the element isn't registered
// twice. Collecting happens at the end of a cycle, so a cancelled cycle loses just its elapsed
// time.
void PlantSynthesisElement::StartSynthesis() {
    if (isOn) return;
    DataProxy* d = D::I();
    if (!d || !d->CheckSynthesisContinue(id)) {
        DataServices::ShowToast(LT::Get("Synthesis_Failed_Key"));
        return;
    }
    isOn = true;
    time = originTime;
    UpdateManager::Regist(this);
    ShowTimer();
    ShowButtons();
}

void PlantSynthesisElement::Cancel() {
    SwitchOff();
}

// Puts the countdown back to the full time, which empties the bar. Tick gets here from inside
// OnUpdate, so the element can take itself off the update list while that list is calling it.
void PlantSynthesisElement::SwitchOff() {
    isOn = false;
    time = originTime;
    UpdateManager::Remove(this);
    ShowTimer();
    ShowButtons();
}

void PlantSynthesisElement::OnUpdate() {
    Tick(Time::deltaTime());
}

void PlantSynthesisElement::Tick(float seconds) {
    if (!isOn) return;
    // Clamped at zero, and a tick ends at most one cycle: with 0.5 s left, a tick of 2 s yields
    // one product and the next cycle starts at the full time.
    time = std::max(0.0f, time - seconds);
    if (time <= 0) {
        DataProxy* d = D::I();
        // Collecting comes before the check below, which has to judge the stock that is left for
        // another cycle.
        if (d) d->CollectPlantSource(id);
        // The timer also runs while the panel is hidden, and then the punch is skipped.
        if (productIcon && gameObject()->activeInHierarchy())
            Tween::PunchScale(productIcon->rectTransform(), {0.4f, 0.4f, 0}, 0.4f, 6, 0.5f);
        // Without player data the run ends too, as there is nothing to collect into.
        if (d && d->CheckSynthesisContinue(id)) {
            time = originTime;
        } else {
            SwitchOff();
            return;
        }
        ShowStock();
    }
    ShowTimer();
}

// For example 2.5 is shown as 2 and 3.5 as 4.
void PlantSynthesisElement::ShowTimer() {
    // Whole seconds, halves to the even neighbour.
    if (timeText) timeText->SetText(StringFormat("{0} S", static_cast<int64_t>(std::nearbyint(time))));
    // The bar shows the elapsed share: 4 s left of 10 gives 0.6. A recipe time of zero gives an
    // empty bar instead of a division by zero.
    if (bar) bar->fillAmount = originTime > 0 ? (originTime - time) / originTime : 0.0f;
}

// Keeps start and cancel opposite: start shows while idle, cancel while running. SetActive is
// called just when the state differs.
void PlantSynthesisElement::ShowButtons() {
    if (startButton && startButton->gameObject()->activeSelf() == isOn)
        startButton->gameObject()->SetActive(!isOn);
    if (cancelButton && cancelButton->gameObject()->activeSelf() != isOn)
        cancelButton->gameObject()->SetActive(isOn);
}

} // namespace tavrine
