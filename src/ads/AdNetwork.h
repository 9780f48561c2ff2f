#pragma once

#include <string>
#include <string_view>

namespace tavrine {

enum class AdFormat { AppOpen = 0, Interstitial = 1, Rewarded = 2, Banner = 3 };

std::string_view AdFormatName(AdFormat format);

// What an advert network reports. Networks call these on threads of their own: an implementation
// hands anything that touches the game over to the main thread.
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void OnSdkInitialised() = 0;
    virtual void OnAdLoaded(AdFormat format) = 0;
    virtual void OnAdLoadFailed(AdFormat format, int errorCode) = 0;
    virtual void OnAdDisplayed(AdFormat format) = 0;
    virtual void OnAdDisplayFailed(AdFormat format) = 0;
    virtual void OnAdClicked(AdFormat format) = 0;
    virtual void OnAdHidden(AdFormat format) = 0;
    virtual void OnAdReceivedReward(AdFormat format) = 0;
    virtual void OnAdRevenuePaid(AdFormat format) = 0;
};

// The advert network the ads manager drives. Every operation is called on the main thread.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // The mediation platform's name sent with advert events.
    virtual std::string name() const = 0;
    // The listener must outlive the network, or be replaced by null first.
    virtual void SetListener(AdNetworkListener* listener) = 0;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;

    // App-open, interstitial and rewarded units.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format) const = 0;
    virtual void Show(AdFormat format, const std::string& placement) = 0;

    // The banner: made once (hidden, loading), then shown and hidden.
    virtual void CreateBanner(const std::string& unitId, bool top) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    // Once a frame, with the frame's real time: a network may deliver its callbacks here.
    virtual void Advance(float realSeconds) { (void)realSeconds; }
};

} // namespace tavrine
