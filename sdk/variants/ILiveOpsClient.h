/*
 * Declares the asynchronous request through which VerdexClient gets its configuration, which keeps
 * that client independent of HTTP and of the host settings.
 */
#pragma once

#include "eng/task/MainThread.h"
#include "eng/task/Task.h"
#include "sdk/variants/LiveOpsConfigResponse.h"
#include "sdk/variants/PostConfigRequestBody.h"

namespace Verdex {

class ILiveOpsClient {
public:
    virtual ~ILiveOpsClient() = default;
    /// The endpoint's answer; faults with LiveOpsRequestException.
    virtual eng::Task<LiveOpsConfigResponse> GetConfig(PostConfigRequestBody body, eng::CancellationToken token) = 0;
};

}  // namespace Verdex
