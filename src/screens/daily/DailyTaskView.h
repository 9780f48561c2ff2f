#pragma once

#include "ui/ViewBase.h"

#include <cstdint>
#include <string>

namespace tavrine {

class ContentGroup;
class Text;

// Today's tasks with their progress and rewards, and the time left until they start over.
class DailyTaskView : public ViewBase {
    TAVRINE_TYPE(DailyTaskView)

public:
    ContentGroup* taskGroup = nullptr;
    Text* refreshTimeTxt = nullptr;
    RectTransform* panel = nullptr; // pops in on opening (optional)

    void RefreshUI();
    // "hh:mm:ss" until the next local midnight after nowTicks.
    static std::string TimeToMidnight(int64_t nowTicks);

    void OnClickCollect(int id);
    void OnClickClose();

protected:
    void OnOpen() override;
    void OnClose() override;
    void Update() override;
};

} // namespace tavrine
