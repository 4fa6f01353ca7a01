#include "eng/app/Caching.h"

#include "eng/World.h"
#include "eng/trace/Trace.h"

namespace eng {

namespace {

struct CacheState {
    int clears = 0;
};

}  // namespace

// Nothing is downloaded headless, so clearing only counts; the trace shows it like any platform call.
bool Caching::ClearCache() {
    ++World::Current().Service<CacheState>().clears;
    Trace::Emit("cache", {{"op", "clear"}});
    return true;
}

int Caching::ClearCount() { return World::Current().Service<CacheState>().clears; }

}  // namespace eng
