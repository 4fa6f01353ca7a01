#pragma once

#include <functional>
#include <optional>
#include <string>

#include "eng/json/Json.h"
#include "sdk/core/http/HttpRequest.h"

namespace sdk {

/// Builds one HTTP request; a builder builds once.
class HttpRequestBuilder {
public:
    /// A POST to `url`. `reader`, when given, checks that an answer's JSON maps onto the expected response type;
    /// its error text makes the answer an unsupported payload.
    static HttpRequestBuilder Post(std::string url, HttpRequest::ResponseReader reader = {});

    HttpRequestBuilder& SetRetries(int retries);
    HttpRequestBuilder& SetJsonPayload(eng::Json payload);
    HttpRequestBuilder& SetSingleRequestTimeout(double seconds);
    /// The request; throws std::logic_error "The builder has already been built!" on a second call.
    HttpRequest Build();

private:
    HttpRequest request_;
    bool built_ = false;
};

}  // namespace sdk
