#pragma once
// Whether this build can start threads. A web page built without threads (the default: it needs
// no cross-origin isolation from its host) has none, so the few places that start a thread do
// that work on the main thread instead, at the point where they would wait for it.

namespace engine::compat {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool k_threads = false;
#else
inline constexpr bool k_threads = true;
#endif

}  // namespace engine::compat
