#pragma once

#include <string>
#include <vector>

namespace tavrine {

struct ContactSheetItem {
    std::string name;
    std::string pngPath;
    int width = 0;
    int height = 0;
};

// A review sheet of every sprite: an SVG with each PNG embedded, its name underneath, on the dark
// backdrop the game draws them on. rsvg-convert turns it into the PNG that goes into docs/.
class ContactSheet {
public:
    static bool WriteSvg(const std::vector<ContactSheetItem>& items, const std::string& title, int columns,
                         const std::string& outPath, std::string& error);
};

} // namespace tavrine
