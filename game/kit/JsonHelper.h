#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Log.h"
#include "eng/json/Json.h"

namespace game {

/// Arrays as JSON: `{"Items":[...]}`, each element written and read by its type's JSON conversions.
class JsonHelper {
public:
    /// The JSON shape of an array.
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        eng::Json json = eng::Json::object();
        json["Items"] = array;
        return json.dump();
    }

    /// The `Items` of such an object; an empty array (and a logged error) when `json` is not one.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        std::string error;
        auto parsed = eng::ParseJson(json, &error);
        if (!parsed || !parsed->is_object() || !parsed->contains("Items")) {
            eng::Debug::LogError("JsonHelper: not an object with \"Items\": " +
                                 (error.empty() ? std::string(json) : error));
            return {};
        }
        try {
            Wrapper<T> wrapper;
            (*parsed)["Items"].get_to(wrapper.Items);
            return wrapper.Items;
        } catch (const std::exception& e) {
            eng::Debug::LogError(std::string("JsonHelper: ") + e.what());
            return {};
        }
    }
};

}  // namespace game
