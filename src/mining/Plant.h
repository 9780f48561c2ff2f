#pragma once

#include "engine/core/Component.h"
#include "mining/ReturnValue.h"

#include <cstdint>

namespace tavrine {

class Button;
class Image;
class RectTransform;
class Text;

// One planet button of the star map. Its body turns slowly and breathes; a locked planet shows its
// price and is bought by tapping it, an owned one opens its detail panel.
class Plant : public Component {
    TAVRINE_TYPE(Plant)

public:
    int id = 0;
    // Degrees the body turns every frame, about the axis into the screen.
    float rotateSpeed = 0.1f;
    ReturnValue scale;

    Button* button = nullptr;
    Image* icon = nullptr;
    // What turns and breathes: the planet picture (the price and name stay upright).
    RectTransform* body = nullptr;
    // The locked look: dark veil, padlock and price plate.
    GameObject* lockObj = nullptr;
    Text* priceText = nullptr;
    Text* nameText = nullptr;
    // The badge with what waits on an owned planet for its carrier.
    GameObject* minedObj = nullptr;
    Text* minedText = nullptr;

    // Shows the planet row `id`; a button without a row hides itself.
    void SetID(int planetId);
    // The unlock click rule: owned -> detail panel; locked -> buy, with a toast either way.
    void OnClick();
    // Switches between the locked and the owned look; a price the player can pay shows bright.
    void RefreshLock();
    bool isUnlocked() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void RefreshMined();

    bool mBound = false;
    int64_t mShownMined = -1;
};

} // namespace tavrine
