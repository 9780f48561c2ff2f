/*
 * Connects the game to the operating system: the data folder, SDL events, links, device identity,
 * language and network state. PollEvents, meant to run once per frame, drains SDL's queue through
 * the filter, then takes events from the optional source, and passes both kinds to Deliver.
 * Deliver updates the shared quit, back and pause flags before it calls the listeners. The path,
 * hooks and listeners live in function-local statics, so they exist from their first use, whatever
 * the order of static initialisation.
 */
#include "engine/platform/Platform.h"

#include "engine/core/EventBus.h"
#include "engine/core/Log.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace tavrine {

namespace {
std::filesystem::path& DataPath() {
    static std::filesystem::path sPath;
    return sPath;
}
std::vector<std::function<void(const SDL_Event&)>>& Listeners() {
    static std::vector<std::function<void(const SDL_Event&)>> sListeners;
    return sListeners;
}
struct EventHooks {
    std::function<bool(const SDL_Event&)> filter;
    std::function<void(std::vector<SDL_Event>&)> source;
    std::function<void(const SDL_Event&)> observer;
    std::vector<SDL_Event> supplied; // reused every poll
};
EventHooks& Hooks() {
    static EventHooks sHooks;
    return sHooks;
}
} // namespace

// Call this before the first deviceUniqueIdentifier, which caches its id for the rest of the
// process. An empty path makes dataPath pick the default again.
void Platform::SetDataPath(std::filesystem::path path) {
    DataPath() = std::move(path);
}

// Picks a default once, when no path was set: SDL's per-user folder, or "save" under the working
// directory if SDL has none. The folder is created again on each call, so one deleted while
// running comes back; a failure to create it is not reported here.
const std::filesystem::path& Platform::dataPath() {
    auto& p = DataPath();
    if (p.empty()) {
        if (char* pref = SDL_GetPrefPath("Tavrine", "Tavrine")) {
            p = pref;
            SDL_free(pref);
        } else {
            p = std::filesystem::current_path() / "save";
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return p;
}

void Platform::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    Listeners().push_back(std::move(listener));
}

void Platform::ClearEventListeners() {
    Listeners().clear();
}

void Platform::SetEventFilter(std::function<bool(const SDL_Event&)> filter) {
    Hooks().filter = std::move(filter);
}

void Platform::SetEventSource(std::function<void(std::vector<SDL_Event>&)> source) {
    Hooks().source = std::move(source);
}

void Platform::SetEventObserver(std::function<void(const SDL_Event&)> observer) {
    Hooks().observer = std::move(observer);
}

void Platform::SetPaused(bool paused) {
    // Losing focus and being minimized can both arrive for one user action; only a real change
    // sends the event.
    if (sPaused == paused) return;
    sPaused = paused;
    EventBus::Dispatch(ApplicationPauseEvent{paused});
}

bool Platform::PollEvents() {
    // Cleared on each poll, so a back press is seen for one poll only. sQuit is not cleared here
    // and stays set.
    sBackDown = false;
    EventHooks& hooks = Hooks();
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        if (!hooks.filter || hooks.filter(ev)) Deliver(ev);
    // Supplied events come after the real ones and skip the filter, so a filter that blocks real
    // input still lets them through.
    if (hooks.source) {
        // Clearing keeps the capacity, so later polls can reuse the storage.
        hooks.supplied.clear();
        hooks.source(hooks.supplied);
        for (const SDL_Event& e : hooks.supplied)
            Deliver(e);
    }
    return !sQuit;
}

// The observer sees the event before any state changes, the listeners after it. An event dropped
// by the filter reaches neither.
void Platform::Deliver(const SDL_Event& ev) {
    if (Hooks().observer) Hooks().observer(ev);
    switch (ev.type) {
    case SDL_QUIT:
        sQuit = true;
        break;
    case SDL_KEYDOWN:
        // Key repeats are skipped, so holding the key counts as one press. SDLK_AC_BACK is
        // Android's back button.
        if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK))
            sBackDown = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            SetPaused(true);
        else if (ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                 ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            SetPaused(false);
        break;
    default:
        break;
    }
    // The vector is walked in place, so a listener must not add or clear listeners while it is
    // being called.
    for (auto& l : Listeners())
        l(ev);
}

