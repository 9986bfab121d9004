#pragma once

namespace kov {
namespace test {

// Whether this build runs under AddressSanitizer. There every action of a
// long walk costs five to ten times more, so the walks take fewer values.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

} // namespace test
} // namespace kov
