#pragma once

// The coroutine library under one name: the standard header where the library has it, the
// experimental one where it does not yet (the web toolchain's library).
#if __has_include(<coroutine>)
#include <coroutine>
namespace tavrine::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace tavrine::co
#else
#include <experimental/coroutine>
// This toolchain's clang warns at every co_await that it will want the standard header in its
// next version; its library has no other.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace tavrine::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace tavrine::co
#endif
