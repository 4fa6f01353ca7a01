#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/task/MainThread.h"
#include "eng/task/Task.h"

namespace eng {

/// One HTTP request. Only http and https are spoken; redirects are not followed.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// The whole exchange (connect included) must end within this many seconds of real time.
    double timeoutSeconds = 10;
};

/// How a request ended without an HTTP answer.
enum class HttpTransportError { None, Timeout, ConnectionError, Cancelled, Other };

/// What came back: a status with headers and body, or a transport error with its message.
struct HttpResponse {
    HttpTransportError error = HttpTransportError::None;
    std::string errorMessage;
    int status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    /// True when the peer answered (with any status).
    bool HasResponse() const { return error == HttpTransportError::None; }
    /// Every value of the header `name` (case-insensitive), in the order received.
    std::vector<std::string> HeaderValues(std::string_view name) const;
};

/// The platform's HTTP client. TLS peers and host names are always verified.
class HttpClient {
public:
    /// The error message of a request made while the world's internet is not reachable.
    static constexpr std::string_view kNotReachableMessage = "The network is not reachable.";
    /// The most bytes of body, and separately of headers, an answer may bring: far above any answer of the system,
    /// far below what would strain the device. A larger announced length ends the request before the body is
    /// read, and a body (chunked or not) that grows past it ends it there; either way a transport error of kind
    /// `Other` with `kTooLargeMessage`.
    static constexpr size_t kMaxBodyBytes = size_t{1} << 20;
    static constexpr std::string_view kTooLargeMessage = "The answer is larger than 1048576 bytes.";
    /// Runs the request on the calling thread until it ends, its time-out passes or `token` is cancelled
    /// (checked every few milliseconds). Never throws.
    static HttpResponse Send(const HttpRequest& request, CancellationToken token = {});
    /// Runs the request on a worker thread; the task completes on the main thread of the current world. While the
    /// world's internet is not reachable it fails with a connection error without touching the network.
    static Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {});
    /// Requests started with `SendAsync` whose result has not yet reached the main thread.
    static int PendingRequests();
    /// Requests `SendAsync` has sent to the network since the process started.
    static uint64_t StartedRequests();
    /// Requests `SendAsync` has on the network now: sent, and their transfer not yet over.
    static int InFlightRequests();
    /// Blocks until no request of `SendAsync` is on the network, each one's result then being posted to its main
    /// thread, or until every one still on it has run for its own `timeoutSeconds` of real time. Returns at once
    /// when none is on the network; true when none is left. A run on a virtual clock calls it between frames, so
    /// that real transfers get the real time their time-outs allow.
    static bool WaitForInFlightRequests();
};

}  // namespace eng
