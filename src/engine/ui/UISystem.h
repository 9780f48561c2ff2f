#pragma once

namespace tavrine {

// Brings up drawing and pointer input for the game: the UI render pass, the platform listener
// that feeds pointer events, the texture release before the renderer goes, and the widget
// classes in the registry so templates can make them by name. Once, after the display is up.
class UISystem {
public:
    static void Install();
    // Makes every render and widget class known to the registry (templates name them).
    static void RegisterTypes();
    // Frees fonts, textures and atlases (tests, shutdown).
    static void Clear();
};

} // namespace tavrine
