#pragma once

#include "app/states/StateBase.h"
#include "engine/core/Task.h"

#include <map>
#include <string>

namespace tavrine {

// Brings every subsystem up behind the splash view, then hands over to the main state.
class LoadingState : public StateBase {
    TAVRINE_TYPE(LoadingState)

public:
    bool taskFinished = false;

    void OnEnter() override;
    void OnUpdate(float deltaTime) override;

    // Publishes the splash view's progress and message.
    static void progress(float value);
    static void message(const std::string& text);

    // First call for a key records the time and answers false; later calls answer true (and log)
    // once more than `timeout` seconds have passed since then.
    bool WaitTimeout(const std::string& key, float timeout, bool logError);

private:
    Task LoadingTask();
    static void Publish(float value, const char* key);

    std::map<std::string, float> mTaskWait;
};

} // namespace tavrine
