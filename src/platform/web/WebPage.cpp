#include "platform/web/WebPage.h"

#include "engine/core/Log.h"
#include "engine/platform/StorageSync.h"

#include <emscripten.h>

#include <string>

namespace tavrine {

namespace {
void (*sOnLoaded)() = nullptr;
bool sCopying = false; // a copy to the browser's storage is under way
bool sAgain = false;   // a save completed during it: copy once more afterwards
bool sRetried = false; // the last copy failed and was started again
bool sExiting = false;
int sExitStatus = 0;
std::string (*sState)() = nullptr;
std::string sStateText;

void FinishExit() {
    emscripten_force_exit(sExitStatus);
}

// clang-format off
EM_JS(void, tavrine_mount_storage, (const char* folder), {
    const path = UTF8ToString(folder);
    try { FS.mkdirTree(path); } catch (e) {}
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, (err) => Module["_tavrine_storage_loaded"](err ? 1 : 0));
});

// Starts once the frame that saved is over: the copy lists the folder's files when it starts, and a
// file the store removes within the frame (closing the journal) must not be on that list.
EM_JS(void, tavrine_copy_storage, (), {
    setTimeout(() => FS.syncfs(false, (err) => Module["_tavrine_storage_copied"](err ? 1 : 0)), 0);
});

EM_JS(void, tavrine_publish_state, (), {
    window.tavrineState = () => UTF8ToString(Module["_tavrine_state"]());
});
// clang-format on

void StartCopy() {
    sCopying = true;
    tavrine_copy_storage();
}

void RequestCopy() {
    if (sCopying)
        sAgain = true;
    else
        StartCopy();
}
} // namespace

void WebPage::LoadStorage(const std::filesystem::path& folder, void (*then)()) {
    sOnLoaded = then;
    std::string path = folder.string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    tavrine_mount_storage(path.c_str());
}

void WebPage::Install(std::string (*state)()) {
    sState = state;
    StorageSync::SetHook(&RequestCopy);
    tavrine_publish_state();
}

bool WebPage::settled() {
    return !sCopying && !sAgain;
}

void WebPage::Exit(int status) {
    sExiting = true;
    sExitStatus = status;
    if (settled()) FinishExit();
}

} // namespace tavrine

extern "C" {

EMSCRIPTEN_KEEPALIVE void tavrine_storage_loaded(int failed) {
    using namespace tavrine;
    if (failed) Log::Error("The saved game could not be read from the browser's storage; starting afresh");
    if (auto then = sOnLoaded) {
        sOnLoaded = nullptr;
        then();
    }
}

EMSCRIPTEN_KEEPALIVE void tavrine_storage_copied(int failed) {
    using namespace tavrine;
    sCopying = false;
    // A file that went away while the copy ran fails it; a second copy finds the folder as it is.
    if (failed && !sRetried) {
        sRetried = true;
        StartCopy();
        return;
    }
    if (failed)
        Log::Error(
            "The game could not be saved to the browser's storage; it tries again after the next save");
    sRetried = false;
    if (sAgain) {
        sAgain = false;
        StartCopy();
        return;
    }
    if (sExiting) FinishExit();
}

// The game's state as JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tavrine_state() {
    using namespace tavrine;
    sStateText = sState ? sState() : std::string("null");
    return sStateText.c_str();
}

} // extern "C"
