#pragma once

// The library half of C++20 coroutines. The browser toolchain's libc++ (13) has it only as
// <experimental/coroutine>, which its clang still accepts for C++20 co_await; the engine names
// the types through eng::coro so that either header serves.

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace eng::coro
#endif
