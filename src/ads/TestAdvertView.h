#pragma once

#include "ads/AdNetwork.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace tavrine {

class Button;
class GameObject;
class Image;
class Text;

// The test network's full-screen advert: drawn over everything, kept across scene loads, with a
// countdown. An interstitial or app-open advert can be closed once the countdown has run out; a
// rewarded one can be closed at any time but pays only when its countdown has run out. The countdown
// runs on real time, since the game's clock stands still while an advert shows.
class TestAdvertView : public Component {
    TAVRINE_TYPE(TestAdvertView)

public:
    struct Callbacks {
        std::function<void()> onRewardEarned, onClicked, onClosed;
    };

    Text* kindText = nullptr;
    Text* countdownText = nullptr;
    Image* countdownFill = nullptr;
    Text* rewardText = nullptr;
    GameObject* rewardPanel = nullptr; // holds rewardText; rewarded adverts only
    Button* closeButton = nullptr;
    Button* body = nullptr;

    // Shows one from its template ("Prefabs/UI/View/TestAdvertView"); none (logged) when it is missing.
    // A closed advert is hidden, not destroyed, and the next show reveals it again.
    static TestAdvertView* Open(AdFormat format, const std::string& placement, float countdown,
                                Callbacks callbacks);
    // Makes the advert from its template now, hidden, unless one is kept: the first show then only
    // reveals it.
    static void BuildAhead();
    // The banner strip ("Prefabs/UI/View/TestBannerView"), hidden, at the top or bottom centre.
    static GameObject* OpenBanner(bool top);
    // The advert on screen, if any.
    static TestAdvertView* Showing();

    // Whether a player may close it now without losing anything: the countdown has run out.
    bool closeReady() const { return mLeft <= 0; }
    AdFormat format() const { return mFormat; }
    void OnClickClose();
    void OnClickBody();
    // Drops the callbacks (the network that made them is going away).
    void Detach() { mCallbacks = {}; }

    // When no finger can answer the advert (a headless run) or the autoplay bot plays, the close
    // button is tapped for the player this long after the countdown allows it.
    static inline bool botPlays = false;
    // A replayed or recorded session answers adverts itself, as the player did, so nobody stands in.
    static inline bool inputReplayed = false;
    static constexpr float kStandInDelay = 0.5f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static TestAdvertView* Build();
    void Refresh();
    bool StandIn() const;
    AdFormat mFormat = AdFormat::Interstitial;
    float mLeft = 0, mCountdown = 0, mReadyFor = 0;
    bool mPaid = false, mClosed = false;
    Callbacks mCallbacks;
};

} // namespace tavrine
