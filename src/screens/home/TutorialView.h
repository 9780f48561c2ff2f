#pragma once

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "ui/ViewBase.h"

#include <functional>
#include <string>

namespace tavrine {

class Button;
class Canvas;
class RadioBase;
class RectTransform;
class Text;

// Lifts one control above everything, points the hand at it with a title and calls back once it
// is tapped. The control's own click runs first (an option button opens its screen before the
// next step looks for a button on that screen). One target at a time: beginning again replaces it.
class TutorialView : public ViewBase {
    TAVRINE_TYPE(TutorialView)

public:
    // Sorting order the lifted control is drawn at, above every view.
    static constexpr int kLiftOrder = 1100;

    // One title per hand placement; all show the same text.
    Text* title = nullptr;
    Text* title1 = nullptr;
    Text* title2 = nullptr;
    Text* title3 = nullptr;
    RectTransform* handRect = nullptr;
    RadioBase* radioDirection = nullptr;

    static inline RectTransform* target = nullptr;
    static inline std::string titleStr;
    static inline std::function<void()> onClickCallback;
    // -1: no hand placement shown.
    static inline int direction = -1;

    bool hasCanvas = false;
    bool hasRaycaster = false;
    int rawCanvasOrder = 0;
    bool rawCanvasOverrideSorting = false;

    // Stores the step and opens the overlay on the common layer.
    static void Begin(RectTransform* target, std::string title, int direction,
                      std::function<void()> callback);
    // The same for a control the player drags or holds rather than taps: the overlay dims and
    // points but lets every touch through to what lies beneath, and it ends (calling back) when its
    // target goes away.
    static void BeginTouchThrough(RectTransform* target, std::string title, int direction,
                                  std::function<void()> callback);
    // The open step lets touches through.
    static inline bool touchThrough = false;

    // Makes the battle's buff tutorials point at their pick-ups through this overlay.
    static void InstallForBuffTutorials();

    // The control whose tap ends the step (the target's first button or the full-screen catcher).
    Button* tappedButton() const { return mButton.get(); }

protected:
    void OnOpen() override;
    void OnClose() override;
    void Update() override;

private:
    void Place();
    void Lift();
    void Release();
    void OnTap();
    void LetTouchesThrough();
    // The placement shown for `requested`: the opposite side when the requested one would run off
    // the screen and the opposite one runs off less.
    int FittedDirection(int requested);
    // Moves a title plate or hand image from its designed place just enough to stay whole inside
    // the visible area (the screen less a margin and a showing banner's band).
    void KeepOnScreen(RectTransform& rt, Vector2& base, bool& known);
    RectTransform* Plate(int index) const;
    RectTransform* HandImage(int index) const;
    Vector2 BaseOf(int index, RectTransform* rt);
    static Rect VisibleRect();
    static Vector2 Overflow(const RectTransform& rt, Vector2 base);

    // What the current step changed, so closing puts exactly that back.
    RectTransform* mLifted = nullptr;
    std::weak_ptr<LifeTag> mLiftedLife;
    Canvas* mCanvas = nullptr;
    // Weak: the control may be destroyed while the overlay still points at it.
    WeakRef<Button> mButton;
    bool mUsedCatcher = false;
    int mListener = 0;
    // Designed anchored places of each placement's title plate and hand image.
    Vector2 mPlateBase[4] = {};
    Vector2 mHandBase[4] = {};
    bool mPlateBaseKnown[4] = {false, false, false, false};
    bool mHandBaseKnown[4] = {false, false, false, false};
};

} // namespace tavrine
