// Every test program runs headless: SDL picks its dummy video and audio drivers unless the caller
// chose others.
#include <cstdlib>

namespace {
const bool sHeadless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace
