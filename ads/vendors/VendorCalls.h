#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "eng/task/MainThread.h"

// What the simulated vendors share: the record of every call and delivered callback (the `vendor` trace kind and
// the tests' call log), and the clock their answers come on.
namespace ads::vendors {

/// One call into a simulated vendor, or one callback it delivered.
struct VendorCall {
    std::string call;
    nlohmann::ordered_json args;
    /// The world's real time when it happened.
    double time = 0;
};

class VendorRecorder {
public:
    /// `vendor` is the trace's name of the vendor: "mediation", "adQuality" or "headerBidding".
    explicit VendorRecorder(std::string_view vendor);
    /// Answers still scheduled are dropped: nothing reaches a vendor that is gone.
    ~VendorRecorder();
    VendorRecorder(const VendorRecorder&) = delete;
    VendorRecorder& operator=(const VendorRecorder&) = delete;

    /// Logs the call and traces it (kind `vendor`, when the trace is on).
    void Record(std::string_view call, nlohmann::ordered_json args);
    /// Every call and callback so far, in order.
    const std::vector<VendorCall>& Calls() const { return calls_; }
    /// The names of the calls so far, in order (tests compare call orders with it).
    std::vector<std::string> Names() const;
    /// The calls of one name, in order.
    std::vector<VendorCall> Named(std::string_view call) const;
    void Clear() { calls_.clear(); }

    /// Runs `work` after `seconds` of the world's real time; 0 runs it at the next posted-work phase. Never
    /// inside the caller: a vendor answers later, as a phone's would.
    void After(double seconds, std::function<void()> work);

private:
    std::string vendor_;
    std::vector<VendorCall> calls_;
    eng::CancellationTokenSource cancel_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ads::vendors
