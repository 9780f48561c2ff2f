#pragma once

#include "ui/ViewBase.h"

#include <deque>
#include <string>

namespace tavrine {

class Image;
class Text;

// The short message that pops up near the top of the screen: it opens out sideways over 0.2 s,
// stays 2 s and folds away over 0.2 s. Messages that arrive while one shows wait their turn, so
// two refusals in one frame are both read; the one showing makes way once it has been up for
// kMinShow, which keeps a burst of messages moving without any of them flashing by unread.
class ToastView : public ViewBase {
    TAVRINE_TYPE(ToastView)

public:
    static constexpr float kPopTime = 0.2f;
    static constexpr float kHoldTime = 2.0f;
    static constexpr float kLifeTime = kPopTime + kHoldTime + kPopTime;
    static constexpr float kMinShow = 1.0f;

    Image* bg = nullptr;
    Text* text = nullptr;

    // The message on show (the last one taken from the queue).
    static const std::string& currentText() { return sText; }
    // Messages waiting behind the one on show.
    static const std::deque<std::string>& pending() { return sPending; }
    // Queues a message (a repeat of the one on show or of one already waiting is dropped) and
    // opens the view when it is not up.
    static void Enqueue(const std::string& message);
    // Forgets every message (tests, scene reloads).
    static void ResetQueue();

    // Seconds the current message has been up.
    float elapsed() const { return mElapsed; }

protected:
    void OnOpen() override;
    void OnClose() override;
    void Update() override;

private:
    void ShowNext();
    void ApplyScale();

    float mElapsed = 0;
    static inline std::string sText;
    static inline std::deque<std::string> sPending;
};

// The entry point every screen uses for a toast.
class Toast {
public:
    static void Show(const std::string& text);
};

} // namespace tavrine
