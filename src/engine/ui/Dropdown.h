#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace tavrine {

class GameObject;
class Text;

// A choice among options: the caption shows the chosen one; a click opens the list below the
// widget on top of everything (a click outside closes it), choosing an item sets value.
class Dropdown : public Selectable, public IPointerClickHandler {
    TAVRINE_TYPE(Dropdown)

public:
    std::vector<std::string> options;
    Text* captionText = nullptr;
    float itemHeight = 96;
    int fontSize = 40;
    std::string listSprite = "panel_dark";
    std::string checkSprite = "icon_check";
    Color itemTextColor{1, 1, 1, 1};
    UIEvent<int> onValueChanged;

    int value() const { return mValue; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();
    bool isExpanded() const { return mList != nullptr; }
    void Show();
    void Hide();
    // The list while it is open (tests, screen code).
    GameObject* list() const { return mList; }

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    int mValue = 0;
    GameObject* mList = nullptr;
    GameObject* mBlocker = nullptr;
};

} // namespace tavrine
