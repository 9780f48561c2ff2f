#include "screens/battle/InputView.h"

#include "aircraft/Aircraft.h"
#include "aircraft/AircraftAnimation.h"
#include "aircraft/bot/BattleBot.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "services/BattleEntry.h"
#include "services/GameUtil.h"
#include "services/InputManager.h"
#include "ui/UIUtil.h"

namespace tavrine {

const TypeInfo& InputView::StaticType() {
    static TypeInfo& t = RegisterClass<InputView, Component>("Tavrine.InputView", &Component::StaticType())
                             .Field("mDragBeginThreshold", &InputView::mDragBeginThreshold)
                             .Field("mHoldBeginThreshold", &InputView::mHoldBeginThreshold);
    return t;
}

bool InputView::isDown() const {
    for (const auto& [id, down] : mDowns)
        if (down) return true;
    return false;
}

void InputView::OnPointerDown(PointerEventData& e) {
    PointerDown(e.pointerId);
}
void InputView::OnPointerUp(PointerEventData& e) {
    PointerUp(e.pointerId);
}
void InputView::OnDrag(PointerEventData& e) {
    Drag(e.pointerId, UIUtil::FormatToVirtual(e.delta));
}

void InputView::PointerDown(int64_t pointerId) {
    Aircraft* ship = Aircraft::ins;
    if (!ship) return;
    // A new touch (no other finger down) may try to start a battle again.
    if (!isDown()) mIsTriggerBattleStateOnDown = false;
    mTotalDrag = {};
    mDowns[pointerId] = true;
    mHoldTime = 0;
    if (GameUtil::isInHome() && ship->anima) ship->anima->StopStandBy();
}

void InputView::PointerUp(int64_t pointerId) {
    Aircraft* ship = Aircraft::ins;
    if (!ship) return;
    mTotalDrag = {};
    mDowns[pointerId] = false;
    mHoldTime = 0;
    if (GameUtil::isInHome() && ship->anima) ship->anima->PlayStandby();
}

void InputView::Drag(int64_t, Vector2 delta) {
    Aircraft* ship = Aircraft::ins;
    if (!ship || !isDown()) return;
    if (GameUtil::isInHome()) {
        // The threshold is checked before this delta is added, so the start comes with the drag
        // event after the one that crossed it.
        if (mTotalDrag.magnitude() > mDragBeginThreshold) BattleStart();
        // The state change may have recycled or replaced the ship.
        if (Aircraft* now = Aircraft::ins) now->rectTransform().anchoredPosition += delta;
        mTotalDrag += delta;
    } else if (GameUtil::isInBattle()) {
        InputManager::Instance()->Enqueue({InputType::Drag, delta});
    }
}

void InputView::Update() {
    if (!Aircraft::ins) return;
    // A pointer-up that never arrived (focus lost, pointer cancelled) must not leave us stuck down.
    if (EventSystem::activePointerCount() == 0 && !mDowns.empty()) mDowns.clear();
    bool down = isDown();
    if (down) mHoldTime += Time::deltaTime();
    if (GameUtil::isInHome() && down && mHoldTime >= mHoldBeginThreshold) BattleStart();
    if (!GameUtil::isInBattle()) return;
    // The autoplay bot holds its own finger on the battle screen and feeds the queue itself.
    if (BattleBot::isHolding()) {
        mLastBattleDown = true;
        return;
    }
    GlobalData::isBattleTouchOn = down && !GameUtil::isFrozen();
    if (down != mLastBattleDown) {
        InputManager::Instance()->Enqueue({down ? InputType::Down : InputType::Up, {}});
        mLastBattleDown = down;
    }
}

void InputView::BattleStart() {
    if (mIsTriggerBattleStateOnDown) return;
    mIsTriggerBattleStateOnDown = true;
    // Reported as a fresh press in the battle's first frame, so the gun starts at once.
    const bool wasLastDown = mLastBattleDown;
    mLastBattleDown = false;
    if (!BattleEntry::TryStart()) mLastBattleDown = wasLastDown;
}

} // namespace tavrine
