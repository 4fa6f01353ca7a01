#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sdk/core/ILogger.h"
#include "sdk/variants/ILiveOpsClient.h"
#include "sdk/variants/IVerdexService.h"
#include "sdk/variants/VerdexClient.h"

namespace Verdex {

/// The one variant-testing service of the world, with its client, live-ops client, environment provider and
/// cache over the default file system.
class VerdexService : public IVerdexService {
public:
    /// The current world's service.
    static VerdexService& Instance();

    VerdexService();

    const VerdexConfig& Config() const override { return config_; }
    const Verdex::SegmentationInfo& SegmentationInfo() const override { return segmentation_; }
    std::optional<VerdexEnvironment> Environment() const override { return environment_; }
    const Verdex::DebugOptions& DebugOptions() const override;
    eng::Task<void> Initialize(std::optional<std::string> token) override;
    eng::Task<void> FetchConfig(std::string userId) override;
    eng::Task<void> PushAttributes(std::string userId, eng::Json attributes) override;

    bool IsSynchronized() const { return synchronized_; }
    const eng::Json& PendingAttributes() const { return pendingAttributes_; }
    /// Replaces the endpoint client (tests); takes effect for the client made at the next `Initialize`.
    void SetLiveOpsClient(std::shared_ptr<ILiveOpsClient> client) { liveOps_ = std::move(client); }
    VerdexClient* Client() const { return client_.get(); }

    /// Applies an answer: the configuration only when its hash differs, the segmentation only when it differs.
    void Apply(const std::optional<VerdexResponseData>& answer);

private:
    enum class Operation { Fetch, Push };
    void LogFailure(std::exception_ptr error, Operation operation);
    static eng::Task<void> RunFetch(VerdexService* self, std::shared_ptr<VerdexClient> client, std::string userId);
    static eng::Task<void> RunPush(VerdexService* self, std::shared_ptr<VerdexClient> client, std::string userId,
                                   eng::Json attributes);
    void EnsureClient();

    VerdexConfig config_;
    Verdex::SegmentationInfo segmentation_;
    std::optional<VerdexEnvironment> environment_;
    bool synchronized_ = false;
    bool firstFetchSucceeded_ = false;
    eng::Json pendingAttributes_ = eng::Json::object();
    std::shared_ptr<sdk::ILogger> logger_;
    std::shared_ptr<ILiveOpsClient> liveOps_;
    std::shared_ptr<ActiveEnvironmentProvider> environmentProvider_;
    std::shared_ptr<VerdexClient> client_;
};

}  // namespace Verdex
