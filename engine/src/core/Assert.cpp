/*
 * Prints the failed condition with its place and message, then flushes before abort(), which need
 * not flush streams itself.
 */
#include "eng/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace eng::detail {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion `%s` failed: %.*s\n", file, line, condition,
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng::detail
