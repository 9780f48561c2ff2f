#pragma once

#include <string>

namespace tavrine {

// Draws the current frame off screen at a chosen size and writes it as a PNG (store shots, bug
// reports). The "camera" is the whole screen: our renderer has one view of the scene.
class CaptureTool {
public:
    static constexpr const char* DefaultOutputFileName = "image";

    struct CaptureResult {
        bool success = false;
        std::string camera = "Main";
        int width = 0;
        int height = 0;
        bool clearBack = false;
        std::string outputDirectory;
        std::string outputFile;
        std::string outputExtension;
        std::string outputPath;
    };

    // directory empty: the data folder; file empty: "image"; extension with its dot (".png").
    static CaptureResult Capture(int width, int height, bool clearBack, const std::string& directory,
                                 const std::string& file, const std::string& extension = ".png");
};

} // namespace tavrine
