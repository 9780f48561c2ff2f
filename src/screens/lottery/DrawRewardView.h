#pragma once

#include "engine/core/Task.h"
#include "ui/ViewBase.h"

namespace tavrine {

class Drawer;
class Image;
class Text;

// The energy wheel: one spin or five for energy, three free spins after an advert, and a bar that
// fills with every spin towards the goal that ends the adverts.
class DrawRewardView : public ViewBase {
    TAVRINE_TYPE(DrawRewardView)

public:
    Drawer* drawer = nullptr;
    Text* spinx1 = nullptr;
    Text* spinx3 = nullptr;
    Text* spinx5 = nullptr;
    Text* costx1 = nullptr;
    Text* costx5 = nullptr;
    // A filled image: log2 of the spins so far over 14.
    Image* filler = nullptr;
    bool isPlaying = false;

    // 0 at no spins, 1 at the goal.
    static float FillerAmount(int drawTime);
    void RefreshFiller();
    // Pays `price` energy for n spins; nothing while spinning or when energy falls short.
    void BeginSpins(int price, int n);

    void OnClickSpin1();
    void OnClickSpin5();
    void OnClickSpin3();
    void OnClickClose();

protected:
    void Awake() override;
    void OnOpen() override;

private:
    Task Spins(int n);
};

} // namespace tavrine
