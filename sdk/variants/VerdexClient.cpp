/*
 * Keeps the last known answer and replaces it with newer ones from the endpoint. Initialize should
 * run first: it stores the token and loads a starting answer, whose hash goes out with the next
 * request. FetchConfig then builds a body, numbers the request and leaves the rest to the
 * coroutine Fetch, which merges, remembers and caches the answer. `lastAnswer_` and the two
 * sequence numbers are the state that overlapping fetches share.
 */
#include "sdk/variants/VerdexClient.h"

#include "eng/app/Application.h"
#include "sdk/core/DeviceIdentity.h"
#include "sdk/core/JsonParseException.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/SdkInfo.h"
#include "sdk/logging/LogCategories.h"

namespace Verdex {

VerdexClient::VerdexClient(std::shared_ptr<ILiveOpsClient> liveOps, std::shared_ptr<IVerdexResponseCache> cache,
                           std::shared_ptr<sdk::IFileSystem> fileSystem,
                           std::shared_ptr<ActiveEnvironmentProvider> environment)
    : liveOps_(std::move(liveOps)),
      cache_(std::move(cache)),
      fileSystem_(std::move(fileSystem)),
      environment_(std::move(environment)),
      logger_(sdk::LoggerFactory::Create(sdk::logging::categories::VerdexClient)) {}

// Clients must be made here, because the constructor leaves `self_` unset and FetchConfig needs it
// to keep the client alive. It is a weak reference, so the client does not own itself.
std::shared_ptr<VerdexClient> VerdexClient::Make(std::shared_ptr<ILiveOpsClient> liveOps,
                                                 std::shared_ptr<IVerdexResponseCache> cache,
                                                 std::shared_ptr<sdk::IFileSystem> fileSystem,
                                                 std::shared_ptr<ActiveEnvironmentProvider> environment) {
    auto client = std::make_shared<VerdexClient>(std::move(liveOps), std::move(cache), std::move(fileSystem),
                                                 std::move(environment));
    client->self_ = client;
    return client;
}

// Tries the cache, then the shipped file, and returns none if neither gives an answer. A missing
// shipped file is not logged, only a broken one.
std::optional<VerdexResponseData> VerdexClient::Initialize(std::optional<std::string> token) {
    quorlLabToken_ = std::move(token);
    std::optional<VerdexResponseData> answer = cache_->Load();
    if (!answer) {
        try {
            if (auto text = fileSystem_->TryReadText(sdk::TargetDirectory::AppData, DefaultResponsePath)) {
                std::string error;
                auto json = eng::ParseJson(*text, &error);
                VerdexResponseData data;
                // The same `error` serves both steps, so the exception carries either the JSON
                // parser's message or the one from FromJson.
                if (!json || !VerdexResponseData::FromJson(*json, data, error)) throw sdk::JsonParseException(error);
                answer = std::move(data);
            }
        } catch (...) {
            // A broken shipped answer must not cost the whole SDK start: the compiled-in defaults serve instead.
            logger_->LogError("Failed to read the default Verdex answer " + std::string(DefaultResponsePath) + ". " +
                              sdk::DescribeException(std::current_exception()));
            answer.reset();
        }
    }
    // Stored even when empty; BuildRequestBody then sends no hash and Fetch has no earlier
    // parameters to fall back on.
    lastAnswer_ = answer;
    return answer;
}

PostConfigRequestBody VerdexClient::BuildRequestBody(const std::string& userId,
                                                     const std::optional<eng::Json>& attributes) {
    PostConfigRequestBody body;
    body.UserAgent = sdk::DeviceIdentity::UserAgent;
    body.AppVersion = eng::Application::version();
    body.SdkVersion = sdk::SdkInfo::GetModuleVersionString(sdk::SdkInfo::CoreModuleId);
    body.TokenId = quorlLabToken_;
    body.DebugParameter = PostConfigRequestBody::EncodeDebugParameter(debugOptions_);
    // The hash tells the server which configuration the client already holds.
    if (lastAnswer_) body.ConfigHash = lastAnswer_->ConfigHash;
    body.UserId = userId;
    body.Attributes = attributes && attributes->is_object() ? *attributes : eng::Json::object();
    if (const auto& env = environment_->ActiveEnvironment()) body.EnvironmentName = env->Name;
    return body;
}

// Copies the answer into the cached form and turns event names into predicates. Without a
// segmentation the segment fields and predicates stay empty.
VerdexResponseData VerdexClient::Convert(const LiveOpsConfiguration& config) {
    VerdexResponseData data;
    data.VariantIds = config.variant_ids;
    if (config.segmentation) {
        data.SegmentNames = config.segmentation->segment_names;
        data.SegmentBitArray = config.segmentation->segment_bit_array;
    }
    std::vector<AnalyticsEventPredicate> predicates;
    if (config.segmentation) {
        for (const std::string& name : config.segmentation->segmentation_event_names) {
            // The category comes first in the text but second in the predicate: "shop:open"
            // becomes event "open" in category "shop", and "open" alone matches in any category.
            // "a:b:c" has a second colon and is dropped.
            const size_t colon = name.find(':');
            if (colon == std::string::npos)
                predicates.push_back({name, "*"});
            else if (name.find(':', colon + 1) == std::string::npos)
                predicates.push_back({name.substr(colon + 1), name.substr(0, colon)});
            // More than two parts name nothing the relay could match: dropped.
        }
    }
    data.SegmentationEventPredicates = std::move(predicates);
    data.ConfigHash = config.config_hash;
    data.Config = config.conf;
    return data;
}

eng::Task<std::optional<VerdexResponseData>> VerdexClient::FetchConfig(std::string userId,
                                                                       std::optional<eng::Json> attributes,
                                                                       eng::CancellationToken token) {
    PostConfigRequestBody body = BuildRequestBody(userId, attributes);
    // The body and the number are fixed at the call, before any wait, so numbers follow the order
    // of the calls and not of the answers.
    return Fetch(self_.lock(), ++requestSequence_, std::move(body), token);
}

// Static, with `self` held by value, so the client outlives the waits even if its owner lets go of
// it.
eng::Task<std::optional<VerdexResponseData>> VerdexClient::Fetch(std::shared_ptr<VerdexClient> self, uint64_t sequence,
                                                                 PostConfigRequestBody body,
                                                                 eng::CancellationToken token) {
    // A failure here goes to the caller and leaves the last answer and its sequence number
    // unchanged.
    LiveOpsConfigResponse response = co_await self->liveOps_->GetConfig(std::move(body), token);
    self->logger_->LogTrace("Remote config received from server");
    if (!response.config) co_return self->lastAnswer_;
    // If request 2 answers before request 1, `answerSequence_` is already 2 when 1 arrives, and 1
    // < 2 drops it.
    if (sequence < self->answerSequence_) {
        // Two fetches overlapped and the later one answered first: its answer is the newer truth.
        self->logger_->LogTrace("An answer to an earlier request arrived after a newer one and is dropped.");
        co_return self->lastAnswer_;
    }
    VerdexResponseData answer = Convert(*response.config);
    const bool noParameters = !answer.Config.is_object() || answer.Config.empty();
    // Missing or empty parameters keep the previous ones, while variants, segments and the hash
    // still come from the new answer.
    if (noParameters) answer.Config = self->lastAnswer_ ? self->lastAnswer_->Config : eng::Json(nullptr);
    // Both fields are set before the wait on the cache; otherwise an older answer arriving during
    // the save would pass the check above.
    self->answerSequence_ = sequence;
    self->lastAnswer_ = answer;
    // The cache gets the number too, so that it can skip a write that a newer one has overtaken.
    // The local copy is returned afterwards, as `lastAnswer_` may have changed during the save.
    co_await self->cache_->Save(answer, sequence);
    co_return answer;
}

}  // namespace Verdex
