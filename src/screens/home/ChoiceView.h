#pragma once

#include "ui/ViewBase.h"

#include <functional>
#include <string>

namespace tavrine {

class Text;

// The yes/no question. Callers load it (UIManager::Load), set body and onConfirm, then open it;
// Ask does the three steps. Confirm runs onConfirm, which closes the view itself when it wants
// to; cancel closes it. Closing forgets both, so a stale action can never run for a later question.
class ChoiceView : public ViewBase {
    TAVRINE_TYPE(ChoiceView)

public:
    Text* bodyTxt = nullptr;
    std::string body;
    std::function<void()> onConfirm;

    // Loads the view, sets the question and opens it on the common layer; none when it cannot load.
    static ChoiceView* Ask(std::string body, std::function<void()> onConfirm);

    void OnClickConfirm();
    void OnClickCancel();

protected:
    void OnOpen() override;
    void OnClose() override;
};

} // namespace tavrine
