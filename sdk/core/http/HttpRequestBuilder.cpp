/*
 * Fills one HttpRequest through setters that return the same builder for chaining, then hands out
 * a copy of it from Build. Settings that are not touched keep the request's defaults.
 */
#include "sdk/core/http/HttpRequestBuilder.h"

#include <stdexcept>

namespace sdk {

HttpRequestBuilder HttpRequestBuilder::Post(std::string url, HttpRequest::ResponseReader reader) {
    HttpRequestBuilder builder;
    builder.request_.method_ = "POST";
    builder.request_.url_ = std::move(url);
    builder.request_.reader_ = std::move(reader);
    return builder;
}

HttpRequestBuilder& HttpRequestBuilder::SetRetries(int retries) {
    // The runner makes retries + 1 attempts, so 2 means three tries, and a -1 let through would
    // mean none.
    request_.retries_ = retries < 0 ? 0 : retries;
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::SetJsonPayload(eng::Json payload) {
    request_.payload_ = payload.dump();
    request_.contentType_ = "application/json; charset=utf-8";
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::SetSingleRequestTimeout(double seconds) {
    request_.singleRequestTimeout_ = seconds;
    return *this;
}

HttpRequest HttpRequestBuilder::Build() {
    if (built_) throw std::logic_error("The builder has already been built!");
    built_ = true;
    return request_;
}

}  // namespace sdk
