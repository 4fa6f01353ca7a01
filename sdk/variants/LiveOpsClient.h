#pragma once

#include "sdk/variants/ILiveOpsClient.h"
#include "sdk/variants/LiveOpsClientConfig.h"
#include "sdk/variants/LiveOpsRequestException.h"

namespace Verdex {

/// Asks the live-ops endpoint for the player's configuration over HTTP.
class LiveOpsClient : public ILiveOpsClient {
public:
    explicit LiveOpsClient(LiveOpsClientConfig config) : config_(std::move(config)) {}
    eng::Task<LiveOpsConfigResponse> GetConfig(PostConfigRequestBody body, eng::CancellationToken token) override;
    const LiveOpsClientConfig& Config() const { return config_; }

    /// The live-ops failure for an HTTP failure: the server's error body, when readable, in its message.
    static LiveOpsRequestException Convert(const sdk::HttpRequestExecutionException& error);

private:
    static eng::Task<LiveOpsConfigResponse> Run(LiveOpsClientConfig config, PostConfigRequestBody body,
                                                eng::CancellationToken token);
    LiveOpsClientConfig config_;
};

}  // namespace Verdex
