#pragma once

#include "engine/core/Math.h"
#include "services/Singleton.h"

#include <vector>

namespace tavrine {

enum class InputType { Down = 0, Up = 1, Drag = 2 };

// One touch event handed from the battle input view to the aircraft.
struct InputData {
    InputType type = InputType::Up;
    Vector2 value; // the drag delta for Drag, zero otherwise
};

// The first-in first-out queue between the battle input view and the aircraft's input handler.
// A ring over a buffer that only grows, so steady play queues and drains without allocating.
class InputManager : public Singleton<InputManager> {
    TAVRINE_TYPE(InputManager)

public:
    void Enqueue(const InputData& inputData);
    // The oldest item, removed. An empty queue gives an Up with zero value (logged): releasing
    // is the harmless answer, where a made-up press would fire the gun.
    InputData Dequeue();
    // The oldest item, kept; the same Up when empty.
    InputData Peek() const;
    bool IsEmpty() const { return mCount == 0; }
    int Count() const { return mCount; }
    void Clear();

private:
    // The queue itself (named so for what it carries, though it is first-in first-out).
    std::vector<InputData> mInputStack = std::vector<InputData>(16);
    int mHead = 0;
    int mCount = 0;
};

} // namespace tavrine
