#pragma once

#include "ui/ViewBase.h"

namespace tavrine {

class ContentGroup;

// The rating prompt the main screen shows after some level unlocks. Five stars send the player to
// the store page, fewer to a feedback mail; either way the prompt never comes back. "Later" only
// closes it, and it returns at the next listed level.
class RateView : public ViewBase {
    TAVRINE_TYPE(RateView)

public:
    static constexpr int kStars = 5;

    ContentGroup* stars = nullptr;

    int rateStars() const { return mRateStars; }
    void SelectStar(int index);
    void OnClickRate();
    void OnClickClose();

protected:
    void OnOpen() override;

private:
    void DrawStars();

    int mRateStars = -1; // none chosen
};

} // namespace tavrine
