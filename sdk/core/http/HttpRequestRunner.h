#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "eng/net/HttpClient.h"
#include "eng/task/MainThread.h"
#include "eng/task/Task.h"
#include "sdk/core/ILogger.h"
#include "sdk/core/http/HttpRequest.h"

namespace sdk {

/// Runs one request's attempts on the engine's clock: each attempt on a worker thread with its own time-out,
/// 2.0 + 1.25 x attempt seconds of waiting before every attempt but the first; an answer below 500 ends the
/// loop, a 5xx answer or a transport failure goes on to the next attempt.
class HttpRequestRunner {
public:
    struct Outcome {
        /// The last attempt's answer, when it had one.
        std::optional<eng::HttpResponse> response;
        /// The last attempt's failure (HttpTransportException), when it had no answer.
        std::exception_ptr error;
        int attemptsMade = 0;
    };

    static eng::Task<Outcome> RunAsync(HttpRequest request, eng::CancellationToken token);

    /// The scheme and authority of `url` ("https://host:port") and its path, as the runner's logs show them.
    static std::pair<std::string, std::string> SplitUrl(const std::string& url);
};

}  // namespace sdk