void Platform::OpenURL(const std::string& url) {
    if (sHeadless) {
        Log::Info("Open link: " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Couldn't open link " + url + ": " + SDL_GetError());
}

std::string Platform::version() {
    return TAVRINE_VERSION;
}

std::string Platform::identifier() {
    return "com.tavrine.game";
}

std::string Platform::deviceModel() {
    utsname u{};
    if (uname(&u) != 0) return SDL_GetPlatform();
    return std::string(u.sysname) + " " + u.machine;
}

// Returns 32 lowercase hex digits, kept in memory and in the "device-id" file. A stored line of
// another length or with other characters is ignored and replaced by a new id.
std::string Platform::deviceUniqueIdentifier() {
    static std::string sId;
    if (!sId.empty()) return sId;
    std::filesystem::path file = dataPath() / "device-id";
    {
        std::ifstream in(file);
        std::string line;
        if (in && std::getline(in, line) && line.size() == 32 &&
            line.find_first_not_of("0123456789abcdef") == std::string::npos) {
            sId = line;
            return sId;
        }
    }
    // Device identity must differ between installs, so it does not come from the game's seeded generator.
    std::random_device rd;
    std::ostringstream out;
    // Four 32-bit values of eight zero-padded digits each give the 32 characters that the check
    // above expects; buf has a ninth byte for the terminator.
    for (int i = 0; i < 4; ++i) {
        char buf[9];
        std::snprintf(buf, sizeof buf, "%08x", rd());
        out << buf;
    }
    sId = out.str();
    // Written beside the target and then renamed over it, so a crash during the write does not
    // leave a half-written id under the real name. If the rename fails, the new id still serves
    // this run.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream o(tmp, std::ios::trunc);
        o << sId << "\n";
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) Log::Warning("Couldn't store the device id: " + ec.message());
    return sId;
}

namespace {
// Takes the first locale SDL lists and falls back to LANG only when that gives no language.
// "pt_BR.UTF-8" splits at the underscore into "pt" and "BR"; "C.UTF-8" has none, so it is cut at
// the dot to "C".
void PreferredLocale(std::string& lang, std::string& country) {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) lang = locales[0].language;
        if (locales[0].country) country = locales[0].country;
        SDL_free(locales);
    }
    if (lang.empty()) {
        const char* env = std::getenv("LANG");
        std::string l = env ? env : "";
        auto us = l.find('_');
        lang = l.substr(0, us == std::string::npos ? l.find('.') : us);
        if (us != std::string::npos) country = l.substr(us + 1, 2);
    }
}
} // namespace

std::string Platform::systemLocale() {
    std::string lang, country;
    PreferredLocale(lang, country);
    // "C" and "POSIX" name no human language, so they count as English.
    if (lang.empty() || lang == "C" || lang == "POSIX") return "en";
    return country.empty() ? lang : lang + "_" + country;
}

SystemLanguage Platform::systemLanguage() {
    std::string lang, country;
    PreferredLocale(lang, country);
    // Chinese is told apart by region: "zh" with TW, HK or MO is Traditional, and any other or
    // missing country is Simplified.
    if (lang == "zh")
        return (country == "TW" || country == "HK" || country == "MO") ? SystemLanguage::ChineseTraditional
                                                                       : SystemLanguage::ChineseSimplified;
    if (lang == "en" || lang == "C" || lang.empty()) return SystemLanguage::English;
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "ko") return SystemLanguage::Korean;
    if (lang == "fr") return SystemLanguage::French;
    if (lang == "de") return SystemLanguage::German;
    if (lang == "es") return SystemLanguage::Spanish;
    if (lang == "pt") return SystemLanguage::Portuguese;
    if (lang == "ru") return SystemLanguage::Russian;
    if (lang == "it") return SystemLanguage::Italian;
    return SystemLanguage::Unknown;
}

// Looks only at local interfaces and contacts no server: one that is up, is not loopback and has
// an IPv4 or IPv6 address is enough. Any such link, of whatever kind, is reported as a local area
// network.
NetworkReachability Platform::internetReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs may list interfaces without an address, so the pointer is checked before the
        // family is read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        int family = a->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) up = true;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

} // namespace tavrine
