/*
 * Ties analytics sessions to the application's life through one flag, mSessionOpen: Awake opens
 * the first session, pause events close and reopen it, and OnDestroy closes whatever is still
 * open. Because of the flag, a second pause or resume in a row does nothing, so starts and ends
 * stay paired.
 */
#include "ads/NuboAnalyticsManager.h"

#include "ads/NuboGA.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

#include <cmath>

namespace tavrine {

const TypeInfo& NuboAnalyticsManager::StaticType() {
    static TypeInfo& t = RegisterClass<NuboAnalyticsManager, Component>("Tavrine.NuboAnalyticsManager",
                                                                        &Component::StaticType());
    return t;
}

void NuboAnalyticsManager::Awake() {
    NuboGA::Initialize();
    NuboGA::StartSession();
    mSessionOpen = true;
    GameObject::DontDestroyOnLoad(gameObject());
}

void NuboAnalyticsManager::OnEnable() {
    EventBus::BindUntilDisable<ApplicationPauseEvent>(
        this, [this](const ApplicationPauseEvent& e) { OnPause(e.paused); });
}

void NuboAnalyticsManager::Start() {
    OnGameInit();
}

void NuboAnalyticsManager::OnGameInit() {
    NuboGA::WebCondition();
    NuboGA::TimeStamp();
}

// The clock is not reset between sessions: pausing at 60.7 s reports 60, and a later pause at
// 100.2 s reports 100.
void NuboAnalyticsManager::Playtime() {
    NuboGA::DesignEvent("Playtime", std::floor(Time::realtimeAsDouble()));
}

void NuboAnalyticsManager::OnPause(bool paused) {
    if (paused && mSessionOpen) {
        // Sent before EndSession, so that the event falls inside the session it closes.
        Playtime();
        NuboGA::EndSession();
        mSessionOpen = false;
    } else if (!paused && !mSessionOpen) {
        NuboGA::StartSession();
        mSessionOpen = true;
    }
}

void NuboAnalyticsManager::OnDestroy() {
    // A quit from the background has already closed the session with its play time.
    if (!mSessionOpen) return;
    Playtime();
    NuboGA::EndSession();
    mSessionOpen = false;
}

} // namespace tavrine
