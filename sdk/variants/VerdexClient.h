#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "eng/json/Json.h"
#include "eng/task/MainThread.h"
#include "eng/task/Task.h"
#include "sdk/core/ILogger.h"
#include "sdk/core/io/IFileSystem.h"
#include "sdk/variants/ActiveEnvironmentProvider.h"
#include "sdk/variants/DebugOptions.h"
#include "sdk/variants/ILiveOpsClient.h"
#include "sdk/variants/IVerdexResponseCache.h"
#include "sdk/variants/LiveOpsConfigResponse.h"
#include "sdk/variants/VerdexResponseData.h"

namespace Verdex {

/// Keeps the last answer: it starts from the cache or the default answer and asks the endpoint for newer ones.
class VerdexClient {
public:
    static constexpr const char* DefaultResponsePath = "Verdex/default-response-data.json";

    VerdexClient(std::shared_ptr<ILiveOpsClient> liveOps, std::shared_ptr<IVerdexResponseCache> cache,
                 std::shared_ptr<sdk::IFileSystem> fileSystem, std::shared_ptr<ActiveEnvironmentProvider> environment);

    /// Keeps the token and returns the starting answer: the cached one, else the default answer file, else none.
    /// A default answer that does not read is logged and counts as none.
    std::optional<VerdexResponseData> Initialize(std::optional<std::string> token);
    /// Asks for the newest answer; faults with LiveOpsRequestException. An answer without a configuration
    /// leaves the last answer as it is; an answer that arrives after the answer of a later request is dropped.
    eng::Task<std::optional<VerdexResponseData>> FetchConfig(std::string userId, std::optional<eng::Json> attributes,
                                                             eng::CancellationToken token = {});

    const std::optional<VerdexResponseData>& LastAnswer() const { return lastAnswer_; }
    const Verdex::DebugOptions& DebugOptions() const { return debugOptions_; }
    /// The request body for `userId` and `attributes` as it would be sent now.
    PostConfigRequestBody BuildRequestBody(const std::string& userId, const std::optional<eng::Json>& attributes);
    /// The answer an endpoint configuration stands for (segmentation event names become predicates).
    static VerdexResponseData Convert(const LiveOpsConfiguration& config);

private:
    static eng::Task<std::optional<VerdexResponseData>> Fetch(std::shared_ptr<VerdexClient> self, uint64_t sequence,
                                                              PostConfigRequestBody body, eng::CancellationToken token);

    std::shared_ptr<ILiveOpsClient> liveOps_;
    std::shared_ptr<IVerdexResponseCache> cache_;
    std::shared_ptr<sdk::IFileSystem> fileSystem_;
    std::shared_ptr<ActiveEnvironmentProvider> environment_;
    std::shared_ptr<sdk::ILogger> logger_;
    std::optional<std::string> quorlLabToken_ = std::string();
    std::optional<VerdexResponseData> lastAnswer_;
    Verdex::DebugOptions debugOptions_;
    uint64_t requestSequence_ = 0;
    uint64_t answerSequence_ = 0;
    std::weak_ptr<VerdexClient> self_;

public:
    /// Clients live in shared pointers: a fetch keeps its client alive until it ends.
    static std::shared_ptr<VerdexClient> Make(std::shared_ptr<ILiveOpsClient> liveOps,
                                              std::shared_ptr<IVerdexResponseCache> cache,
                                              std::shared_ptr<sdk::IFileSystem> fileSystem,
                                              std::shared_ptr<ActiveEnvironmentProvider> environment);
};

}  // namespace Verdex
