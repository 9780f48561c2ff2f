#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

#include <functional>
#include <vector>

namespace tavrine {

class Fade;

// Drives every fade below it together and reports once when all of them have finished.
class FadeGroup : public Component {
    TAVRINE_TYPE(FadeGroup)

public:
    // Collect the fades again before every fade (the list may have grown).
    bool alwaysFindFades = true;
    // Collect them when the group is made (and before the first fade if that did not happen).
    bool onStartFindFades = true;

    // onComplete runs once, when every fade that can fade in has finished.
    void FadeIn(std::function<void()> onComplete = nullptr);
    void FadeOut(std::function<void()> onComplete = nullptr);
    void FadeInImmediately();
    void FadeOutImmediately();
    void HideImmidiately();
    // Any fade is in (or out).
    bool hasIn() const;
    bool hasOut() const;
    const std::vector<Fade*>& fades() const { return m_fades; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Listening {
        WeakRef<Fade> fade;
        int inId = 0, outId = 0;
    };
    void Prepare();
    void CollectFades();
    void Unlisten();
    void OnOneFadedIn();
    void OnOneFadedOut();
    // Calls f on every collected fade that still exists. A fade's callbacks may deactivate objects
    // or re-collect the fades, so it walks a copy.
    template <class F> void ForEachFade(F f) {
        std::vector<WeakRef<Fade>> fades;
        fades.reserve(mListening.size());
        for (const Listening& l : mListening)
            fades.push_back(l.fade);
        for (const auto& w : fades)
            if (Fade* fade = w.get()) f(fade);
    }

    std::vector<Fade*> m_fades;
    std::vector<Listening> mListening;
    bool m_isStartFadesCollected = false;
    int mInCount = 0, mOutCount = 0;
    std::function<void()> mInCallback, mOutCallback;
};

} // namespace tavrine
