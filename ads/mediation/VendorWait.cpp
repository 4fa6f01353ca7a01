/*
 * Emits the trace entry for a vendor wait that ran out, doing nothing while tracing is off.
 */
#include "ads/mediation/VendorWait.h"

#include "eng/trace/Trace.h"

namespace ads::max {

void TraceVendorTimeout(std::string_view format, std::string_view unit, std::string_view wait) {
    if (!eng::Trace::Enabled()) return;
    eng::Trace::Emit("ad", {{"op", "timeout"}, {"format", format}, {"unit", unit}, {"wait", wait}});
}

}  // namespace ads::max
