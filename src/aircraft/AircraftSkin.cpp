/*
 * Keeps the body image showing the right sprite, once on waking and again on each ChangeSkin
 * event. Both paths go through Refresh, which prefers the fixed sprite and otherwise looks up the
 * skin in use in the skin table. The image has to be found before the first Refresh, which does
 * nothing without one.
 */
#include "aircraft/AircraftSkin.h"

#include "aircraft/AircraftServices.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "services/events/EventGameData.h"
#include "tables/TableSkin.h"

#include <string>

namespace tavrine {

const TypeInfo& AircraftSkin::StaticType() {
    static TypeInfo& t =
        RegisterClass<AircraftSkin, Component>("Tavrine.AircraftSkin", &Component::StaticType())
            .Reference("icon", &AircraftSkin::icon)
            .Field("fixedSprite", &AircraftSkin::fixedSprite);
    return t;
}

void AircraftSkin::Awake() {
    if (!icon)
        if (GameObject* body = gameObject()->Find("planeRoot/plane_1/body"))
            icon = body->GetComponent<Image>();
    Refresh();
    // The handler captures this component, so its binding must not outlast it.
    EventBus::BindUntilDestroy<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action == EventGameData::ChangeSkin) Refresh();
    });
}

void AircraftSkin::Refresh() {
    if (!icon) return;
    // Checked first, so a skin change only sets the same fixed sprite again.
    if (!fixedSprite.empty()) {
        icon->SetSprite(fixedSprite);
        return;
    }
    const int skin = AircraftServices::CurUsedSkin();
    const TableSkin* row = TableSkin::Get(skin);
    if (!row || row->icon().empty()) {
        // Keep whatever the template shows rather than a blank ship.
        Log::Warning("No skin icon for skin " + std::to_string(skin));
        return;
    }
    icon->SetSprite(row->icon());
}

} // namespace tavrine
