#pragma once

#include "engine/core/Component.h"
#include "tables/TextProLogic.h"

#include <string>
#include <vector>

namespace tavrine {

class Text;

// Shows a keyed, localised text on the object's text widget, sized to fit between 10 and the
// widget's own font size. With no key the widget keeps whatever text it has.
class TextPro : public Component {
    TAVRINE_TYPE(TextPro)

public:
    Text* targetText = nullptr;

    const std::string& LTKey() const { return mLogic.LTKey; }
    // A new key or new arguments show at the next frame.
    void SetKey(std::string key, std::vector<std::string> args = {});

protected:
    void Awake() override;
    // A view shown again after a language change shows the new text on its first frame.
    void OnEnable() override;
    void Update() override;

private:
    TextProLogic mLogic;
    int mMaxSize = 0;
};

} // namespace tavrine
