#pragma once

namespace tavrine {

class Text;

// The hit-point number on a virus, in the short number form of every amount the game shows.
class VirusLabel {
public:
    static void Show(Text* label, float hp);
    static void Clear(Text* label);
    // The short number text into `out` (at least 16 chars); returns its length.
    static int Format(float value, char* out);
};

} // namespace tavrine
