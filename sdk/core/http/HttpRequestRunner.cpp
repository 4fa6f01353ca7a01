#include "sdk/core/http/HttpRequestRunner.h"

#include <algorithm>
#include <charconv>
#include <coroutine>

#include "eng/World.h"
#include "eng/core/Format.h"
#include "eng/trace/Trace.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/http/HttpRequestExecutionException.h"
#include "sdk/core/http/HttpStatusName.h"
#include "sdk/logging/LogCategories.h"

namespace sdk {

namespace {

struct AttemptResult {
    std::optional<eng::HttpResponse> response;
    std::exception_ptr error;
};

struct AttemptState {
    eng::TaskCompletionSource<AttemptResult> done;
    eng::CancellationTokenSource transfer;
    eng::CancellationTokenSource watchStop;
};

std::exception_ptr TransportError(HttpTransportException::Kind kind, const std::string& message) {
    return std::make_exception_ptr(HttpTransportException(kind, message));
}

// The attempt's time-out and the caller's cancellation, on the engine's clock: short slices, so the caller's
// token is seen soon without a linked token.
eng::Task<void> WatchAttempt(std::shared_ptr<AttemptState> state, double deadline, eng::CancellationToken caller) {
    for (;;) {
        const double now = eng::World::Current().Time().realtime;
        if (now + 1e-9 >= deadline) {
            state->transfer.Cancel();
            state->done.TrySetResult(AttemptResult{
                std::nullopt, TransportError(HttpTransportException::Kind::Timeout, "Client side timeout.")});
            co_return;
        }
        const bool elapsed = co_await eng::Delay{std::min(0.25, deadline - now), state->watchStop.Token()};
        if (!elapsed) co_return;  // the attempt ended first
        if (caller.IsCancellationRequested()) {
            state->transfer.Cancel();
            state->done.TrySetResult(AttemptResult{
                std::nullopt, TransportError(HttpTransportException::Kind::Cancelled, "The request was cancelled.")});
            co_return;
        }
    }
}

// Hands the transfer's outcome to the attempt. A coroutine rather than a completion callback: the world frees
// a coroutine still waiting when it goes away, where a callback holding its own task would keep both alive.
eng::Task<void> DeliverAttempt(std::shared_ptr<AttemptState> state, eng::Task<eng::HttpResponse> send) {
    const eng::HttpResponse r = co_await send;
    state->watchStop.Cancel();
    using Kind = HttpTransportException::Kind;
    switch (r.error) {
        case eng::HttpTransportError::None:
            state->done.TrySetResult(AttemptResult{r, nullptr});
            break;
        case eng::HttpTransportError::Timeout:
            state->done.TrySetResult(
                AttemptResult{std::nullopt, TransportError(Kind::Timeout, "Client side timeout.")});
            break;
        case eng::HttpTransportError::ConnectionError:
            state->done.TrySetResult(AttemptResult{std::nullopt, TransportError(Kind::Connection, r.errorMessage)});
            break;
        case eng::HttpTransportError::Cancelled:
            state->done.TrySetResult(AttemptResult{std::nullopt, TransportError(Kind::Cancelled, r.errorMessage)});
            break;
        case eng::HttpTransportError::Other:
            state->done.TrySetResult(AttemptResult{std::nullopt, TransportError(Kind::Other, r.errorMessage)});
            break;
    }
}

eng::Task<AttemptResult> SendAttempt(const HttpRequest& request, eng::CancellationToken caller) {
    auto state = std::make_shared<AttemptState>();
    eng::HttpRequest http;
    http.method = request.Method();
    http.url = request.Url();
    http.body = request.Payload();
    if (!request.ContentType().empty()) http.headers.emplace_back("Content-Type", request.ContentType());
    http.headers.emplace_back("Accept", "application/json");
    // The engine's clock rules the attempt; the socket's own limit only backs it up when the clock is real.
    http.timeoutSeconds = request.SingleRequestTimeout() + 0.5;

    DeliverAttempt(state, eng::HttpClient::SendAsync(std::move(http), state->transfer.Token()));
    const double deadline = eng::World::Current().Time().realtime + request.SingleRequestTimeout();
    WatchAttempt(state, deadline, caller);
    return state->done.GetTask();
}

}  // namespace

std::pair<std::string, std::string> HttpRequestRunner::SplitUrl(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t authorityStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t pathStart = url.find_first_of("/?", authorityStart);
    if (pathStart == std::string::npos) return {url, ""};
    return {url.substr(0, pathStart), url.substr(pathStart)};
}

namespace {

// The type name a failure's log line gives.
const char* FailureTypeName(const std::exception_ptr& error) {
    if (!error) return "sdk::HttpTransportException";
    try {
        std::rethrow_exception(error);
    } catch (const HttpTransportException& e) {
        return e.TypeName();
    } catch (...) {
    }
    return "sdk::HttpTransportException";
}

// Resumes at the next posted-work phase, where the HTTP client hands over the answer of a device without a
// network.
struct NextPostedWork {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        eng::CurrentMainThreadQueue().Post([h] { h.resume(); });
    }
    void await_resume() const noexcept {}
};

bool Offline() { return eng::World::Current().App().reachability == eng::NetworkReachability::NotReachable; }

void AppendNumber(std::string& line, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

}  // namespace

eng::Task<HttpRequestRunner::Outcome> HttpRequestRunner::RunAsync(HttpRequest request, eng::CancellationToken token) {
    static const std::shared_ptr<ILogger> logger = LoggerFactory::Create(sdk::logging::categories::HttpRequestRunner);
    Outcome outcome;
    if (token.IsCancellationRequested()) {
        outcome.error = TransportError(HttpTransportException::Kind::Cancelled, "The request was cancelled.");
        co_return outcome;
    }
    const auto [host, path] = SplitUrl(request.Url());
    const int attempts = request.Retries() + 1;
    // Every log line is written into this one buffer, so the retries of an offline device build no text.
    std::string line;
    line.reserve(host.size() + path.size() + 96);
    // Made at the first attempt without a network and handed on by the later ones.
    std::exception_ptr offlineFailure;
    using Kind = HttpTransportException::Kind;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) {
            const bool waited = co_await eng::Delay{2.0 + 1.25 * attempt, token};
            if (!waited) {
                outcome.response.reset();
                outcome.error = TransportError(HttpTransportException::Kind::Cancelled, "The request was cancelled.");
                co_return outcome;
            }
        }
        ++outcome.attemptsMade;
        line.assign("HTTP request to ").append(host).append(path).append(". Attempt ");
        AppendNumber(line, attempt + 1);
        line.append(" of ");
        AppendNumber(line, attempts);
        logger->LogTrace(line);
        AttemptResult result;
        const char* failureType = nullptr;
        // (An attempt without any time allowed times out at once, network or not.)
        if (Offline() && request.SingleRequestTimeout() > 0) {
            // The HTTP client would fail such an attempt at its next posted-work phase without touching the
            // network; the runner does the same, with no transfer to start and watch and no exception to ask.
            co_await NextPostedWork{};
            if (!offlineFailure)
                offlineFailure = TransportError(Kind::Connection, std::string(eng::HttpClient::kNotReachableMessage));
            result.error = offlineFailure;
            failureType = HttpTransportException::TypeName(Kind::Connection);
        } else {
            result = co_await SendAttempt(request, token);
        }
        if (result.error) {
            line.assign("HTTP request to ").append(host).append(path).append(" failed. ");
            line.append(failureType ? failureType : FailureTypeName(result.error));
            logger->LogTrace(line);
            if (eng::Trace::Enabled())
                eng::Trace::Emit("http", {{"method", request.Method()}, {"url", host + path}, {"status", 0}});
            outcome.response.reset();
            outcome.error = result.error;
            continue;
        }
        const int status = result.response->status;
        logger->LogTrace(eng::Format("HTTP response from {0}{1}: {2}", host, path, HttpStatusName(status)));
        if (eng::Trace::Enabled())
            eng::Trace::Emit("http", {{"method", request.Method()}, {"url", host + path}, {"status", status}});
        outcome.error = nullptr;
        outcome.response = std::move(result.response);
        if (status < 500) co_return outcome;
    }
    co_return outcome;
}

}  // namespace sdk
