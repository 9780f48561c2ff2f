/*
 * Plays a scripted progress bar unrelated to real loading: after a second it reaches 70% at 1.2 s,
 * 90% at 1.4 s and full at 2 s, then the object is hidden. If isOpen is false at the start,
 * nothing happens.
 */
#include "screens/battle/GameLoadingView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "screens/battle/WidgetTweens.h"

namespace tavrine {

const TypeInfo& GameLoadingView::StaticType() {
    static TypeInfo& t =
        RegisterClass<GameLoadingView, Component>("Tavrine.GameLoadingView", &Component::StaticType())
            .Field("isOpen", &GameLoadingView::isOpen)
            .Reference("progressBar", &GameLoadingView::progressBar);
    return t;
}

void GameLoadingView::Start() {
    StartCoroutine(Run());
}

Task GameLoadingView::Run() {
    if (!isOpen) co_return;
    co_await Seconds{1};
    if (progressBar) widget_tweens::Fill(progressBar, 0.7f, 0.2f);
    co_await Seconds{0.2f};
    if (progressBar) widget_tweens::Fill(progressBar, 0.9f, 0.1f).SetDelay(0.1f);
    co_await Seconds{0.7f};
    // Without a bar there is no final tween whose completion could hide the object, so it is done
    // here.
    if (!progressBar) {
        gameObject()->SetActive(false);
        isOpen = false;
        co_return;
    }
    GameLoadingView* self = this;
    widget_tweens::Fill(progressBar, 1, 0.1f).OnComplete([self] {
        self->isOpen = false;
        self->gameObject()->SetActive(false);
    });
}

} // namespace tavrine
