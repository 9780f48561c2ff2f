/*
 * Starts a set of fades together and turns their separate completion events into one callback.
 * Prepare activates the object and gathers the fades into mListening, which the loops, counters
 * and queries all read. Each direction keeps its own callback and count, so a fade-in and a
 * fade-out are tracked apart.
 */
#include "ui/FadeGroup.h"

#include "engine/core/ClassRegistration.h"
#include "ui/Fade.h"

namespace tavrine {

const TypeInfo& FadeGroup::StaticType() {
    static TypeInfo& t = RegisterClass<FadeGroup, Component>("Tavrine.FadeGroup", &Component::StaticType())
                             .Field("alwaysFindFades", &FadeGroup::alwaysFindFades)
                             .Field("onStartFindFades", &FadeGroup::onStartFindFades)
                             .Property("hasIn", &FadeGroup::hasIn)
                             .Property("hasOut", &FadeGroup::hasOut);
    return t;
}

void FadeGroup::Awake() {
    if (onStartFindFades) {
        CollectFades();
        m_isStartFadesCollected = true;
    }
}

void FadeGroup::OnDestroy() {
    Unlisten();
}

void FadeGroup::Unlisten() {
    // A fade destroyed since it was collected reads as null here and has no listener left to
    // remove.
    for (Listening& l : mListening)
        if (Fade* f = l.fade.get()) {
            f->onFadeInComplete.RemoveListener(l.inId);
            f->onFadeOutComplete.RemoveListener(l.outId);
        }
    mListening.clear();
}

void FadeGroup::CollectFades() {
    // The old listeners go first: a fade found again would otherwise carry two and be counted
    // twice.
    Unlisten();
    m_fades.clear();
    gameObject()->GetComponentsInChildren<Fade>(m_fades, true);
    for (Fade* f : m_fades) {
        Listening l;
        l.fade = f;
        l.inId = f->onFadeInComplete.AddListener([this]() { OnOneFadedIn(); });
        l.outId = f->onFadeOutComplete.AddListener([this]() { OnOneFadedOut(); });
        mListening.push_back(l);
    }
}

void FadeGroup::Prepare() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // With alwaysFindFades off and onStartFindFades on, the list is gathered just once, here or in
    // Awake.
    if (alwaysFindFades || (onStartFindFades && !m_isStartFadesCollected)) {
        CollectFades();
        m_isStartFadesCollected = true;
    }
}

void FadeGroup::OnOneFadedIn() {
    if (!mInCallback) return;
    ++mInCount;
    // Recounted at each completion, so a fade destroyed or disabled midway is no longer waited
    // for. With three fades, one having enableFadeIn off, two are expected: the first completion
    // returns below, the second reports.
    int expected = 0;
    for (const Listening& l : mListening)
        if (Fade* f = l.fade.get(); f && f->enableFadeIn) ++expected;
    if (mInCount < expected) return;
    // Moved out and cleared before the call, so the callback may start another FadeIn without its
    // new callback being wiped.
    auto callback = std::move(mInCallback);
    mInCallback = nullptr;
    callback();
}

void FadeGroup::OnOneFadedOut() {
    if (!mOutCallback) return;
    ++mOutCount;
    int expected = 0;
    for (const Listening& l : mListening)
        if (Fade* f = l.fade.get(); f && f->enableFadeOut) ++expected;
    if (mOutCount < expected) return;
    auto callback = std::move(mOutCallback);
    mOutCallback = nullptr;
    callback();
}

void FadeGroup::FadeIn(std::function<void()> onComplete) {
    Prepare();
    // Callback and count are set before any fade starts, so a completion raised inside the loop
    // still counts.
    mInCallback = std::move(onComplete);
    mInCount = 0;
    ForEachFade([](Fade* f) { f->FadeIn(); });
}

void FadeGroup::FadeOut(std::function<void()> onComplete) {
    Prepare();
    mOutCallback = std::move(onComplete);
    mOutCount = 0;
    ForEachFade([](Fade* f) { f->FadeOut(); });
}

void FadeGroup::FadeInImmediately() {
    Prepare();
    // Drops the callback of a fade-in still under way without running it.
    mInCallback = nullptr;
    ForEachFade([](Fade* f) { f->FadeInImmediately(); });
}

void FadeGroup::FadeOutImmediately() {
    Prepare();
    mOutCallback = nullptr;
    ForEachFade([](Fade* f) { f->FadeOutImmediately(); });
}

void FadeGroup::HideImmidiately() {
    gameObject()->SetActive(false);
}

bool FadeGroup::hasIn() const {
    for (const Listening& l : mListening)
        if (Fade* f = l.fade.get(); f && f->isIn()) return true;
    return false;
}

// Both queries are true while the fades are mixed, and both false when none is collected.
bool FadeGroup::hasOut() const {
    for (const Listening& l : mListening)
        if (Fade* f = l.fade.get(); f && !f->isIn()) return true;
    return false;
}

} // namespace tavrine
