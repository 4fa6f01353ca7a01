/*
 * Sorts a JSON object of remote values into typed cells and mirrors each accepted value into the
 * DynamicVariable of the same type. Each key is compared with its token in Raw, filed by JSON kind
 * and then recorded in Raw, which lets the next Update skip it if unchanged. Cells notify
 * subscribers inside the loop, so a handler may run while later keys still hold old values.
 */
#include "sdk/variables/PexoDatabase.h"

#include <limits>

#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"
#include "sdk/variables/DynamicVariable.h"

namespace Orbane {

namespace {

// The kind names of the warning about unsupported values.
std::string KindName(const eng::Json& token) {
    switch (token.type()) {
        case eng::Json::value_t::null:
            return "Null";
        case eng::Json::value_t::binary:
            return "Bytes";
        case eng::Json::value_t::discarded:
            return "Undefined";
        default:
            return std::string(eng::JsonKindName(token));
    }
}

std::string Upper(std::string_view key) {
    std::string out(key);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

PexoDatabase::PexoDatabase() : logger_(sdk::LoggerFactory::Create(sdk::logging::categories::PexoDatabase)) {}

void PexoDatabase::Update(const eng::Json& parameters) {
    // Keys missing from `parameters` are left alone: nothing here removes a cell.
    if (!parameters.is_object()) return;
    try {
        for (const auto& [key, token] : parameters.items()) {
            // The comparison is strict about kind: 1 followed by 1.0 is not skipped but goes to
            // Doubles, while the Ints cell keeps 1.
            if (const auto* raw = Raw.TryGet(key); raw && eng::JsonDeepEquals(raw->Value(), token)) continue;
            switch (token.type()) {
                case eng::Json::value_t::object:
                case eng::Json::value_t::array: {
                    std::string text = token.dump();
                    Strings.AddOrSet(key, text);
                    // DynamicVariable files the key exactly as received: "s_Title" is found in
                    // Strings as "title", but here only as "s_Title".
                    DynamicVariable<std::string>::Set(key, std::move(text));
                    break;
                }
                case eng::Json::value_t::string: {
                    const auto& text = token.get_ref<const std::string&>();
                    Strings.AddOrSet(key, text);
                    DynamicVariable<std::string>::Set(key, text);
                    break;
                }
                case eng::Json::value_t::number_integer:
                case eng::Json::value_t::number_unsigned: {
                    // An integer that does not fit the game's 32-bit cells is refused on its own, so one bad
                    // value does not hold back the keys after it.
                    const bool fits =
                        token.is_number_unsigned()
                            ? token.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                            : token.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                  token.get<int64_t>() <= std::numeric_limits<int32_t>::max();
                    // Unsigned tokens have their own test because 18446744073709551615 cast to
                    // int64_t would become -1 and pass. 2147483647 is accepted, 2147483648
                    // refused.
                    if (!fits) {
                        logger_->LogWarning("Remote value " + key + " = " + token.dump() +
                                            " does not fit a 32-bit integer and is ignored.");
                        // Goes on to the next key without writing Raw, so the cell and Raw keep
                        // what they had, and the same number is tested and logged again at the
                        // next Update.
                        continue;
                    }
                    const auto value = static_cast<int32_t>(token.get<int64_t>());
                    Ints.AddOrSet(key, value);
                    DynamicVariable<int32_t>::Set(key, value);
                    break;
                }
                case eng::Json::value_t::number_float: {
                    const double value = token.get<double>();
                    Doubles.AddOrSet(key, value);
                    DynamicVariable<double>::Set(key, value);
                    break;
                }
                case eng::Json::value_t::boolean: {
                    const bool value = token.get<bool>();
                    Booleans.AddOrSet(key, value);
                    DynamicVariable<bool>::Set(key, value);
                    break;
                }
                case eng::Json::value_t::null:
                    // Filed as the key's latest answer only, so a reader of a typed value can refuse it by name.
                    logger_->LogWarning("Cannot recognize standard type " + KindName(token) +
                                        " : please get in touch with your publishing manager.");
                    // Leaves the switch but still reaches the Raw write, so a repeated null is
                    // skipped without a second warning. The typed cells keep their earlier values.
                    break;
                default:
                    logger_->LogWarning("Cannot recognize standard type " + KindName(token) +
                                        " : please get in touch with your publishing manager.");
                    continue;
            }
            // Written last: if filing the value throws, the token is not recorded and the next
            // Update tries the key again.
            Raw.AddOrSet(Upper(key), token);
        }
    } catch (...) {
        // An exception ends the whole loop: keys already handled keep their new values, the
        // remaining ones are not applied in this call.
        logger_->LogError("There was an error trying to update PEXO database", std::current_exception());
    }
}

}  // namespace Orbane
