// What the two systems we build for do not share. The desktop's libstdc++ has all of
// C++20; the web build's libc++ 13 (emscripten 3.1.6) has coroutines only under
// std::experimental and no floating-point from_chars/to_chars, and its C library no
// renameat2. Code uses these names instead; on the desktop they are the usual ones.
#pragma once
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::compat::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::compat::coro
#else
#include <experimental/coroutine>
namespace engine::compat::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::compat::coro
#endif

namespace engine::compat {

// std::from_chars for a float in its default (general) format, written over strtof: the
// same accepted text (no leading space or '+', no hex prefix), the same end pointer and
// errors. Always compiled so that tests can hold it against the library's own.
std::from_chars_result from_chars_fallback(const char* first, const char* last, float& value);
// std::to_chars(double, chars_format::fixed) with no precision: the shortest digits that
// read back as the same double, written without an exponent.
std::to_chars_result to_chars_fixed_fallback(char* first, char* last, double value);

#if defined(__cpp_lib_to_chars)
inline std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
inline std::to_chars_result to_chars_fixed(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}
#else
inline std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    return from_chars_fallback(first, last, value);
}
inline std::to_chars_result to_chars_fixed(char* first, char* last, double value) {
    return to_chars_fixed_fallback(first, last, value);
}
#endif

// Renames `from` to `to` unless `to` exists (then fails with EEXIST), as one step where
// the system can (platform/services/<platform>/rename.cpp).
int rename_noreplace(const char* from, const char* to);

}  // namespace engine::compat
