#pragma once

#include "screens/daily/VirusData.h"
#include "ui/ViewBase.h"

#include <string>

namespace tavrine {

class ButtonPro;
class RadioBase;
class Slider;
class Text;
class VirusBase;

// One virus of the book: the picture, what it does, how to beat it, the kills towards its next
// milestone and the diamonds that milestone pays.
class BookVirusView : public ViewBase {
    TAVRINE_TYPE(BookVirusView)

public:
    Text* title = nullptr;
    Text* description = nullptr;
    Text* tips = nullptr;
    Text* diamondCount = nullptr;
    ButtonPro* receiveBtn = nullptr;
    RectTransform* modelRoot = nullptr;
    Slider* fill = nullptr;
    Text* fillText = nullptr;
    // 0 plain receive, 1 receive after an advert.
    RadioBase* adReceiveRadio = nullptr;
    RectTransform* panel = nullptr; // pops in on opening (optional)

    VirusData v;
    VirusBase* mVirus = nullptr;
    std::string mLastTemplatePath;

    // Set by the book cell before opening.
    static inline int VirusID = 0;
    static inline int ColorIndex = 0;

    void RefreshUI();
    void OnClickReceive();
    void OnClickClose();

protected:
    void OnOpen() override;
    void OnClose() override;
    void Update() override;

private:
    void Collect();
};

} // namespace tavrine
