#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

/// Versions of the SDK's modules by product id ("com.quorlgames.sdk-core").
class SdkInfo {
public:
    static constexpr const char* CoreModuleId = "com.quorlgames.sdk-core";
    static constexpr const char* Company = "Quorl Games";

    /// The dotted version of a module, or none when no module has that id.
    static std::optional<std::string> GetModuleVersionString(std::string_view moduleId);
    /// Adds a module of `company`; only the company's modules are listed, and the first module of an id wins.
    static void RegisterModule(std::string moduleId, std::string version, std::string_view company = Company);
};

}  // namespace sdk
