#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tavrine {

// Game start and quit messages for the publisher's reporting service. Each message is a set of keyed
// fields posted under an event id and a sub id; here they go to the analytics sink as "publisher" lines.
class QrixGAManager : public Component {
    TAVRINE_TYPE(QrixGAManager)

public:
    static inline QrixGAManager* Instance = nullptr;
    // Deployment settings of the publisher's service.
    static inline int64_t appId = 0;
    static inline std::string appKey = "0000";
    static inline std::string appSecret = "00000000000000000000000000000000";
    // Unix seconds now; tests replace it.
    static inline std::function<int64_t()> unixNow;

    std::string packName;
    bool isInit = false;
    int64_t startTime = 0;

    // "phone", "tablet" or "pc".
    static std::string DeviceCategory(bool handheld, std::string_view model);
    static std::string DeviceCategory();

protected:
    void Awake() override;
    // The kept object goes away only when the application quits.
    void OnDestroy() override;

private:
    void Init();
    void SendQuit();
    static int64_t Now();
};

} // namespace tavrine
