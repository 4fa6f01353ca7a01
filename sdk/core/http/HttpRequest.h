#pragma once

#include <functional>
#include <string>

#include "eng/json/Json.h"
#include "eng/task/MainThread.h"
#include "eng/task/Task.h"
#include "sdk/core/http/HttpResponse.h"

namespace sdk {

/// A built HTTP request with its attempts and time-outs.
class HttpRequest {
public:
    using ResponseReader = std::function<bool(const eng::Json& data, std::string& error)>;

    const std::string& Method() const { return method_; }
    const std::string& Url() const { return url_; }
    int Retries() const { return retries_; }
    double SingleRequestTimeout() const { return singleRequestTimeout_; }
    const std::string& Payload() const { return payload_; }
    const std::string& ContentType() const { return contentType_; }
    const ResponseReader& Reader() const { return reader_; }

    /// Runs the request with its retries (HttpRequestRunner); completes on the main thread with a 2xx JSON answer
    /// read as JSON, or faults with HttpRequestExecutionException.
    eng::Task<HttpResponse> ExecuteAsync(eng::CancellationToken token = {}) const;

private:
    friend class HttpRequestBuilder;
    static eng::Task<HttpResponse> Execute(HttpRequest request, eng::CancellationToken token);
    std::string method_ = "POST";
    std::string url_;
    int retries_ = 0;
    double singleRequestTimeout_ = 10;
    std::string payload_;
    std::string contentType_;
    ResponseReader reader_;
};

}  // namespace sdk
