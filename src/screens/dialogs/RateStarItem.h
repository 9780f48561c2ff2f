#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace tavrine {

class GameObject;

// One star of the rating prompt: a tap reports its index, and `forward` (the lit star) shows when
// the chosen rating reaches it.
class RateStarItem : public Component {
    TAVRINE_TYPE(RateStarItem)

public:
    GameObject* forward = nullptr;

    void SetData(int index, std::function<void(int)> callback);
    void SetLit(bool lit);
    int index() const { return mIndex; }
    void OnTap();

protected:
    void Awake() override;

private:
    int mIndex = 0;
    std::function<void(int)> mCallback;
};

} // namespace tavrine
