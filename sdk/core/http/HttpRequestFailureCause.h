/*
 * Why a request gave no usable answer; a cancelled one counts as Timeout.
 */
#pragma once

namespace sdk {

enum class HttpRequestFailureCause {
    Other = 0,
    NonSuccessStatusCode = 1,
    Timeout = 2,
    UnsupportedResponsePayload = 3,
    ConnectionError = 4
};

}  // namespace sdk
