/*
 * Runs a built request and turns the runner's outcome into either a JSON answer or an
 * HttpRequestExecutionException. The checks go from the outside in: transport failure, status,
 * content type, JSON syntax, then the request's own reader. The first one that fails decides the
 * cause, and from the status check on, the exception carries the answer as well.
 */
#include "sdk/core/http/HttpRequest.h"

#include <algorithm>

#include "eng/core/Format.h"
#include "sdk/core/http/HttpRequestExecutionException.h"
#include "sdk/core/http/HttpRequestRunner.h"
#include "sdk/core/http/HttpStatusName.h"

namespace sdk {

namespace {

// Whether a Content-Type names JSON by its media type: application/json, or any type with the +json suffix
// ("application/problem+json"), parameters after ';' aside. A name that merely contains "json" is not JSON.
bool IsJsonMediaType(std::string_view contentType) {
    // Without a ';' find gives npos and substr keeps the whole text.
    std::string_view media = contentType.substr(0, contentType.find(';'));
    while (!media.empty() && (media.front() == ' ' || media.front() == '\t')) media.remove_prefix(1);
    while (!media.empty() && (media.back() == ' ' || media.back() == '\t')) media.remove_suffix(1);
    std::string lower(media);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t slash = lower.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == lower.size()) return false;
    const std::string_view subtype = std::string_view(lower).substr(slash + 1);
    // The length test asks for a name before the suffix, so "application/+json" is refused.
    return lower == "application/json" || (subtype.size() > 5 && subtype.ends_with("+json"));
}

}  // namespace

eng::Task<HttpResponse> HttpRequest::ExecuteAsync(eng::CancellationToken token) const { return Execute(*this, token); }

// The request is taken by value so that the coroutine owns its copy: the object ExecuteAsync was
// called on may be gone before the answer comes.
eng::Task<HttpResponse> HttpRequest::Execute(HttpRequest request, eng::CancellationToken token) {
    HttpRequestRunner::Outcome outcome = co_await HttpRequestRunner::RunAsync(request, token);
    const int attempts = outcome.attemptsMade;
    if (outcome.error || !outcome.response) {
        try {
            // Rethrowing is how the stored exception's type is found. No error and no response, or
            // an error of another type, both fall through to "Unexpected error." below.
            if (outcome.error) std::rethrow_exception(outcome.error);
        } catch (const HttpTransportException& e) {
            // A cancelled request is reported just like a timed-out one. What is thrown in this
            // handler leaves the function; the catch (...) beside it takes exceptions from the try
            // block alone.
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
    // Tested before the content type, so a 503 with an HTML page is reported by its status and not
    // as an unsupported payload.
    if (raw.status < 200 || raw.status > 299) {
        const std::string detail =
            eng::Format("Response finished with status code other than 2xx. Status code: {0} ({1})", raw.status,
                        HttpStatusName(raw.status));
        throw HttpRequestExecutionException(detail, HttpRequestFailureCause::NonSuccessStatusCode, raw.status, attempts,
                                            std::move(response));
    }
    // Used for the error text alone: "text/html" and "text/plain" become "text/html;text/plain".
    std::string joined;
    for (const auto& value : response.ContentTypes) joined += (joined.empty() ? "" : ";") + value;
    // One JSON type among several is enough. With no Content-Type at all none_of is true, so such
    // an answer is refused, even an empty 204.
    if (std::none_of(response.ContentTypes.begin(), response.ContentTypes.end(), IsJsonMediaType))
        throw HttpRequestExecutionException("Could not find a suitable deserializer for content type '" + joined + "'",
                                            HttpRequestFailureCause::UnsupportedResponsePayload, raw.status, attempts,
                                            std::move(response));
    std::string error;
    std::optional<eng::Json> data = eng::ParseJson(response.Text, &error);
    // The reader sees only JSON that parsed. Its refusal empties data, so that both failures share
    // the throw below, with the text left in error.
    if (data && request.reader_ && !request.reader_(*data, error)) data.reset();
    if (!data)
        throw HttpRequestExecutionException("Payload deserialization error: " + error + ".",
                                            HttpRequestFailureCause::UnsupportedResponsePayload, raw.status, attempts,
                                            std::move(response));
    response.Data = std::move(*data);
    co_return response;
}

}  // namespace sdk
