#pragma once

#include <stdexcept>
#include <string>

namespace sdk {

/// A JSON text that could not be read into the expected record.
class JsonParseException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sdk
