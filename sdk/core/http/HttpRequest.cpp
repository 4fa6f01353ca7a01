#include "sdk/core/http/HttpRequest.h"

#include <algorithm>

#include "eng/core/Format.h"
#include "sdk/core/http/HttpRequestExecutionException.h"
#include "sdk/core/http/HttpRequestRunner.h"
#include "sdk/core/http/HttpStatusName.h"

namespace sdk {

namespace {

bool ContainsJson(const std::string& contentType) {
    std::string lower = contentType;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("json") != std::string::npos;
}

}  // namespace

eng::Task<HttpResponse> HttpRequest::ExecuteAsync(eng::CancellationToken token) const { return Execute(*this, token); }

eng::Task<HttpResponse> HttpRequest::Execute(HttpRequest request, eng::CancellationToken token) {
    HttpRequestRunner::Outcome outcome = co_await HttpRequestRunner::RunAsync(request, token);
    const int attempts = outcome.attemptsMade;
    if (outcome.error || !outcome.response) {
        try {
            if (outcome.error) std::rethrow_exception(outcome.error);
        } catch (const HttpTransportException& e) {
            if (e.TransportKind() == HttpTransportException::Kind::Timeout ||
                e.TransportKind() == HttpTransportException::Kind::Cancelled)
                throw HttpRequestExecutionException("Client side timeout.", HttpRequestFailureCause::Timeout, 0,
                                                    attempts);
            // Every other transport failure (refused, reset, a TLS or resolver error) is a connection error,
            // which callers treat as "no network" rather than as a fault of the request.
            throw HttpRequestExecutionException(e.what(), HttpRequestFailureCause::ConnectionError, 0, attempts);
        } catch (...) {
        }
        throw HttpRequestExecutionException("Unexpected error.", HttpRequestFailureCause::Other, 0, attempts);
    }

    const eng::HttpResponse& raw = *outcome.response;
    HttpResponse response;
    response.StatusCode = raw.status;
    response.Text = raw.body;
    response.ContentTypes = raw.HeaderValues("Content-Type");
    if (raw.status < 200 || raw.status > 299) {
        const std::string detail =
            eng::Format("Response finished with status code other than 2xx. Status code: {0} ({1})", raw.status,
                        HttpStatusName(raw.status));
        throw HttpRequestExecutionException(detail, HttpRequestFailureCause::NonSuccessStatusCode, raw.status, attempts,
                                            std::move(response));
    }
    std::string joined;
    for (const auto& value : response.ContentTypes) joined += (joined.empty() ? "" : ";") + value;
    if (!ContainsJson(joined))
        throw HttpRequestExecutionException("Could not find a suitable deserializer for content type '" + joined + "'",
                                            HttpRequestFailureCause::UnsupportedResponsePayload, raw.status, attempts,
                                            std::move(response));
    std::string error;
    std::optional<eng::Json> data = eng::ParseJson(response.Text, &error);
    if (data && request.reader_ && !request.reader_(*data, error)) data.reset();
    if (!data)
        throw HttpRequestExecutionException("Payload deserialization error: " + error + ".",
                                            HttpRequestFailureCause::UnsupportedResponsePayload, raw.status, attempts,
                                            std::move(response));
    response.Data = std::move(*data);
    co_return response;
}

}  // namespace sdk
