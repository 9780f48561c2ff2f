#pragma once

#include "engine/core/Component.h"
#include "screens/daily/VirusData.h"

#include <string>

namespace tavrine {

class RadioBase;
class RectTransform;
class Slider;
class Text;
class VirusBase;

// One cell of the virus book: the virus, its name, the way to its next milestone, and whether it
// is locked, met or has a reward waiting.
class BookVirusItem : public Component {
    TAVRINE_TYPE(BookVirusItem)

public:
    enum State { Locked = 0, Unlocked = 1, RewardReady = 2 };

    Text* title = nullptr;
    RectTransform* modelRoot = nullptr;
    Slider* fill = nullptr;
    RadioBase* radioState = nullptr;

    VirusBase* mVirus = nullptr;
    std::string mLastTemplatePath;
    VirusData v;
    int mColorIndex = 0;

    void SetData(const VirusData& data);
    int state() const { return mState; }
    // Opens the virus's page with this cell's colour.
    void OnTap();

protected:
    void Awake() override;

private:
    int mState = Locked;
};

} // namespace tavrine
