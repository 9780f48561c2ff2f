#pragma once

namespace tavrine {

// Attribution hooks the game calls at advert moments; this build reports nothing through them.
class AdjustTool {
public:
    static void TraceAdRevenue() {}
    static void SendAdsclick() {}
    static void SendAdsshow() {}
    static void SendAdscomplete() {}
};

} // namespace tavrine
