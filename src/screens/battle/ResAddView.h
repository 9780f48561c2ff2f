#pragma once

#include "data/proxy/DataServices.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "ui/ObjectRefList.h"
#include "ui/ViewBase.h"

#include <string>
#include <vector>

namespace tavrine {

class Image;
class RectTransform;
class Text;

// A short fly-in of an added amount of coins, energy or diamonds: the amount pops up in the middle
// and a handful of icons burst out and stream to the resource's counter. Open for 2.5 s.
class ResAddView : public ViewBase {
    TAVRINE_TYPE(ResAddView)

public:
    RectTransform* center = nullptr;
    Image* icon = nullptr;
    Text* title = nullptr;
    std::vector<Image*> iconEffs;

    static inline ResType resType = ResType::Coin;
    static inline std::string amountText;
    static inline bool isOpening = false;

    // The icon and the counter the icons fly to for a resource type ("" and (0, 0) for the others).
    static const char* SpriteOf(ResType type);
    static Vector2 TargetOf(ResType type);

protected:
    void Awake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void DoTwEff(Image* image, Vector2 rawPos, Vector2 target, float dur);
    Task CloseLater();

    Vector2 rawCenterPos{};
    std::vector<Vector2> rawPos;
    ObjectRefList<Image> mIconEffRefs;
};

} // namespace tavrine
