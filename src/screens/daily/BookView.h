#pragma once

#include "screens/daily/VirusData.h"
#include "ui/ViewBase.h"

#include <vector>

namespace tavrine {

class ContentGroup;
class FadeGroup;

// The virus book: every collectable virus in a grid, the ones the player has met first.
class BookView : public ViewBase {
    TAVRINE_TYPE(BookView)

public:
    FadeGroup* fadeGroup = nullptr;
    ContentGroup* itemGroup = nullptr;
    std::vector<VirusData> mVirus;

    void RefreshUI();
    void OnClickClose();

protected:
    void OnOpen() override;
};

} // namespace tavrine
