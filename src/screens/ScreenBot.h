#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace tavrine {

class TypeInfo;
class ViewBase;

// The demo player between battles (--autoplay): answers whatever screen is in front (the tutorial
// overlay, the battle result, dialogs that open by themselves), then starts the next battle from the
// main screen, through the same entry points a finger uses. The battle itself is played by BattleBot.
//
// Screen families teach the bot how a player answers their views with AddAnswer, so the bot needs no
// knowledge of every screen: an open view with an answer is answered once it has been steady for a
// moment; the highest priority wins when several are open.
class ScreenBot : public Component {
    TAVRINE_TYPE(ScreenBot)

public:
    using Answer = std::function<void(ViewBase& view)>;

    // Priorities of the screens the game has: overlays above dialogs above full screens.
    static constexpr int kAdvertPriority = 300;
    static constexpr int kTutorialPriority = 200;
    static constexpr int kDialogPriority = 100;
    static constexpr int kScreenPriority = 50;

    // Puts one bot on a kept object (once).
    static ScreenBot* Install();

    // How the player answers `viewType` (e.g. invoke its close or claim handler). Registering the same
    // type again replaces its answer.
    static void AddAnswer(const TypeInfo& viewType, int priority, Answer answer);
    // The open view the bot would answer next, or null (tests use it).
    static ViewBase* FrontView();

protected:
    void Update() override;

private:
    struct Entry {
        const TypeInfo* type;
        int priority;
        Answer answer;
    };
    static std::vector<Entry>& answers();
    static const Entry* FrontEntry(ViewBase** view);

    // Real seconds the current screen has been steady, so every tap lands on a settled screen.
    float mSteady = 0;
    const void* mLastScreen = nullptr;
    float mStartCooldown = 0;
};

} // namespace tavrine
