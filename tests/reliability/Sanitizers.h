#pragma once

// Whether this build runs under AddressSanitizer (GCC and clang spell it differently). Tests that
// measure memory or play for minutes scale themselves down there.
namespace reliability {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

} // namespace reliability
