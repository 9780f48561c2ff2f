/*
 * Picks a prize at random in proportion to its weight and turns the wheel so that this prize ends
 * at the top. PlayRotateAnimation sums the weights, draws a number below the sum, lets
 * PrizeIndexOf turn it into an index and derives the tween's end angle from that index. The result
 * is fixed before the wheel moves, and the returned duration tells the caller how long the turn
 * takes.
 */
#include "screens/lottery/Drawer.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace tavrine {

const TypeInfo& Drawer::StaticType() {
    static TypeInfo& t = RegisterClass<Drawer, Component>("Tavrine.Drawer", &Component::StaticType())
                             .Field("prizes", &Drawer::prizes)
                             .Reference("wheel", &Drawer::wheel)
                             .Reference("highlight", &Drawer::highlight);
    return t;
}

RectTransform& Drawer::turning() {
    return wheel ? *wheel : rectTransform();
}

// Clamps negative weights to 0 just as PrizeIndexOf does, so the range drawn from and the walk
// through the prizes agree.
int Drawer::totalWeight() const {
    int total = 0;
    for (const DrawReward& p : prizes)
        total += std::max(0, p.weight);
    return total;
}

int Drawer::PrizeIndexOf(int a) const {
    if (prizes.empty()) return -1;
    for (size_t i = 0; i < prizes.size(); ++i) {
        a -= std::max(0, prizes[i].weight);
        if (a <= 0) return static_cast<int>(i);
    }
    return 0;
}

float Drawer::PlayRotateAnimation(DrawReward& prize) {
    if (prizes.empty()) {
        Log::Error("Drawer: no prizes");
        prize = DrawReward{ResType::Thank, 0, 0};
        return 0;
    }
    const int total = totalWeight();
    const int a = total > 0 ? GameRandom::Range(0, total) : 0;
    mLastIndex = PrizeIndexOf(a);
    prize = prizes[static_cast<size_t>(mLastIndex)];

    const int k = GameRandom::Range(5, 7);
    // k whole turns plus the prize's own offset: with 8 prizes, index 3 and k = 5 this is 1800 +
    // 135 = 1935 degrees, a turn of 1.935 s.
    const float angle = 360.0f * k + 360.0f / static_cast<float>(prizes.size()) * mLastIndex;
    RectTransform& rt = turning();
    Tween::Kill(rt);
    // The turn always runs forward to -angle: start from the wheel's place within one turn.
    float z = std::fmod(rt.localEulerAngles.z, 360.0f);
    // fmod keeps the sign, so a wheel at -1935 gives -135 and then 225.
    if (z < 0) z += 360.0f;
    rt.localEulerAngles.z = z;
    if (highlight) highlight->SetActive(false);
    const float duration = angle / kDegreesPerSecond;
    Tween::RotateZ(rt, -angle, duration).SetEase(Ease::OutQuint);
    return duration;
}

Task Drawer::PlayBingoAnimation() {
    bool on = true;
    for (int step = 0; step < 7; ++step) {
        if (highlight) highlight->SetActive(on);
        on = !on;
        co_await Seconds{kBlinkStep};
    }
    if (highlight) highlight->SetActive(true);
}

} // namespace tavrine
