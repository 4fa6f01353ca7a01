/*
 * Sends one configuration request and turns its outcome into a parsed answer or a
 * LiveOpsRequestException. GetConfig hands everything to the static Run, which checks the host,
 * posts the body and parses the reply. HTTP failures pass through Convert, which adds the server's
 * own explanation where it can be read.
 */
#include "sdk/variants/LiveOpsClient.h"

#include "eng/core/Format.h"
#include "sdk/core/http/HttpRequestBuilder.h"
#include "sdk/core/http/HttpStatusName.h"
#include "sdk/variants/LiveOpsErrorResponse.h"
#include "sdk/variants/LiveOpsRequestException.h"

namespace Verdex {

eng::Task<LiveOpsConfigResponse> LiveOpsClient::GetConfig(PostConfigRequestBody body, eng::CancellationToken token) {
    // Run takes the configuration by value, so the waiting coroutine uses its own copy and not
    // this object's member.
    return Run(config_, std::move(body), token);
}

// The short message with the status name stands unless the error body parses strictly. The HTTP
// error is passed on twice: as the cause, and as a typed copy that HttpRequestTimeout reads.
LiveOpsRequestException LiveOpsClient::Convert(const sdk::HttpRequestExecutionException& error) {
    const std::string name = sdk::HttpStatusName(error.StatusCode());
    std::string message = eng::Format("Server returned code: {0}.", name);
    if (error.Response() && !error.Response()->Text.empty())
        if (auto body = LiveOpsErrorResponse::ParseStrict(error.Response()->Text))
            message =
                eng::Format("Server returned code: {0}, Status {1} Message: {2}.", name, body->status, body->message);
    return LiveOpsRequestException(message, std::make_exception_ptr(error), error);
}

eng::Task<LiveOpsConfigResponse> LiveOpsClient::Run(LiveOpsClientConfig config, PostConfigRequestBody body,
                                                    eng::CancellationToken token) {
    std::string refusal;
    // Checked before the request is built, so a refused host is never contacted; the refusal text
    // becomes the exception's message.
    if (!LiveOpsClientConfig::CheckHost(config.LiveOpsHost, refusal)) throw LiveOpsRequestException(refusal, nullptr);

    // The reader only judges the shape of the answer and discards what it parsed; the real parse
    // follows after the wait.
    auto reader = [](const eng::Json& data, std::string& error) {
        LiveOpsConfigResponse ignored;
        return LiveOpsConfigResponse::FromJson(data, ignored, error);
    };
    sdk::HttpRequest request = sdk::HttpRequestBuilder::Post(config.ConfigUrl(), reader)
                                   .SetRetries(config.RequestRetryCount)
                                   .SetJsonPayload(body.ToJson())
                                   .SetSingleRequestTimeout(config.SingleRequestTimeout)
                                   .Build();
    sdk::HttpResponse response;
    try {
        response = co_await request.ExecuteAsync(token);
    } catch (const sdk::HttpRequestExecutionException& e) {
        throw Convert(e);
    } catch (...) {
        // Other failures keep their cause but carry no HTTP error, so HttpRequestTimeout is false
        // for them.
        throw LiveOpsRequestException("Internal operation failed.", std::current_exception());
    }
    LiveOpsConfigResponse parsed;
    std::string error;
    LiveOpsConfigResponse::FromJson(response.Data, parsed, error);  // the request's reader has checked it
    co_return parsed;
}

}  // namespace Verdex
