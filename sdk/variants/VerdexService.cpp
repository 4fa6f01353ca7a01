/*
 * Holds the world's current configuration and segmentation and renews them through one client.
 * Initialize applies the starting answer at once, while fetches and pushes wait for the endpoint;
 * all of them end in Apply, which notifies only on a change. Attributes pushed before the first
 * successful fetch are held back and travel with a later fetch. A failed request is logged and
 * clears the synchronized flag instead of faulting the returned task.
 */
#include "sdk/variants/VerdexService.h"

#include "eng/World.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/io/DefaultFileSystem.h"
#include "sdk/logging/LogCategories.h"
#include "sdk/variants/LiveOpsClient.h"
#include "sdk/variants/LiveOpsRequestException.h"
#include "sdk/variants/VerdexResponseCache.h"

namespace Verdex {

namespace {
// Has static lifetime because DebugOptions returns a reference to it while there is no client.
const Verdex::DebugOptions kNoDebugOptions;
}  // namespace

VerdexService& VerdexService::Instance() { return eng::World::Current().Service<VerdexService>(); }

VerdexService::VerdexService() : logger_(sdk::LoggerFactory::Create(sdk::logging::categories::VerdexService)) {}

const Verdex::DebugOptions& VerdexService::DebugOptions() const {
    return client_ ? client_->DebugOptions() : kNoDebugOptions;
}

// The client is built once and then kept, so an endpoint client given to SetLiveOpsClient counts
// only if it is set before the first call that gets here.
void VerdexService::EnsureClient() {
    if (client_) return;
    auto files = std::make_shared<sdk::DefaultFileSystem>();
    if (!liveOps_) liveOps_ = std::make_shared<LiveOpsClient>(LiveOpsClientConfig::FromSettings());
    environmentProvider_ = std::make_shared<ActiveEnvironmentProvider>(files);
    client_ = VerdexClient::Make(liveOps_, std::make_shared<VerdexResponseCache>(files), files, environmentProvider_);
}

eng::Task<void> VerdexService::Initialize(std::optional<std::string> token) {
    logger_->LogTrace("Starting Verdex service initialization");
    EnsureClient();
    environment_ = environmentProvider_->ActiveEnvironment();
    Apply(client_->Initialize(std::move(token)));
    logger_->LogTrace("Verdex service initialized");
    return eng::Task<void>::FromResult();
}

eng::Task<void> VerdexService::FetchConfig(std::string userId) {
    EnsureClient();
    return RunFetch(this, client_, std::move(userId));
}

eng::Task<void> VerdexService::PushAttributes(std::string userId, eng::Json attributes) {
    EnsureClient();
    return RunPush(this, client_, std::move(userId), std::move(attributes));
}

// The shared pointer keeps the client alive across the wait, but `self` is a plain pointer used
// after it, so the service must outlive the request.
eng::Task<void> VerdexService::RunFetch(VerdexService* self, std::shared_ptr<VerdexClient> client, std::string userId) {
    self->logger_->LogTrace("Starting fetching Verdex config");
    // A copy, because pushes can add attributes during the wait. If "level" was sent and "coins"
    // is first pushed meanwhile, success erases "level" and leaves "coins" for the next fetch.
    const eng::Json sent = self->pendingAttributes_;
    std::optional<eng::Json> attributes;
    if (!sent.empty()) attributes = sent;
    std::exception_ptr failure;
    try {
        std::optional<VerdexResponseData> answer = co_await client->FetchConfig(userId, attributes);
        self->Apply(answer);
        for (const auto& [key, value] : sent.items()) self->pendingAttributes_.erase(key);
        self->firstFetchSucceeded_ = true;
        self->synchronized_ = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        self->synchronized_ = false;
        self->LogFailure(failure, Operation::Fetch);
    }
}

eng::Task<void> VerdexService::RunPush(VerdexService* self, std::shared_ptr<VerdexClient> client, std::string userId,
                                       eng::Json attributes) {
    self->logger_->LogTrace("Starting pushing User Attributes");
    // Nothing is sent yet: the attributes are merged by key, a later value replacing an earlier
    // one, and the task ends at once. Anything but a JSON object is ignored here.
    if (!self->firstFetchSucceeded_) {
        if (attributes.is_object())
            for (const auto& [key, value] : attributes.items()) self->pendingAttributes_[key] = value;
        co_return;
    }
    std::exception_ptr failure;
    try {
        std::optional<VerdexResponseData> answer = co_await client->FetchConfig(userId, attributes);
        self->Apply(answer);
        self->synchronized_ = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        self->synchronized_ = false;
        self->LogFailure(failure, Operation::Push);
    }
}

void VerdexService::Apply(const std::optional<VerdexResponseData>& answer) {
    if (!answer) return;
    // A missing hash compares as empty text, which is also the hash held at the start. Parameters
    // themselves are not compared, so equal hashes keep the old ones.
    const std::string hash = answer->ConfigHash.value_or("");
    if (hash != config_.Hash) {
        config_.Hash = hash;
        config_.Parameters = answer->Config.is_object() ? answer->Config : eng::Json::object();
        // Hash and parameters are both in place before the notice, but the segmentation is still
        // the previous one at this point.
        NotifyConfigUpdated();
    }
    // Absent values become empty ones, so going from none to an empty list is no change and sends
    // no notice.
    Verdex::SegmentationInfo info;
    info.VariantIds = answer->VariantIds.value_or(std::vector<std::string>{});
    info.SegmentNames = answer->SegmentNames.value_or(std::vector<std::string>{});
    info.SegmentBitArray = answer->SegmentBitArray.value_or("");
    info.SegmentationEventPredicates =
        answer->SegmentationEventPredicates.value_or(std::vector<AnalyticsEventPredicate>{});
    if (!(info == segmentation_)) {
        segmentation_ = std::move(info);
        NotifySegmentationInfoUpdated();
    }
}

void VerdexService::LogFailure(std::exception_ptr error, Operation operation) {
    // Rethrowing is the way to sort a stored exception by its type.
    try {
        std::rethrow_exception(error);
    } catch (const LiveOpsRequestException& e) {
        if (const auto& http = e.HttpError()) {
            // Timeouts and lost connections are only warnings; other HTTP failures are errors. The
            // push warning goes to the engine's log, not to this service's logger.
            const bool network = http->Cause() == sdk::HttpRequestFailureCause::Timeout ||
                                 http->Cause() == sdk::HttpRequestFailureCause::ConnectionError;
            if (network) {
                const std::string message = std::string("Failed to fetch config due to network error: ") + http->what();
                if (operation == Operation::Push)
                    eng::Debug::LogWarning(message);
                else
                    logger_->LogWarning(message);
            } else {
                logger_->LogError(std::string("Failed to fetch config. ") + http->what());
            }
            return;
        }
        logger_->LogError("Config error: " + sdk::DescribeException(error));
    } catch (...) {
        logger_->LogError("Config error: " + sdk::DescribeException(error));
    }
}

}  // namespace Verdex
