#pragma once
// <coroutine>, also where the C++ library still has it only as its early draft,
// <experimental/coroutine> (libc++ 13, the browser build's): its names are brought into std, so
// the rest of the code writes std::coroutine_handle everywhere.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// clang 14 takes the names below for the old ones and warns at every coroutine; they are the
// library's only ones here.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
