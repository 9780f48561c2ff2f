#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace tavrine {

class Image;

// Plays a list of atlas sprites on the object's image, one every `interval` seconds. Without
// `loop` it deactivates its object after the last sprite; Restart() plays it again.
class SpriteAnimation : public Component {
    TAVRINE_TYPE(SpriteAnimation)

public:
    // Sprite names in the atlas, in playing order.
    std::vector<std::string> sprites;
    bool loop = true;
    float interval = 1.0f / 30.0f;

    void Restart();
    int index() const { return mIndex; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show(bool resize);

    int mIndex = 0;
    float mTime = 0;
};

} // namespace tavrine
