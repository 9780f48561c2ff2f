#pragma once

#include "engine/core/Component.h"

namespace tavrine {

class ButtonPro;
class GameObject;
class Image;
class TableDailyTask;
class Text;

// One daily task: what to do, how far the player got, the reward and the button that collects it.
class DailyTaskItem : public Component {
    TAVRINE_TYPE(DailyTaskItem)

public:
    int id = 0;
    Text* orderTxt = nullptr;
    Image* rewardIcon = nullptr;
    Text* descriptTxt = nullptr;
    Text* progressTxt = nullptr;
    Text* rewardTxt = nullptr;
    // Its click event id carries the task.
    ButtonPro* button = nullptr;
    // Optional: the task's picture, a progress bar (a filled image) and the mark of a collected reward.
    Image* taskIcon = nullptr;
    Image* progressFill = nullptr;
    GameObject* doneObj = nullptr;

    // i is the 0-based position in the list.
    void SetData(int i, const TableDailyTask& row);
    // The task is done and its reward not yet collected.
    bool collectable() const { return mCollectable; }

private:
    bool mCollectable = false;
};

} // namespace tavrine
