/*
 * Collects resource gains in a shared static map and shows them as a list of pooled tips in a
 * panel that pops open. Show merges the gains into the map and opens the view; OnOpen turns each
 * entry into a tip and empties the map. The tips stay in the elements list until the next opening
 * or OnClose hands them back to their pool.
 */
#include "mining/PlantIdleView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "mining/PlantSourceTipElement.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& PlantIdleView::StaticType() {
    static TypeInfo& t =
        RegisterClass<PlantIdleView, Component>("Tavrine.PlantIdleView", &ViewBase::StaticType())
            .Reference("content", &PlantIdleView::content)
            .Reference("close", &PlantIdleView::close)
            .Reference("panel", &PlantIdleView::panel)
            .Method("OnClickClose", &PlantIdleView::OnClickClose);
    return t;
}

void PlantIdleView::Show(const std::map<std::string, int32_t>& gains) {
    // Gains add up by icon until a view opens: 5 waiting and 3 new make 8. Zero and negative units
    // are skipped, so they never create an entry.
    for (const auto& [icon, units] : gains)
        if (units > 0) counts[icon] += units;
    // The merged map is tested, not the argument, so gains still waiting from an earlier call open
    // the view too.
    if (counts.empty()) return;
    UIManager::Open<PlantIdleView>(UILayer::Top);
}

void PlantIdleView::OnOpen() {
    ViewBase::OnOpen();
    RecycleAll();
    for (const auto& [icon, units] : counts)
        if (PlantSourceTipElement* tip = PlantSourceTipElement::ShowIn(content, icon, units))
            elements.push_back(tip);
    counts.clear();
    if (close) close->gameObject()->SetActive(false);
    if (!panel) return;
    // A pop left from an earlier opening would fight the new one over the scale.
    Tween::Kill(*panel);
    panel->localScale = {0, 0, 1};
    WeakRef<PlantIdleView> self(this);
    // The close button stays hidden until the pop ends, so the panel can't be dismissed half open.
    Tween::Scale(*panel, 1.0f, kPopTime).SetEase(Ease::OutBack).OnComplete([self] {
        PlantIdleView* v = self.get();
        if (v && v->close) v->close->gameObject()->SetActive(true);
    });
}

void PlantIdleView::OnClose() {
    ViewBase::OnClose();
    RecycleAll();
}

void PlantIdleView::RecycleAll() {
    for (PlantSourceTipElement* tip : elements)
        if (tip) tip->Recycle();
    // Recycled tips may be handed out again, so no pointer to them is kept; a second call then
    // does nothing.
    elements.clear();
}

void PlantIdleView::OnClickClose() {
    Close();
}

} // namespace tavrine
