/*
 * Keeps the vendors' call log and runs their delayed answers. Record stamps each entry with the
 * world's real time, or 0 without a world, and After either posts work to the main thread or
 * awaits a delay. Both paths stop at destruction, each by its own means: the token for delays, the
 * alive flag for posted work.
 */
#include "ads/vendors/VendorCalls.h"

#include <utility>

#include "eng/World.h"
#include "eng/task/Task.h"
#include "eng/trace/Trace.h"

namespace ads::vendors {

namespace {

// The wait is awaited as a statement of its own: GCC 12 mishandles a co_await inside an if condition.
eng::Task<> RunAfter(double seconds, eng::CancellationToken cancel, std::function<void()> work) {
    const bool elapsed = co_await eng::Delay{seconds, cancel};
    if (elapsed) work();
}

}  // namespace

VendorRecorder::VendorRecorder(std::string_view vendor) : vendor_(vendor) {}

VendorRecorder::~VendorRecorder() {
    cancel_.Cancel();
    *alive_ = false;
}

void VendorRecorder::Record(std::string_view call, nlohmann::ordered_json args) {
    const double now = eng::World::HasCurrent() ? eng::World::Current().Time().realtime : 0;
    // Must come before the push_back, which moves args away.
    if (eng::Trace::Enabled()) eng::Trace::Emit("vendor", {{"vendor", vendor_}, {"call", call}, {"args", args}});
    calls_.push_back(VendorCall{std::string(call), std::move(args), now});
}

std::vector<std::string> VendorRecorder::Names() const {
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const auto& c : calls_) names.push_back(c.call);
    return names;
}

std::vector<VendorCall> VendorRecorder::Named(std::string_view call) const {
    std::vector<VendorCall> found;
    for (const auto& c : calls_)
        if (c.call == call) found.push_back(c);
    return found;
}

void VendorRecorder::After(double seconds, std::function<void()> work) {
    if (seconds <= 0) {
        // Posted work has no cancellation token, so it holds the flag weakly and does nothing once
        // the recorder is gone.
        eng::PostToMainThread([alive = std::weak_ptr<bool>(alive_), work = std::move(work)] {
            if (auto a = alive.lock(); a && *a) work();
        });
        return;
    }
    RunAfter(seconds, cancel_.Token(), std::move(work));
}

}  // namespace ads::vendors
