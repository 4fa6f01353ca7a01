#pragma once

#include <optional>
#include <string>

namespace sdk {

/// Up to five dimension keys and an optional score of one design event; keys that are none or empty are not
/// sent.
struct DesignDimensions {
    DesignDimensions() = default;
    DesignDimensions(std::optional<std::string> key1, std::optional<std::string> key2 = std::nullopt,
                     std::optional<std::string> key3 = std::nullopt, std::optional<std::string> key4 = std::nullopt,
                     std::optional<std::string> key5 = std::nullopt, std::optional<float> score = std::nullopt)
        : Key1(std::move(key1)),
          Key2(std::move(key2)),
          Key3(std::move(key3)),
          Key4(std::move(key4)),
          Key5(std::move(key5)),
          Score(score) {}
    DesignDimensions(const char* key1)
        : DesignDimensions(key1 ? std::optional<std::string>(key1) : std::optional<std::string>()) {}

    std::optional<std::string> Key1;
    std::optional<std::string> Key2;
    std::optional<std::string> Key3;
    std::optional<std::string> Key4;
    std::optional<std::string> Key5;
    std::optional<float> Score;
};

}  // namespace sdk
