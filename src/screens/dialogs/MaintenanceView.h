#pragma once

#include "ui/ViewBase.h"

namespace tavrine {

class Slider;
class Text;

// The servers are down for maintenance: a countdown bar, then the game closes itself. The website
// button opens the maintenance page meanwhile.
class MaintenanceView : public ViewBase {
    TAVRINE_TYPE(MaintenanceView)

public:
    static constexpr float kCloseTime = 10;

    Slider* fill = nullptr;
    Text* secondText = nullptr;
    float closeCD = kCloseTime;

    void OnClickWebsite();

protected:
    void OnOpen() override;
    void Update() override;

private:
    void Show();
};

} // namespace tavrine
