#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"

#include <cstdint>
#include <map>

namespace tavrine {

// The full-screen touch area under every view, alive for the whole run. On the main screen it lets
// the player drag the ship and starts a battle (a drag past 20 units or a half-second hold); in a
// battle it turns touches into the input queue the ship drains.
class InputView : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IDragHandler {
    TAVRINE_TYPE(InputView)

public:
    float mDragBeginThreshold = 20;
    float mHoldBeginThreshold = 0.5f;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    // The same steps with the pointer id and the drag already in UI units (tests, other input).
    void PointerDown(int64_t pointerId);
    void PointerUp(int64_t pointerId);
    void Drag(int64_t pointerId, Vector2 uiDelta);

    bool isDown() const;
    Vector2 totalDrag() const { return mTotalDrag; }
    float holdTime() const { return mHoldTime; }

protected:
    void Update() override;

private:
    void BattleStart();

    Vector2 mTotalDrag{};
    float mHoldTime = 0;
    std::map<int64_t, bool> mDowns;
    bool mLastBattleDown = false;
    bool mIsTriggerBattleStateOnDown = false;
};

} // namespace tavrine
