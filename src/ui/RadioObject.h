#pragma once

#include "ui/ObjectRefList.h"
#include "ui/RadioBase.h"

#include <vector>

namespace tavrine {

// Shows the object of the chosen slot and hides the others (an object in several slots stays shown).
class RadioObject : public RadioItem {
    TAVRINE_TYPE(RadioObject)

public:
    std::vector<GameObject*> gameObjects = std::vector<GameObject*>(2, nullptr);

    using RadioBase::Radio;
    void Radio(int index) override;
    int GetOptionCount() const override { return static_cast<int>(gameObjects.size()); }

protected:
    void Awake() override;

private:
    ObjectRefList<GameObject> mGameObjectRefs;
};

} // namespace tavrine
