#pragma once

#include <filesystem>
#include <string>

namespace tavrine {

// The game's side of its browser page. The data folder lives in the page's memory and is kept in
// the browser's storage (IndexedDB): read back before the game starts and written back after each
// completed save, one copy at a time (saves during a copy are taken by one more copy after it).
// The page reads the game's state through window.tavrineState().
class WebPage {
public:
    // Puts the browser's storage under `folder` and reads it back; `then` runs once it has (also
    // when it could not be read: logged, and the game starts as on a fresh machine).
    static void LoadStorage(const std::filesystem::path& folder, void (*then)());
    // Publishes window.tavrineState, which returns `state()` (JSON text), and has every completed
    // save copied to the browser's storage.
    static void Install(std::string (*state)());
    // Ends the program with `status` once what was saved is in the browser's storage.
    static void Exit(int status);
    // Nothing on its way to the browser's storage.
    static bool settled();
};

} // namespace tavrine
