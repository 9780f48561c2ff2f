#pragma once

// A kept ads manager on a scripted network (FakeNetwork) or the built-in test network, with the player
// store and the analytics file in a temporary folder, run frame by frame at a fixed step.
#include "ads/AdNetwork.h"
#include "ads/MediationAdsManager.h"
#include "data/DataTestSupport.h"
#include "support/FrameDriver.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace tavrine::test {

// A network the test drives: it records what the manager asks and calls back when told, from a thread
// of its own like a real network.
class FakeNetwork : public AdNetwork {
public:
    std::string name() const override { return "Fake"; }
    void SetListener(AdNetworkListener* l) override { listener = l; }
    void SetHasUserConsent(bool c) override { consent = c; }
    void SetIsAgeRestrictedUser(bool r) override { ageRestricted = r; }
    void SetDoNotSell(bool) override {}
    void SetSdkKey(const std::string&) override {}
    void Initialise() override { ++initialiseCalls; }
    bool IsInitialised() const override { return initialised; }
    void Load(AdFormat f, const std::string&) override { loads[f].push_back(Time::realtimeAsDouble()); }
    bool IsReady(AdFormat f) const override { return ready.count(f) && ready.at(f); }
    void Show(AdFormat f, const std::string& placement) override { shows.push_back({f, placement}); }
    void CreateBanner(const std::string&, bool) override { bannerCreated = true; }
    void ShowBanner() override { bannerShown = true; }
    void HideBanner() override { bannerShown = false; }

    // Calls back from another thread and waits for it, as a network's worker would.
    template <class F> void FromWorker(F call) {
        std::thread worker([&] { call(*listener); });
        worker.join();
    }

    AdNetworkListener* listener = nullptr;
    bool consent = false, ageRestricted = true, initialised = false, bannerCreated = false,
         bannerShown = false;
    int initialiseCalls = 0;
    std::map<AdFormat, bool> ready;
    std::map<AdFormat, std::vector<double>> loads; // real time of each load
    std::vector<std::pair<AdFormat, std::string>> shows;
};

class AdsFixture : public StoreFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the manager on `network` (the fake when null). With the fake, the network reports itself
    // initialised at once.
    MediationAdsManager* MakeManager(std::unique_ptr<AdNetwork> network = nullptr);
    void Frames(float seconds, float dt = 1.0f / 60);
    // Every analytics line written so far.
    std::vector<nlohmann::json> Analytics() const;
    bool HasAdEvent(const std::string& action, const std::string& type, const std::string& placement) const;

    FakeNetwork* fake = nullptr;
    MediationAdsManager* ads = nullptr;
};

} // namespace tavrine::test
