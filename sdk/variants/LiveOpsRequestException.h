#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "sdk/core/http/HttpRequestExecutionException.h"

namespace Verdex {

/// A failed live-ops request, with what caused it.
class LiveOpsRequestException : public std::runtime_error {
public:
    LiveOpsRequestException(const std::string& message, std::exception_ptr cause,
                            std::optional<sdk::HttpRequestExecutionException> httpError = std::nullopt)
        : std::runtime_error(message), cause_(std::move(cause)), httpError_(std::move(httpError)) {}

    const std::exception_ptr& Cause() const { return cause_; }
    /// The HTTP failure behind it, when it was one.
    const std::optional<sdk::HttpRequestExecutionException>& HttpError() const { return httpError_; }
    /// True when the HTTP failure was a client-side time-out.
    bool HttpRequestTimeout() const {
        return httpError_ && httpError_->Cause() == sdk::HttpRequestFailureCause::Timeout;
    }

private:
    std::exception_ptr cause_;
    std::optional<sdk::HttpRequestExecutionException> httpError_;
};

}  // namespace Verdex
