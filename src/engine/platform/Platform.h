#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavrine {

enum class SystemLanguage {
    Unknown,
    English,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Korean,
    French,
    German,
    Spanish,
    Portuguese,
    Russian,
    Italian
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Sent on the event bus when the window is minimised or loses focus (paused) and when it comes back.
struct ApplicationPauseEvent {
    bool paused = false;
};

// The services the game asks of the device: Back key, quit, links, identity, language, network.
class Platform {
public:
    // Folder of saved data (created on first use).
    static void SetDataPath(std::filesystem::path path);
    static const std::filesystem::path& dataPath();
    static void SetHeadless(bool headless) { sHeadless = headless; }
    static bool headless() { return sHeadless; }

    // Reads the window system's events for this frame. Returns false once quitting was asked for.
    static bool PollEvents();
    // Other layers (pointer input) see every SDL event after the platform did.
    static void AddEventListener(std::function<void(const SDL_Event&)> listener);
    static void ClearEventListeners();

    // Recording and replay stand between the window and the game. The filter drops window events
    // before anything sees them (a replay drops the real input); the source adds events after the
    // window's in every poll; the observer sees each event the game takes in, before it is handled.
    // Empty functions remove them.
    static void SetEventFilter(std::function<bool(const SDL_Event&)> filter);
    static void SetEventSource(std::function<void(std::vector<SDL_Event>&)> source);
    static void SetEventObserver(std::function<void(const SDL_Event&)> observer);

    // True in the frame in which the Back key (Escape, Android back) went down.
    static bool BackKeyDown() { return sBackDown; }
    static void SimulateBackKey() { sBackDown = true; }
    static void Quit() { sQuit = true; }
    static bool quitRequested() { return sQuit; }
    static bool paused() { return sPaused; }

    // Opens a link with the desktop's handler. Headless runs only log it.
    static void OpenURL(const std::string& url);
    static std::string version();
    static std::string identifier();
    static std::string deviceModel();
    // Made once per installation and kept in the data folder.
    static std::string deviceUniqueIdentifier();
    static SystemLanguage systemLanguage();
    // The preferred locale as "language_COUNTRY" ("zh_CN", "en_US"), or "en" when none is known.
    static std::string systemLocale();
    static NetworkReachability internetReachability();

private:
    static void SetPaused(bool paused);
    static void Deliver(const SDL_Event& event);

    static inline bool sHeadless = false;
    static inline bool sBackDown = false;
    static inline bool sQuit = false;
    static inline bool sPaused = false;
};

} // namespace tavrine
