#pragma once

#include <optional>
#include <string>
#include <vector>

#include "eng/json/Json.h"

namespace Verdex {

// Optional text fields of the live-ops answers and of the cached answer: an absent or null field leaves `out`
// as it is; a field of another kind fails with a message naming it.
bool ReadText(const eng::Json& obj, const char* key, std::string& out, std::string& error);
bool ReadTexts(const eng::Json& obj, const char* key, std::vector<std::string>& out, std::string& error);

template <class T>
bool ReadOptional(const eng::Json& obj, const char* key, std::optional<T>& out, std::string& error) {
    if (auto it = obj.find(key); it == obj.end() || it->is_null()) return true;
    T value{};
    bool ok = false;
    if constexpr (std::is_same_v<T, std::string>)
        ok = ReadText(obj, key, value, error);
    else
        ok = ReadTexts(obj, key, value, error);
    if (ok) out = std::move(value);
    return ok;
}

}  // namespace Verdex
