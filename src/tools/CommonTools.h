#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrine {

class GameObject;

// Numeric, scene and date helpers offered to scene scripts.
//
// Screen points are pixels of the drawable from its bottom-left corner, x right and y up. World
// space is the UI space centred on the origin, and the camera maps the screen rectangle onto it
// linearly; without a window one pixel is one UI unit.
//
// Dates are tick counts of 100 ns since 00:00 on 1 January of year 1 on the local clock, the form
// saved records use; time stamps are whole seconds since 1970-01-01 00:00 on that same clock.
class CommonTools {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    // The first live root of the active scene with that name; none when absent.
    static GameObject* FindSceneRoot(std::string_view name);

    // Empties `container` at once: its children move under a new inactive "_Destory" object that is
    // destroyed at the end of the frame, so counts and searches no longer see them.
    static void ClearContainerGo(GameObject* container);
    static void StableClearContainerGo(GameObject* container);
    // Takes the object out of its parent at once and destroys it at the end of the frame.
    static void QuickDestroy(GameObject* transform);
    // The same for the descendant at `name` (a path like "Panel/Title"); nothing when absent.
    static void QuickDestroy(GameObject* parent, std::string_view name);
    static std::vector<GameObject*> GetAllChildren(GameObject* container);
    static void ChildrenUnactive(GameObject* transform);

    static int Clamp(int val, int min, int max);
    // outMin at or below inMin, outMax at or above inMax, linear between.
    static float Remap(float v, float inMin, float inMax, float outMin, float outMax);
    // Linear map clamped to the output range; either range may run backwards.
    static float LinearRemap(float v, float inLeft, float inRight, float outLeft, float outRight);

    // Raises the world position by `delta`.
    static void MoveUp(GameObject* transform, float delta);

    static Vector2 GetScreenPosition(Vector3 world);
    static Vector2 ScreenPosition(Vector3 world);
    static Vector3 CamWorldPosition(Vector2 screen);
    static Vector3 CamWorldPosition(Vector2 screen, float z);

    static Color AlphaColor(Color colour, float alpha);

    // Whole seconds from 1970-01-01 00:00 to `dateTime` (truncated toward that date).
    static int64_t ConvertTimeStamp(int64_t dateTime);
    static int64_t ConvertDateTime(int64_t stamp);
    // 1970-01-01 00:00.
    static int64_t DefaultDateTime();
    static int64_t DefaultTimeStamp();
    static bool IsSameDay(int64_t a, int64_t b);
};

} // namespace tavrine
