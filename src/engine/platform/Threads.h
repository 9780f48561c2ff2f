#pragma once

// Whether the program may start threads of its own. The web build has none (TAVRINE_THREADS=0);
// elsewhere they are on unless the build turns them off (the TAVRINE_THREADS option), and a test
// may turn them off for a while to run the thread-free paths. Whatever starts a worker asks here
// first and otherwise does the work on the calling thread (or on the main loop), in the same order.
#ifndef TAVRINE_THREADS
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TAVRINE_THREADS 0
#else
#define TAVRINE_THREADS 1
#endif
#endif

namespace tavrine {

class Threads {
public:
    static bool enabled() { return TAVRINE_THREADS && sEnabled; }
    // Only what starts after the change follows it. Turning them on does nothing in a build without.
    static void SetEnabled(bool on) { sEnabled = on; }

private:
    static inline bool sEnabled = true;
};

} // namespace tavrine
