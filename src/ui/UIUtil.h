#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <string_view>

namespace tavrine {

class Button;
class CanvasScaler;
class GameObject;
class RectTransform;
struct Sprite;

// The virtual UI space (1080 units wide on portrait screens, height from the aspect; origin at
// the bottom-left), the sprite atlas, the fixed screen spots currency flies to, and click binding.
class UIUtil {
public:
    static constexpr Color RED_COLOR{0.8f, 0.3f, 0.3f, 1};
    static constexpr Color GRAY_COLOR{0.6f, 0.7f, 0.7f, 1};

    // The canvas object "UIRoot", found by name (again after it was destroyed); none when absent,
    // which is logged once and leaves the reference size 1080 x 1920 in force.
    static GameObject* uiRoot();
    static CanvasScaler* canvasScaler();

    static float defaultWidth();
    static float defaultHeight();
    static float defaultAspect() { return defaultWidth() / defaultHeight(); }
    static float width();
    static float height();
    static float aspect() { return width() / height(); }
    static Vector2 center() { return size() * 0.5f; }
    static Vector2 size() { return {width(), height()}; }

    // Screen pixels to UI units.
    static float FormatToVirtual(float value);
    static Vector2 FormatToVirtual(Vector2 value);
    // A world position (UI units from the screen's centre) as a UI position; (0, 0) without a UI root.
    static Vector2 UIWorldToUIPos(Vector2 world);
    static Vector2 GetUIPos(const RectTransform& transform);

    // Reads every atlas once (later calls do nothing) and maps sprite names to their atlas.
    static void LoadAtlasAll();
    // The sprite of that name from whichever atlas holds it; none when no atlas does.
    static const Sprite* GetSprite(std::string_view name);
    // The name a sprite is found under: without the "(Clone)" suffix that copies of atlas
    // sprites may carry; names without it stay as they are.
    static std::string SpriteKey(std::string_view spriteName);

    static void OnClick(Button* button, std::function<void()> callback);

    static Vector2 COIN_POS() { return {63, height() - 55}; }
    static Vector2 DIAMOND_POS() { return {684, height() - 60}; }
    static Vector2 ENERGY_POS() { return {366, height() - 60}; }

    // Forgets the UI root and the atlas map (tests, scene reloads).
    static void Reset();

private:
    static void EnsureRoot();
};

} // namespace tavrine
