#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace tavrine {

class Image;

// A loading bar of the game scene that fills in a fixed rhythm once, then hides itself.
class GameLoadingView : public Component {
    TAVRINE_TYPE(GameLoadingView)

public:
    bool isOpen = true;
    Image* progressBar = nullptr;

protected:
    void Start() override;

private:
    Task Run();
};

} // namespace tavrine
