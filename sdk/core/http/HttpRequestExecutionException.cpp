/*
 * Builds the request exception, and names transport failures for the logs.
 */
#include "sdk/core/http/HttpRequestExecutionException.h"

namespace sdk {

// The base class is initialised first, so the message is put together while detail still holds its
// text; only then is it moved into detail_.
HttpRequestExecutionException::HttpRequestExecutionException(std::string detail, HttpRequestFailureCause cause,
                                                             int statusCode, int attemptsMade,
                                                             std::optional<HttpResponse> response)
    : std::runtime_error("Network request failed: " + detail),
      detail_(std::move(detail)),
      cause_(cause),
      statusCode_(statusCode),
      attemptsMade_(attemptsMade),
      response_(std::move(response)) {}

// Other leaves the switch and gets the plain type name, with no suffix for the kind.
const char* HttpTransportException::TypeName(Kind kind) {
    switch (kind) {
        case Kind::Connection:
            return "sdk::HttpTransportException.ConnectionError";
        case Kind::Timeout:
            return "sdk::HttpTransportException.Timeout";
        case Kind::Cancelled:
            return "sdk::HttpTransportException.Cancelled";
        case Kind::Other:
            break;
    }
    return "sdk::HttpTransportException";
}

}  // namespace sdk
