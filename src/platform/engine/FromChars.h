#pragma once

// std::from_chars for double and float. The browser toolchain's libc++ (13) lacks the floating-point
// overloads; there strtod reads the same texts, once the forms from_chars refuses (leading
// space or '+', hexadecimal) are refused first.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace eng {

namespace detail {

// strtod or strtof over [first, last), refusing what from_chars refuses.
template <typename Real, typename Parse>
std::from_chars_result parseReal(const char* first, const char* last, Real& value, Parse parse) {
    const std::string text(first, last);
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) != 0 || text[0] == '+' ||
        text.find_first_of("xX") != std::string::npos)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const Real parsed = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

} // namespace detail

inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    return std::from_chars(first, last, value);
#else
    return detail::parseReal(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
#endif
}

// A float read directly (not through a double), so that a float's shortest text comes back bit
// for bit.
inline std::from_chars_result fromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    return std::from_chars(first, last, value);
#else
    return detail::parseReal(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
#endif
}

} // namespace eng
