#pragma once

#include <string_view>

// Checks of the engine's own rules (a dead handle dereferenced, a list changed while it is walked). They are on
// wherever NDEBUG is not defined, and in any build that defines ENG_FORCE_ASSERTS (the QUORL_ASSERTS and
// QUORL_SANITIZE options do); off, they cost nothing and evaluate nothing.
#if defined(ENG_FORCE_ASSERTS) || !defined(NDEBUG)
#define ENG_ASSERTS_ON 1
#else
#define ENG_ASSERTS_ON 0
#endif

namespace eng {

/// Whether `ENG_ASSERT` checks in this build (tests of the checks skip themselves where it does not).
inline constexpr bool kAssertsEnabled = ENG_ASSERTS_ON != 0;

namespace detail {
/// Prints "file:line: assertion `condition` failed: message" to stderr and aborts.
[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);
}  // namespace detail

}  // namespace eng

/// Aborts with `message`, file and line when `cond` is false, where asserts are on (see above).
#if ENG_ASSERTS_ON
#define ENG_ASSERT(cond, message) \
    ((cond) ? static_cast<void>(0) : ::eng::detail::AssertFailed(#cond, (message), __FILE__, __LINE__))
#else
// Unevaluated, so names used only by the check count as used and nothing runs.
#define ENG_ASSERT(cond, message) static_cast<void>(sizeof(static_cast<bool>(cond)) + sizeof(message))
#endif
