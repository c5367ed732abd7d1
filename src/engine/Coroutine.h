#pragma once
// The one place that includes the coroutine header, so that a library with only
// <experimental/coroutine> (the browser build's) can be served here as well.
#if __has_include(<coroutine>) && !defined(SKIFF_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
