#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "sdk/core/http/HttpRequestFailureCause.h"
#include "sdk/core/http/HttpResponse.h"

namespace sdk {

/// A request that did not give a usable answer. The message is "Network request failed: " + the detail.
class HttpRequestExecutionException : public std::runtime_error {
public:
    HttpRequestExecutionException(std::string detail, HttpRequestFailureCause cause, int statusCode, int attemptsMade,
                                  std::optional<HttpResponse> response = std::nullopt);

    const std::string& Detail() const { return detail_; }
    HttpRequestFailureCause Cause() const { return cause_; }
    /// The answer's HTTP status; 0 without an answer.
    int StatusCode() const { return statusCode_; }
    int AttemptsMade() const { return attemptsMade_; }
    const std::optional<HttpResponse>& Response() const { return response_; }

private:
    std::string detail_;
    HttpRequestFailureCause cause_;
    int statusCode_;
    int attemptsMade_;
    std::optional<HttpResponse> response_;
};

/// An attempt that ended without an HTTP answer (refused, reset, timed out, cancelled).
class HttpTransportException : public std::runtime_error {
public:
    enum class Kind { Connection, Timeout, Cancelled, Other };
    HttpTransportException(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind TransportKind() const { return kind_; }
    /// The full type name logs give for this failure.
    const char* TypeName() const { return TypeName(kind_); }
    /// The full type name logs give for a failure of `kind`.
    static const char* TypeName(Kind kind);

private:
    Kind kind_;
};

}  // namespace sdk
